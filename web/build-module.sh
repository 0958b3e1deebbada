#!/usr/bin/env bash
# Builds the calculation core as a WebAssembly module into build-wasm/ (core.js, shop_core.mjs,
# shop_core.wasm) with Debian's emscripten, or into BUILD_DIR with CMake options of its own (as
# script/release does). Run from anywhere.
# Usage: web/build-module.sh [BUILD_DIR [CMAKE_OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-wasm}
# Debian's emscripten runs its optimiser's JavaScript with the system Node.js, which finds the
# packaged modules (acorn, terser) only here.
export NODE_PATH=/usr/share/nodejs
# -Wno-dev: {fmt}'s package file also declares its compiled library, which CMake warns cannot be
# shared here; only its header-only target is used.
emcmake cmake -S web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev "${@:2}" >/dev/null
nice cmake --build "$build"
