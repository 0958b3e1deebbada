#!/usr/bin/env bash
# The calculation core and its tests built with Clang and LLVM's libc++, whose <charconv> cannot
# convert floating-point numbers: the core then reads with fast_float and writes with {fmt}, as
# in WebAssembly, and must give the same results; nothing of the printf family may reach a program
# of the core. Run from anywhere; builds into build-libcxx/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-libcxx
CC=clang CXX=clang++ CXXFLAGS="-stdlib=libc++" LDFLAGS="-stdlib=libc++" \
  cmake -S . -B "$build" -G Ninja -DSHOP_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSHOP_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
grep -q '^SHOP_STD_FLOAT_CHARCONV:INTERNAL=$' "$build/CMakeCache.txt" ||
  { echo "libcxx: the build did not take the portable conversions" >&2; exit 1; }
nice cmake --build "$build" -j2

# {fmt} writes the hexadecimal form of a double with snprintf; only the compiler's knowing the
# two formats that the core asks for leaves it out (core/float_chars_portable.cpp).
nice clang++ -std=c++20 -stdlib=libc++ -O2 -I. tests/libcxx/core_alone.cpp \
  "$build/core/libcore.a" -o "$build/core_alone"
if nm "$build/core_alone" | grep -i printf; then
  echo "libcxx: a function of the printf family reaches a program of the core (above)" >&2
  exit 1
fi
echo "libcxx: no function of the printf family in a program of the core"

ctest --test-dir "$build" --output-on-failure
