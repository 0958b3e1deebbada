#!/usr/bin/env bash
# The Windows installer under Wine in the display languages of Taiwan, Hong Kong and mainland
# China, which Wine takes from LC_ALL: its window, its question on leaving and the uninstaller
# speak Traditional Chinese in the first two and Simplified in the third; a silent install in
# Traditional names its shortcuts and uninstall entry in Traditional; an installation in one
# script upgraded in the other keeps one set of shortcuts, and the uninstaller removes either.
# Usage: installer_traditional.sh SETUP.exe VERSION
setup=$(realpath "$1")
version=$2
source "$(dirname "$0")/wine_env.sh"
source "$(dirname "$0")/installer_env.sh"

traditional=商品價格計算器
traditional_shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$traditional.lnk"
traditional_desktop_shortcut=$user_dir/Desktop/$traditional.lnk
# Where the installer puts the program under a Traditional display language.
traditional_dir=$user_dir/AppData/Local/Programs/$traditional

# Wine reads the display language from the C library's locale, and a machine may have none of
# these: compiled into a folder of the test's own where one is missing.
use_locales zh_TW.UTF-8 zh_HK.UTF-8 zh_CN.UTF-8
in_language() { LC_ALL=$1.UTF-8 "${@:2}"; }
# A shown window titled $1, other than $2, once there is one; asking the X server by title is
# quick where find_window's reading of every title takes minutes to give up on a busy machine.
window_titled() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "${2:-}" | head -n1 || true)
    [[ -n $id ]] && echo "$id" && return 0
    sleep 0.1
  done
  return 1
}

# The installer's window in language $1 has the title $2, and so has the question whether to
# leave, which Escape asks and Return answers.
installer_speaks() {
  in_language "$1" wine "$setup" >/dev/null 2>&1 &
  local installer_pid=$! page question
  started_pids+=("$installer_pid")
  page=$(window_titled "$2") || fail "under $1 no installer window titled $2"
  xdotool windowactivate --sync "$page"
  xdotool key --clearmodifiers Escape
  question=$(window_titled "$2" "$page") || fail "under $1 no question titled $2 on leaving"
  xdotool windowactivate --sync "$question"
  xdotool key --clearmodifiers Return
  wait "$installer_pid" || true
  echo "$1: the installer and its question on leaving are titled '$2'"
}
installer_speaks zh_TW "$traditional $version 安裝"
installer_speaks zh_HK "$traditional $version 安裝"
installer_speaks zh_CN "$product $version 安装"

# A silent install in Taiwan's language: folder, shortcuts and uninstall entry named in Traditional.
in_language zh_TW install '' /DESKTOP
[[ $install_status -eq 0 ]] || fail "the silent install ended with status $install_status"
starts "$traditional_shortcut" "$traditional_dir/$exe_name" || fail "no Start-menu shortcut $traditional"
starts "$traditional_desktop_shortcut" "$traditional_dir/$exe_name" || fail "no desktop shortcut $traditional"
[[ ! -e $shortcut && ! -e $desktop_shortcut ]] || fail "shortcuts named $product too"
has_value "\"DisplayName\"=\"$traditional\""
echo "zh_TW: a silent install names its shortcuts and uninstall entry $traditional"

# Hong Kong's uninstaller speaks Traditional; Escape leaves it.
in_language zh_HK wine "$traditional_dir/$uninstaller" >/dev/null 2>&1 &
started_pids+=($!)
# NSIS' Traditional title ends with a space.
uninstaller_title="$traditional 解除安裝 "
page=$(window_titled "$uninstaller_title") || fail "no uninstaller window titled $uninstaller_title"
xdotool windowactivate --sync "$page"
xdotool key --clearmodifiers Escape
uninstaller_gone() { [[ -z $(xdotool search --onlyvisible --name "^$uninstaller_title\$") ]]; }
eventually uninstaller_gone || fail "the uninstaller did not leave"
echo "zh_HK: the uninstaller is titled '$uninstaller_title'"

# Upgraded in place in Simplified, in the Traditional folder: the shortcuts are renamed, the
# desktop one kept.
in_language zh_CN install
[[ $install_status -eq 0 ]] || fail "upgrading in Simplified ended with status $install_status"
starts "$shortcut" "$traditional_dir/$exe_name" || fail "no Start-menu shortcut $product after the upgrade"
starts "$desktop_shortcut" "$traditional_dir/$exe_name" || fail "the upgrade lost the desktop shortcut"
[[ ! -e $traditional_shortcut && ! -e $traditional_desktop_shortcut ]] ||
  fail "the upgrade left the shortcuts named $traditional"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries named $product after the upgrade"
echo "zh_CN: upgrading renames the shortcuts and the uninstall entry to $product"

# Installed in Simplified, then in Traditional over it: Traditional's uninstaller removes all.
in_language zh_TW install
[[ $install_status -eq 0 ]] || fail "upgrading in Traditional ended with status $install_status"
[[ -e $traditional_shortcut && ! -e $shortcut ]] || fail "upgrading in Traditional kept $product's shortcut"
in_language zh_TW uninstall "$traditional_dir"
[[ ! -e $traditional_shortcut && ! -e $traditional_desktop_shortcut ]] ||
  fail "the uninstaller left the shortcuts named $traditional"
entries=$(uninstall_entries)
grep -q '^"DisplayName"' <<<"$entries" && fail "the uninstaller left its entry"
echo "zh_TW: upgrading renames the shortcuts back, and uninstalling removes them"
rm -rf "$scratch"
echo "PASS"
