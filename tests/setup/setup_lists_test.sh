#!/usr/bin/env bash
# script/run asks only for what building and running the calculator needs: none of the tools
# that only the tests or the Windows build use; the tests' list holds the release's. Every list
# names real purposes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
run=$("$root/script/setup" --list run)
test=$("$root/script/setup" --list test)
windows=$("$root/script/setup" --list windows)
grep -qx 'script/setup run' "$root/script/run" || fail "script/run does not set up for running"
grep -qx 'script/setup test' "$root/script/test" || fail "script/test does not set up for tests"
for package in $run; do
  grep -qx "$package" <<<"$test" || fail "$package is needed to run but missing from the test list"
done
# The release's tools are tried by the tests over the release's own packages.
for package in $("$root/script/setup" --list release); do
  grep -qx "$package" <<<"$test" || fail "$package is needed by the release but missing from the test list"
done
# Test and Windows tools: compilers for sanitizers and Windows, X servers, inspection tools,
# test frameworks, Wine and the installer builder.
only_for_tests='^(clang.*|libclang-rt.*|libgtest-dev|libgmock-dev|libbenchmark-dev|libqt6test6|'\
'xvfb|xauth|openbox|x11-utils|xdotool|xclip|python3-xlib|weston|xwayland|qt6-wayland|strace|'\
'.*mingw.*|wine.*|nsis|dpkg-dev|appstream|desktop-file-utils|file|lintian|locales|'\
'libc\+\+.*|googletest|libfast-float-dev|libfmt-dev|emscripten|nodejs)$'
extra=$(grep -Ex "$only_for_tests" <<<"$run" || true)
[[ -z $extra ]] || fail "script/run would install test-only packages: $extra"
grep -q mingw <<<"$windows" || fail "the Windows list has no MinGW compiler"
# A leak report names its frames, which the suppressions match, only with LLVM's symbolizer.
grep -qx llvm <<<"$test" || fail "the test list has no llvm, whose symbolizer the leak checks need"
"$root/script/setup" --list nonsense >/dev/null 2>&1 && fail "an unknown purpose was accepted"
echo "script/run installs: $(tr '\n' ' ' <<<"$run")"
