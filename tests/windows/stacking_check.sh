#!/usr/bin/env bash
# The Windows layer of the z-order (stacking_check.exe) under Wine, in a virtual X server with a
# window manager. Usage: stacking_check.sh stacking_check.exe
exe=$(realpath "$1")
source "$(dirname "$0")/wine_env.sh"
wine "$exe" 2>/dev/null | tr -d '\r' || fail "the z-order under Wine (stacking_check.exe)"
echo "PASS"
