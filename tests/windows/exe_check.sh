#!/usr/bin/env bash
# Checks the Windows program file from outside: a 64-bit GUI program (no console) that imports
# only DLLs of Windows itself, and carries an icon, a version resource with its Chinese
# product name, and an application manifest. Usage: exe_check.sh PROGRAM.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1
version=$("$root/script/project-version")
fail() { echo "FAIL: $*" >&2; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q '^Subsystem.*(Windows GUI)' <<<"$headers" || fail "not a GUI program"
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not a 64-bit Windows program"
# Windows' own DLLs: the names below, and the API sets (api-ms-win-*).
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|comdlg32|comctl32|imm32|'\
'winmm|version|uxtheme|dwmapi|shlwapi|shcore|ws2_32|userenv|netapi32|mpr|setupapi|wtsapi32|authz|'\
'msvcrt|d3d9|d3d11|d3d12|dxgi|d2d1|dwrite|dcomp|opengl32|uiautomationcore|winspool\.drv|'\
'api-ms-win-[a-z0-9-]+)(\.dll)?$'
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
[[ -n $imports ]] || fail "no imports found"
while read -r dll; do
  grep -Eqi "$system_dlls" <<<"$dll" || fail "imports $dll, which is not part of Windows"
done <<<"$imports"
echo "imports only Windows DLLs: $(tr '\n' ' ' <<<"$imports")"
"$root/tests/windows/resources_check.py" "$exe" "$version"
echo "$exe: $(($(stat -c %s "$exe") / 1024)) KiB, GUI, x86-64"
