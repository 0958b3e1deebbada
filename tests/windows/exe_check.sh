#!/usr/bin/env bash
# Checks the Windows program file from outside: a 64-bit GUI program (no console) that imports
# only DLLs of Windows itself, and carries an icon and a version resource with its Chinese
# product name. Usage: exe_check.sh PROGRAM.exe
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
python3 - "$exe" "$version" <<'PY'
# The types in the resource directory: 3 icon, 14 icon group, 16 version.
import struct, sys
data = open(sys.argv[1], 'rb').read()
pe = struct.unpack_from('<I', data, 0x3C)[0]
sections = struct.unpack_from('<H', data, pe + 6)[0]
optional_size = struct.unpack_from('<H', data, pe + 20)[0]
table = pe + 24 + optional_size
for i in range(sections):
    name, _, virtual, raw_size, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
    if name.rstrip(b'\0') == b'.rsrc':
        named, ids = struct.unpack_from('<HH', data, raw + 12)
        types = {struct.unpack_from('<I', data, raw + 16 + 8 * k)[0] for k in range(named, named + ids)}
        missing = {3: 'icon', 14: 'icon group', 16: 'version'}.keys() - types
        if missing:
            sys.exit(f'FAIL: resource types {sorted(missing)} missing')
        section = data[raw:raw + raw_size]
        for text in ('商品价格计算器', sys.argv[2]):
            if text.encode('utf-16-le') not in section:
                sys.exit(f'FAIL: the version resource lacks {text}')
        print(f'resources: icon, icon group, version with 商品价格计算器 {sys.argv[2]}')
        break
else:
    sys.exit('FAIL: no resource section')
PY
echo "$exe: $(($(stat -c %s "$exe") / 1024)) KiB, GUI, x86-64"
