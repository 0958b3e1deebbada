#!/usr/bin/env bash
# A second build of the static Qt for Windows waits for the one under way, says so, and then
# uses its result instead of building (or deleting) anything. The first build is played by a
# process that holds the cache's lock and, on a sign from the test, marks the Qt as built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
  { echo "skipped: qt6-base-dev is not installed"; exit 77; }
upstream=${host_version%%+*}
upstream=${upstream%%-*}

work=$(mktemp -d)
trap 'kill "$first" "$second" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
cache=$XDG_CACHE_HOME/shop-price-calculator
prefix=$cache/qt-$upstream-mingw-static
mkdir -p "$cache"

flock "$cache/qt-$upstream-mingw.lock" bash -c '
  touch "$1/building"
  until [[ -e $1/finish ]]; do sleep 0.1; done
  mkdir -p "$2" && echo "$3" >"$2/.built-from"' - "$work" "$prefix" "$host_version" &
first=$!
until [[ -e $work/building ]]; do sleep 0.1; done

"$root/script/build-windows-qt" >"$work/out" 2>"$work/err" &
second=$!
for _ in $(seq 600); do
  grep -q 'waiting for it' "$work/err" && break
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
cat "$work/err" >&2
grep -q '^windows-qt: another build of the static Qt for Windows is running; waiting for it' \
  "$work/err" || fail "the second build did not say that it waits"
kill -0 "$second" 2>/dev/null || fail "the second build did not wait for the first"

touch "$work/finish"
wait "$first"
status=0
wait "$second" || status=$?
second=
cat "$work/err" >&2
((status == 0)) || fail "the second build ended with status $status"
[[ $(tail -n1 "$work/out") == "$prefix" ]] || fail "the second build did not name the Qt the first made"
grep -q 'using its Qt' "$work/err" || fail "the second build did not say that it uses the first's Qt"
[[ ! -e $cache/qt-$upstream-mingw-work ]] || fail "the second build started a build of its own"
echo "the second build waited for the first and used its Qt"
