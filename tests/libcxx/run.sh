#!/usr/bin/env bash
# The calculation core built with Clang and LLVM's libc++ under AddressSanitizer and
# UndefinedBehaviorSanitizer, twice: as libc++ converts doubles (its own std::to_chars, fast_float
# for the reading that it lacks), and with the portable pair that the web page runs (fast_float
# and {fmt}); each with the core's tests and short runs of the fuzz targets. Run from anywhere;
# builds into build-libcxx/ and build-libcxx-portable/.
set -euo pipefail
cd "$(dirname "$0")/../.."
for variant in "build-libcxx OFF" "build-libcxx-portable ON"; do
  read -r build portable <<<"$variant"
  CC=clang CXX=clang++ CXXFLAGS="-stdlib=libc++" LDFLAGS="-stdlib=libc++" \
    cmake -S . -B "$build" -G Ninja -DSHOP_BUILD_UI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSHOP_SANITIZE=ON -DSHOP_BUILD_FUZZERS=ON -DSHOP_PORTABLE_FLOAT_CHARS="$portable" \
    -DSHOP_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
  # libc++ 14 writes doubles with a precision but cannot read them: a change of either would
  # change what this suite tests.
  grep -qx 'SHOP_HAS_STD_FLOAT_FROM_CHARS:INTERNAL=' "$build/CMakeCache.txt" &&
    grep -qx 'SHOP_HAS_STD_FLOAT_TO_CHARS:INTERNAL=1' "$build/CMakeCache.txt" ||
    { echo "libcxx: libc++ was expected to write doubles but not to read them" >&2; exit 1; }
  nice cmake --build "$build" -j2
  echo "libcxx: $build, fast_float reading, $([[ $portable == ON ]] && echo '{fmt}' || echo "libc++'s") writing"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$build" --output-on-failure
done
