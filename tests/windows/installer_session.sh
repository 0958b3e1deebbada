#!/usr/bin/env bash
# The Windows installer under Wine, with a fresh prefix: a silent install (program file,
# Start-menu shortcut, uninstall entry, the installed program starting), installing and
# uninstalling while the program runs, installing again over it, installing into a folder
# with Chinese characters and spaces, and a silent uninstall that leaves nothing behind.
# With SCREENSHOTS=DIR it also saves pictures of the installer's first and last pages there.
# Usage: installer_session.sh SETUP.exe VERSION
setup=$(realpath "$1")
version=$2
source "$(dirname "$0")/wine_env.sh"

product=商品价格计算器
exe_name=shop-price-calculator.exe
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
default_dir=$user_dir/AppData/Local/Programs/$product
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
scratch=$(mktemp -d)

# The uninstall entries as text (the export is UTF-16).
uninstall_entries() {
  rm -f "$scratch/entries.reg"
  wine reg export "$uninstall_key" "$(winepath -w "$scratch/entries.reg")" /y >/dev/null 2>&1 ||
    return 0
  iconv -f UTF-16 -t UTF-8 "$scratch/entries.reg" | tr -d '\r'
}
entry_count() { uninstall_entries | grep -c "^\"DisplayName\"=\"$product\"\$" || true; }
has_value() { uninstall_entries | grep -qx -- "$1" || fail "the uninstall entry lacks $1"; }
install() {  # silently, with an optional folder; sets install_status
  install_status=0
  # NSIS takes the folder unquoted, spaces and all, at the end of the command line, which cmd
  # passes on as written (wine itself would quote an argument with spaces).
  local command_line="$(winepath -w "$setup") /S${1:+ /D=$1}"
  wine cmd /c "$command_line" >/dev/null 2>&1 || install_status=$?
}
start_installed() {  # the program in the given folder; sets program_pid
  wine "$1/$exe_name" >/dev/null 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  find_window 'Zorvane1.3.3Plurimo' >/dev/null
}
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

if [[ -n ${SCREENSHOTS:-} ]]; then
  wine "$setup" >/dev/null 2>&1 &
  installer_pid=$!
  page=$(find_window "$product $version 安装")
  screenshot "$page" installer-welcome
  xdotool windowactivate --sync "$page"
  xdotool key --clearmodifiers Return  # welcome
  sleep 0.5
  xdotool key --clearmodifiers Return  # components
  sleep 0.5
  xdotool key --clearmodifiers Return  # folder: install
  for _ in $(seq 100); do
    [[ -f $default_dir/$exe_name ]] && break
    sleep 0.1
  done
  sleep 1
  screenshot "$page" installer-finish
  xdotool key --clearmodifiers space  # untick "run" on the finish page
  xdotool key --clearmodifiers Return
  wait "$installer_pid" || true
  wine "$default_dir/uninstall.exe" /S _?="$(winepath -w "$default_dir")" >/dev/null 2>&1
  rm -f "$default_dir/uninstall.exe"
  rmdir "$default_dir"
fi

# A silent install, for the user alone.
install
[[ $install_status -eq 0 ]] || fail "the silent install ended with status $install_status"
[[ -f $default_dir/$exe_name && -f $default_dir/uninstall.exe ]] ||
  fail "the program is not in $default_dir"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
python3 - "$shortcut" "Programs\\$product\\$exe_name" <<'PY' || fail "the shortcut does not start the installed program"
import sys
link = open(sys.argv[1], 'rb').read()
sys.exit(0 if sys.argv[2].encode('utf-16-le') in link else 1)
PY
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries, not 1"
has_value "\"DisplayVersion\"=\"$version\""
has_value '"Publisher"="Zorvane"'
has_value '"NoModify"=dword:00000001'
has_value '"NoRepair"=dword:00000001'
uninstall_entries | grep -q '^"DisplayIcon"=".*\\\\shop-price-calculator.exe,0"$' || fail "no icon"
uninstall_entries | grep -q '^"UninstallString"=".*uninstall.exe\\""$' || fail "no uninstall command"
size=$(uninstall_entries | sed -n 's/^"EstimatedSize"=dword:\(.*\)$/\1/p')
(( 16#${size:-0} > 1000 )) || fail "the estimated size is ${size:-missing}"
echo "silent install: program, Start-menu shortcut and uninstall entry (estimated $((16#$size)) KiB)"

# While the program runs, neither installing nor uninstalling touches it.
start_installed "$default_dir"
before=$(stat -c %Y "$default_dir/$exe_name")
install
[[ $install_status -eq 2 ]] || fail "installing over a running program ended with $install_status"
wine "$default_dir/uninstall.exe" /S _?="$(winepath -w "$default_dir")" >/dev/null 2>&1 &&
  fail "uninstalling a running program went ahead"
[[ -f $default_dir/$exe_name && $(stat -c %Y "$default_dir/$exe_name") == "$before" ]] ||
  fail "the running program's file was changed"
[[ -n $(xdotool search --onlyvisible --name '^Zorvane1.3.3Plurimo$') ]] || fail "the program died"
stop_program
echo "installing or uninstalling while the program runs stops and changes nothing"

# Again over the installation: upgraded in place.
install
[[ $install_status -eq 0 ]] || fail "installing again ended with status $install_status"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries after installing again"
[[ $(ls "$default_dir") == $'shop-price-calculator.exe\nuninstall.exe' ]] ||
  fail "the folder holds: $(ls "$default_dir")"
echo "installing again: still one entry and one program file"

# Into a folder with Chinese characters and spaces, inside a folder of the user's; the earlier
# installation moves there.
users_folder="$WINEPREFIX/drive_c/测试 目录"
mkdir -p "$users_folder"
echo "the user's own file" >"$users_folder/笔记.txt"
install 'C:\测试 目录\商品 计算器'
chinese_dir="$users_folder/商品 计算器"
[[ $install_status -eq 0 && -f $chinese_dir/$exe_name ]] || fail "install into $chinese_dir"
[[ ! -e $default_dir ]] || fail "the earlier installation was left in $default_dir"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries after moving"
start_installed "$chinese_dir"
stop_program
echo "installed into and started from C:\\测试 目录\\商品 计算器"

# A silent uninstall leaves nothing of the program.
wine "$chinese_dir/uninstall.exe" /S >/dev/null 2>&1
gone() { [[ ! -e $chinese_dir && ! -e $shortcut && $(entry_count) -eq 0 ]]; }
eventually gone || fail "after the uninstall: $(ls -A "$chinese_dir" 2>&1); shortcut \
$([[ -e $shortcut ]] && echo left || echo removed); $(entry_count) entries"
[[ -f $users_folder/笔记.txt ]] || fail "the uninstaller removed the user's own folder or file"
echo "silent uninstall: no file, shortcut or registry entry left"
rm -rf "$scratch"
echo "PASS"
