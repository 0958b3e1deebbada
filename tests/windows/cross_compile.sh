#!/usr/bin/env bash
# Builds the Windows-only code with MinGW-w64 into a Windows program: the z-order layer's check
# (run under Wine by the Windows suite), and the resource script that puts the icon, version and
# manifest into the program file, whose resources are then checked. Usage: cross_compile.sh OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
compiler=x86_64-w64-mingw32-g++
command -v "$compiler" >/dev/null || { echo "FAIL: $compiler is missing (script/setup installs it)"; exit 1; }
version=$("$root/script/project-version")
IFS=. read -r major minor patch <<<"$version"
for configured in version.h app.manifest; do
  sed -e "s/@PROJECT_VERSION@/$version/" -e "s/@PROJECT_VERSION_MAJOR@/$major/" \
    -e "s/@PROJECT_VERSION_MINOR@/$minor/" -e "s/@PROJECT_VERSION_PATCH@/$patch/" \
    "$root/app/$configured.in" >"$out/$configured"
done
(cd "$root/app" && x86_64-w64-mingw32-windres -I"$out" app.rc -O coff -o "$out/app_rc.o")
"$compiler" -std=c++20 -Wall -Wextra -Werror -I"$root" \
  "$root/ui/platform/win32/set_window_pos.cpp" "$root/ui/platform/win32/clipboard_keeper.cpp" \
  "$root/tests/windows/stacking_check.cpp" "$out/app_rc.o" \
  -o "$out/stacking_check.exe" -luser32 -lole32
"$root/tests/windows/resources_check.py" "$out/stacking_check.exe" "$version"
echo "built $out/stacking_check.exe with the program's resources"
