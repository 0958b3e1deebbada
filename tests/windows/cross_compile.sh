#!/usr/bin/env bash
# Builds the Windows-only code with MinGW-w64: the z-order layer linked into a Windows program,
# and the resource script that puts the icon into the program file. Usage: cross_compile.sh OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
compiler=x86_64-w64-mingw32-g++
command -v "$compiler" >/dev/null || { echo "FAIL: $compiler is missing (script/setup installs it)"; exit 1; }
"$compiler" -std=c++20 -Wall -Wextra -Werror -I"$root" \
  "$root/ui/platform/win32/set_window_pos.cpp" "$root/ui/platform/win32/clipboard_keeper.cpp" \
  "$root/tests/windows/stacking_check.cpp" \
  -o "$out/stacking_check.exe" -luser32 -lole32
version=$("$root/script/project-version")
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION@/$version/" -e "s/@PROJECT_VERSION_MAJOR@/$major/" \
  -e "s/@PROJECT_VERSION_MINOR@/$minor/" -e "s/@PROJECT_VERSION_PATCH@/$patch/" \
  "$root/app/version.h.in" >"$out/version.h"
(cd "$root/app" && x86_64-w64-mingw32-windres -I"$out" app.rc -O coff -o "$out/app_rc.o")
x86_64-w64-mingw32-objdump -h "$out/app_rc.o" | grep -q '\.rsrc' || { echo "FAIL: no resources"; exit 1; }
echo "built $out/stacking_check.exe and the icon resource"
