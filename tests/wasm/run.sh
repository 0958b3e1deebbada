#!/usr/bin/env bash
# The WebAssembly module is the same core: built as the web page gets it (web/build-module.sh),
# without anything of the printf family in it (by the names of its functions), its wrapper tested
# under Node.js, then 300,000 seeded cases run through it and through the native core, with
# identical texts required. Run from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
web/build-module.sh
if grep -i printf build-wasm/shop_core.mjs.symbols; then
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
