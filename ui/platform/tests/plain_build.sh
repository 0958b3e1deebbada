#!/usr/bin/env bash
# Builds the program with the plain platform layer forced, as on a system without xcb (macOS, a
# Linux without X11 headers): nothing of X11 is compiled in or linked, and the program starts
# and runs under Qt's offscreen platform.
# Usage: plain_build.sh SOURCE_DIR BUILD_DIR READELF
set -euo pipefail
source_dir=$1
build=$2
readelf=$3

configure_log=$(cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DSHOP_PLATFORM=plain)
grep -q 'Platform layer: plain' <<<"$configure_log" ||
  { echo "FAIL: the plain layer was not chosen: $configure_log"; exit 1; }
nice cmake --build "$build" --target shop-price-calculator >/dev/null
program=$build/app/shop-price-calculator
# Read first, so that a readelf that fails fails here instead of reading as a clean list. A
# program links Qt at least, so an empty list of needed libraries is a failed reading too.
dynamic=$("$readelf" -d "$program") || { echo "FAIL: $readelf could not read $program"; exit 1; }
grep -q 'NEEDED.*libQt6Core' <<<"$dynamic" ||
  { echo "FAIL: $readelf lists no Qt library needed by $program: $dynamic"; exit 1; }
if grep -E 'NEEDED.*(libxcb|libX11)' <<<"$dynamic"; then
  echo "FAIL: the plain build links X11 libraries"
  exit 1
fi

# Running means started and at rest in its event loop, however long a loaded machine takes to
# get there.
source "$source_dir/tests/real_window/at_rest.sh"
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
if ! wait_until_at_rest "$pid" 120; then
  kill "$pid" 2>/dev/null || { wait "$pid" || true; echo "FAIL: the plain build did not keep running"; exit 1; }
  echo "FAIL: the plain build did not come to rest within two minutes"
  exit 1
fi
echo "at rest $rest_after s after its start"
kill "$pid"
wait "$pid" || true
echo "PASS: the plain layer builds without X11 and the program runs under offscreen"
