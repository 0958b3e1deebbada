#!/usr/bin/env bash
# The Windows installer under Wine, with a fresh prefix: a silent install (program file,
# uninstaller, Start-menu and desktop shortcuts, uninstall entry with the installed size, the
# installed program starting), installing and uninstalling while the program runs, installing
# again over it, moving into a folder with Chinese characters and spaces (the shortcuts follow),
# a silent uninstall that leaves nothing behind, installations of the earlier kind upgraded in
# place and moved, and an install into a folder of the user's that holds 4,000 files and
# another product's uninstall.exe.
# With SCREENSHOTS=DIR it also saves pictures of the installer's first and last pages there.
# Usage: installer_session.sh SETUP.exe VERSION EARLIER_SETUP.exe
#   EARLIER_SETUP.exe: the installer built as earlier versions were, with the uninstaller named
#   uninstall.exe (the Windows build makes one as ...-setup-earlier.exe)
setup=$(realpath "$1")
version=$2
earlier_setup=$(realpath "$3")
source "$(dirname "$0")/wine_env.sh"
source "$(dirname "$0")/installer_env.sh"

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
  # The uninstall entry is written last, just before the finish page shows.
  for _ in $(seq 600); do
    [[ $(entry_count) -eq 1 ]] && break
    sleep 0.1
  done
  sleep 1
  screenshot "$page" installer-finish
  xdotool key --clearmodifiers space  # untick "run" on the finish page
  xdotool key --clearmodifiers Return
  wait "$installer_pid" || true
  uninstall "$default_dir"
fi

# A silent install, for the user alone, with a desktop shortcut.
install '' /DESKTOP
[[ $install_status -eq 0 ]] || fail "the silent install ended with status $install_status"
folder_holds "$default_dir" "$exe_name" "$uninstaller"
starts "$shortcut" "$default_dir/$exe_name" || fail "no Start-menu shortcut to the installed program"
starts "$desktop_shortcut" "$default_dir/$exe_name" || fail "no desktop shortcut to the program"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries, not 1"
has_value "\"DisplayVersion\"=\"$version\""
has_value '"Publisher"="Zorvane"'
has_value '"NoModify"=dword:00000001'
has_value '"NoRepair"=dword:00000001'
uninstall_entries | grep -q '^"DisplayIcon"=".*\\\\shop-price-calculator.exe,0"$' || fail "no icon"
uninstall_entries | grep -q "^\"UninstallString\"=\".*\\\\\\\\$uninstaller\\\\\"\"\$" ||
  fail "no uninstall command"
check_size "$default_dir"
echo "silent install: program, uninstaller, shortcuts and uninstall entry (${estimated_kib} KiB)"

# While the program runs, neither installing nor uninstalling touches it.
start_installed "$default_dir"
before=$(stat -c %Y "$default_dir/$exe_name")
install
[[ $install_status -eq 2 ]] || fail "installing over a running program ended with $install_status"
wine "$default_dir/$uninstaller" /S _?="$(winepath -w "$default_dir")" >/dev/null 2>&1 &&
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
folder_holds "$default_dir" "$exe_name" "$uninstaller"
starts "$desktop_shortcut" "$default_dir/$exe_name" || fail "installing again lost the desktop shortcut"
echo "installing again: still one entry, one program file and the desktop shortcut"

# Into a folder with Chinese characters and spaces, inside a folder of the user's; the earlier
# installation moves there, and its shortcuts with it.
users_folder="$WINEPREFIX/drive_c/测试 目录"
mkdir -p "$users_folder"
echo "the user's own file" >"$users_folder/笔记.txt"
install 'C:\测试 目录\商品 计算器'
chinese_dir="$users_folder/商品 计算器"
[[ $install_status -eq 0 && -f $chinese_dir/$exe_name ]] || fail "install into $chinese_dir"
[[ ! -e $default_dir ]] || fail "the earlier installation was left in $default_dir"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries after moving"
starts "$shortcut" "$chinese_dir/$exe_name" || fail "the Start-menu shortcut did not follow the move"
starts "$desktop_shortcut" "$chinese_dir/$exe_name" || fail "the desktop shortcut did not follow the move"
start_installed "$chinese_dir"
stop_program
echo "moved into C:\\测试 目录\\商品 计算器, with both shortcuts, and started from there"

# A silent uninstall leaves nothing of the program.
uninstall "$chinese_dir"
[[ ! -e $chinese_dir && -f $users_folder/笔记.txt ]] ||
  fail "the uninstaller left its folder, or removed the user's own folder or file"
echo "silent uninstall: no file, shortcut or registry entry left"

# An installation of the earlier kind, with the uninstaller named uninstall.exe, upgraded in place.
installer=$earlier_setup install
folder_holds "$default_dir" "$exe_name" uninstall.exe
install
[[ $install_status -eq 0 ]] || fail "upgrading the earlier kind ended with status $install_status"
folder_holds "$default_dir" "$exe_name" "$uninstaller"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries after upgrading"
uninstall "$default_dir"
echo "an installation with uninstall.exe is upgraded in place, and uninstall.exe goes"

# One of the earlier kind elsewhere, moved into the default folder: its own uninstaller takes
# it away.
installer=$earlier_setup install 'C:\早期 版本'
[[ -f $WINEPREFIX/drive_c/早期\ 版本/uninstall.exe ]] || fail "the earlier kind was not installed"
install "$(winepath -w "$default_dir")"
[[ $install_status -eq 0 ]] || fail "moving the earlier kind ended with status $install_status"
[[ ! -e $WINEPREFIX/drive_c/早期\ 版本 ]] || fail "the earlier kind's folder was left"
folder_holds "$default_dir" "$exe_name" "$uninstaller"
[[ $(entry_count) -eq 1 ]] || fail "$(entry_count) uninstall entries after moving the earlier kind"
echo "an installation with uninstall.exe elsewhere is moved (${install_ms} ms)"

uninstall "$default_dir"

# What an installation into an empty folder takes on this machine as it is now, loaded or not:
# the median of three, the measure for the full folder below.
samples=()
for sample in 1 2 3; do
  install "C:\\参照\\$sample"
  [[ $install_status -eq 0 ]] || fail "installing into an empty folder ended with status $install_status"
  samples+=("$install_ms")
  uninstall "$WINEPREFIX/drive_c/参照/$sample"
done
reference_ms=$(printf '%s\n' "${samples[@]}" | sort -n | sed -n 2p)

# A folder of the user's with 4,000 files (200 MB, sparse) and another product's uninstall.exe:
# the installation goes in quickly, counts only its own files, and leaves the others as they were.
tools="$WINEPREFIX/drive_c/工具"
mkdir -p "$tools/数据"
(cd "$tools/数据" && truncate -s 50K $(seq -f '记录%g.dat' 4000))
head -c 65536 /dev/urandom >"$tools/uninstall.exe"
cp "$tools/uninstall.exe" "$scratch/foreign-uninstall.exe"
install 'C:\工具'
[[ $install_status -eq 0 && -f $tools/$exe_name ]] || fail "install into $tools"
((install_ms <= 2 * reference_ms + 1000)) ||
  fail "installing into the full folder took $install_ms ms, against $reference_ms ms into an" \
    "empty one (${samples[*]})"
check_size "$tools"
cmp -s "$tools/uninstall.exe" "$scratch/foreign-uninstall.exe" ||
  fail "installing changed the other product's uninstall.exe"
echo "installed into a folder of 4,000 files in $install_ms ms (into an empty one: $reference_ms ms); estimated ${estimated_kib} KiB"
uninstall "$tools"
folder_holds "$tools" uninstall.exe 数据
cmp -s "$tools/uninstall.exe" "$scratch/foreign-uninstall.exe" ||
  fail "uninstalling changed the other product's uninstall.exe"
[[ $(ls "$tools/数据" | wc -l) -eq 4000 ]] || fail "the user's files were touched"
echo "uninstalled; the other product's uninstall.exe and the 4,000 files are as they were"
rm -rf "$scratch"
echo "PASS"
