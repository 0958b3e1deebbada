# Sourced by the installer tests after wine_env.sh: the installation's places under Wine, and
# installing, uninstalling and checking them. The installer under test is $setup.
product=商品价格计算器
exe_name=shop-price-calculator.exe
uninstaller=shop-price-calculator-uninstall.exe
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
default_dir=$user_dir/AppData/Local/Programs/$product
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
desktop_shortcut=$user_dir/Desktop/$product.lnk
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
scratch=$(mktemp -d)

# The uninstall entries as text (the export is UTF-16). The key above them is exported, which
# every prefix has, so that an export that fails is a failure, not a list without entries (the
# Uninstall key need not exist where nothing was ever installed).
uninstall_entries() {
  rm -f "$scratch/entries.reg"
  wine reg export "${uninstall_key%\\*}" "$(winepath -w "$scratch/entries.reg")" /y \
    >/dev/null 2>&1 || fail "wine reg could not export the key above $uninstall_key"
  iconv -f UTF-16 -t UTF-8 "$scratch/entries.reg" | tr -d '\r' |
    ENTRIES="[HKEY_CURRENT_USER${uninstall_key#HKCU}\\" \
      awk '/^\[/ { inside = index($0, ENVIRON["ENTRIES"]) == 1 } inside'
}
# The number of entries named $product; nothing at all where the export failed, which no
# comparison of numbers may read as 0.
entry_count() {
  local entries
  entries=$(uninstall_entries) || exit 1
  grep -c "^\"DisplayName\"=\"$product\"\$" <<<"$entries" || true
}
has_value() { uninstall_entries | grep -qx -- "$1" || fail "the uninstall entry lacks $1"; }
# Installs silently with $installer (by default the one under test), into the folder $1 if
# given, with the option $2 if given; sets install_status and install_ms.
install() {
  install_status=0
  # NSIS takes the folder unquoted, spaces and all, at the end of the command line, which cmd
  # passes on as written (wine itself would quote an argument with spaces).
  local command_line="$(winepath -w "${installer:-$setup}") /S${2:+ $2}${1:+ /D=$1}"
  local start
  start=$(date +%s%N)
  wine cmd /c "$command_line" >/dev/null 2>&1 || install_status=$?
  install_ms=$((($(date +%s%N) - start) / 1000000))
}
uninstall() {  # silently, the installation in folder $1
  wine "$1/$uninstaller" /S >/dev/null 2>&1 || true
  # The uninstaller goes on in a copy of itself after the command returns: its end is that of the
  # prefix's last program, which wineserver waits for (a busy machine's clock bounds nothing).
  timeout 300 wineserver -w || fail "the uninstaller did not end within 5 minutes"
  eventually nothing_left "$1" ||
    fail "after the uninstall: $(ls -A "$1" 2>&1); Start-menu shortcut \
$([[ -e $shortcut ]] && echo left || echo removed); desktop shortcut \
$([[ -e $desktop_shortcut ]] && echo left || echo removed); $(entry_count) entries"
}
nothing_left() {
  [[ ! -e $1/$exe_name && ! -e $1/$uninstaller && ! -e $shortcut && ! -e $desktop_shortcut &&
    $(entry_count) == 0 ]]
}
folder_holds() {  # folder, the names it must hold and nothing else
  local expected
  expected=$(printf '%s\n' "${@:2}" | sort)
  [[ $(ls "$1" | sort) == "$expected" ]] || fail "$1 holds: $(ls "$1" | tr '\n' ' ')"
}
# Whether the shortcut $1 starts the program file $2, which is there: the link holds the
# program's Windows path in UTF-16 (compared without regard to case).
starts() {
  [[ -f $1 && -f $2 ]] && python3 - "$1" "$(winepath -w "$2")" <<'PY'
import sys
link = open(sys.argv[1], 'rb').read().lower()
sys.exit(0 if sys.argv[2].encode('utf-16-le').lower() in link else 1)
PY
}
# The uninstall entry gives the size of the program and the uninstaller in folder $1, in KiB
# rounded up, and not that of anything else there. Sets estimated_kib.
check_size() {
  local size
  size=$(uninstall_entries | sed -n 's/^"EstimatedSize"=dword:\(.*\)$/\1/p')
  estimated_kib=$((($(stat -c %s "$1/$exe_name") + $(stat -c %s "$1/$uninstaller") + 1023) / 1024))
  [[ -n $size ]] && ((16#$size == estimated_kib)) ||
    fail "the estimated size is $((16#${size:-0})) KiB, not the installed $estimated_kib KiB"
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
