#!/usr/bin/env bash
# The WebAssembly module is the same core: built as the web page gets it (web/build-module.sh),
# without anything of the printf family in it (by the names of its functions), its wrapper tested
# under Node.js, then 300,000 seeded cases run through it and through the native core, with
# identical texts required; then once more with the module under AddressSanitizer, on fewer cases
# (it runs some ten times slower). Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
web/build-module.sh
# emscripten's libc++ converts doubles neither way, so the module reads with fast_float and writes
# with {fmt}; a newer one that can would change what is tested here.
grep -qx 'SHOP_HAS_STD_FLOAT_FROM_CHARS:INTERNAL=' build-wasm/CMakeCache.txt &&
  grep -qx 'SHOP_HAS_STD_FLOAT_TO_CHARS:INTERNAL=' build-wasm/CMakeCache.txt ||
  { echo "wasm: the module was expected to convert with fast_float and {fmt}" >&2; exit 1; }
# The names are read first, so that a missing or empty list cannot pass for a clean one.
symbols=$(<build-wasm/shop_core.mjs.symbols)
[[ $symbols == *shop_recalc* ]] ||
  { echo "wasm: the module's list of function names is missing or incomplete" >&2; exit 1; }
if grep -i printf <<<"$symbols"; then
  echo "wasm: a function of the printf family reaches the module (above)" >&2
  exit 1
fi
echo "wasm: no function of the printf family in the module"
SHOP_MODULE_DIR=build-wasm node --test tests/wasm/core_js_test.mjs

build=build-wasm-native
cmake -S . -B "$build" -G Ninja -DSHOP_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice cmake --build "$build" --target native_cases
native=("$build/tests/wasm/native_cases" 300000 20261213)
"${native[@]}" "$build/tests/wasm/cases.bin"
node tests/wasm/compare.mjs "$build/tests/wasm/cases.bin" build-wasm "${native[@]}"

# The same module under AddressSanitizer: a write past a buffer in the conversions stops the run.
web/build-module.sh build-wasm-asan -DCMAKE_CXX_FLAGS=-fsanitize=address \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address -sINITIAL_MEMORY=64MB"
SHOP_MODULE_DIR=build-wasm-asan node --test tests/wasm/core_js_test.mjs
asan_native=("$build/tests/wasm/native_cases" 20000 20261215)
"${asan_native[@]}" "$build/tests/wasm/cases-asan.bin"
node tests/wasm/compare.mjs "$build/tests/wasm/cases-asan.bin" build-wasm-asan "${asan_native[@]}"
