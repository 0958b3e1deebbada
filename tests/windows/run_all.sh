#!/usr/bin/env bash
# Builds the Windows program and its installer against the static Qt for Windows, and runs
# every Wine test on them. Used by script/windows and script/test.
# Usage: run_all.sh QT_PREFIX BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/script/build-windows-exe" "$1" "$2"
"$root/tests/windows/exe_check.sh" "$2/shop-price-calculator.exe"
setup=$("$root/script/build-windows-installer" "$2")
echo "built $setup ($(($(stat -c %s "$setup") / 1024)) KiB)"
# The same installer as earlier versions built it, its uninstaller named uninstall.exe.
earlier_setup=$("$root/script/build-windows-installer" "$2" earlier -DUNINSTALLER=uninstall.exe)
"$root/tests/windows/wine_session.sh" "$2/shop-price-calculator.exe"
"$root/tests/windows/installer_session.sh" "$setup" "$("$root/script/project-version")" \
  "$earlier_setup"
