#!/usr/bin/env bash
# The installer's default folder under Wine, named in the script the reader's languages choose:
# Traditional under the display languages of Hong Kong and Taiwan and, under an English display
# language, where the user's list (the registry's, as Windows 8 and later keep it) names Taiwan
# or Hong Kong before any other Chinese; Simplified where it names the mainland first. An
# installation already there is upgraded in its folder, and a folder given with /D= is kept.
# With SCREENSHOTS=DIR it also saves pictures of the Traditional installer's pages there.
# Usage: installer_folder.sh SETUP.exe VERSION
setup=$(realpath "$1")
version=$2
source "$(dirname "$0")/wine_env.sh"
source "$(dirname "$0")/installer_env.sh"

traditional=商品價格計算器
programs=$user_dir/AppData/Local/Programs
use_locales zh_TW.UTF-8 zh_HK.UTF-8 C.UTF-8
user_profile='HKCU\Control Panel\International\User Profile'
# The user's languages, most preferred first; none: no list in the registry.
user_languages() {
  wine reg delete "$user_profile" /v Languages /f >/dev/null 2>&1 || true
  [[ $# -eq 0 ]] && return 0
  local IFS='|'
  wine reg add "$user_profile" /v Languages /t REG_MULTI_SZ /s '|' /d "$*" /f >/dev/null 2>&1 ||
    fail "could not write the user's languages $*"
}
nothing_in() { [[ ! -e $1/$exe_name && -z $(uninstall_entries | grep '^"DisplayName"') ]]; }
# A silent install under the display language $1 (without /D=) goes into the folder named $2.
installs_into() {
  LC_ALL=$1 install
  [[ $install_status -eq 0 ]] || fail "under $1 ($3) the silent install ended with status $install_status"
  [[ -f $programs/$2/$exe_name ]] ||
    fail "under $1 ($3) the installer chose $(ls "$programs" | tr '\n' ' ')and not $2"
  local location
  location="\"InstallLocation\"=\"$(winepath -w "$programs/$2" | sed 's/\\/\\\\/g')\""
  uninstall_entries | grep -qxF -- "$location" || fail "under $1 the uninstall entry lacks $location"
  LC_ALL=$1 wine "$programs/$2/$uninstaller" /S >/dev/null 2>&1 || true
  eventually nothing_in "$programs/$2" || fail "the uninstaller left $programs/$2"
  echo "$1 ($3): the installer's folder is $2"
}

user_languages
installs_into zh_HK.UTF-8 "$traditional" "no list"
installs_into zh_TW.UTF-8 "$traditional" "no list"
installs_into C.UTF-8 "$product" "no list"
user_languages en-US zh-TW
installs_into C.UTF-8 "$traditional" "the list en-US zh-TW"
user_languages en-GB yue-HK zh-CN
installs_into C.UTF-8 "$traditional" "the list en-GB yue-HK zh-CN"
user_languages en-US zh-CN zh-TW
installs_into C.UTF-8 "$product" "the list en-US zh-CN zh-TW"
user_languages de-DE fr-FR
installs_into C.UTF-8 "$product" "the list de-DE fr-FR"
# The list does not outweigh a Chinese display language.
installs_into zh_TW.UTF-8 "$traditional" "the list de-DE fr-FR"
user_languages

# Installed in Simplified, then again under Taiwan's display language: upgraded where it is.
LC_ALL=C.UTF-8 install
LC_ALL=zh_TW.UTF-8 install
[[ $install_status -eq 0 && -f $default_dir/$exe_name && ! -e $programs/$traditional ]] ||
  fail "upgrading under zh_TW did not stay in $default_dir"
uninstall "$default_dir"
echo "zh_TW: an installation in $product's folder is upgraded there"
# A folder given with /D= is kept, though it be the other script's default.
LC_ALL=zh_TW.UTF-8 install "$(winepath -w "$default_dir")"
[[ $install_status -eq 0 && -f $default_dir/$exe_name && ! -e $programs/$traditional ]] ||
  fail "under zh_TW the folder given with /D= was not kept"
uninstall "$default_dir"
echo "zh_TW: the folder given with /D=, $product, is kept"

# The Traditional installer's first page, and its folder page proposing the Traditional folder.
if [[ -n ${SCREENSHOTS:-} ]]; then
  LC_ALL=zh_TW.UTF-8 wine "$setup" >/dev/null 2>&1 &
  installer_pid=$!
  started_pids+=("$installer_pid")
  page=$(find_window "$traditional $version 安裝")
  xdotool windowactivate --sync "$page"
  screenshot "$page" installer-traditional-welcome
  xdotool key --clearmodifiers Return  # welcome
  sleep 0.5
  xdotool key --clearmodifiers Return  # components
  sleep 0.5
  screenshot "$page" installer-traditional-folder
  kill "$installer_pid" 2>/dev/null || true
fi
rm -rf "$scratch"
echo "PASS"
