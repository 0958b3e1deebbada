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
first= second=
trap 'kill $first $second 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
cache=$XDG_CACHE_HOME/shop-price-calculator
fixed_prefix=/opt/qt-$upstream-mingw-static
staged=$cache/qt-$upstream-mingw-static
mkdir -p "$cache"

# The shell that holds the lock is the one the trap ends, so that a failed check cannot leave
# the second build waiting for ever.
(
  exec {lock}>"$cache/qt-$upstream-mingw.lock"
  flock "$lock"
  touch "$work/building"
  until [[ -e $work/finish ]]; do sleep 0.1; done
  mkdir -p "$staged" && echo "$host_version for $fixed_prefix" >"$staged/.built-from"
) &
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
first=
status=0
wait "$second" || status=$?
second=
cat "$work/err" >&2
((status == 0)) || fail "the second build ended with status $status"
[[ $(tail -n1 "$work/out") == "$staged$fixed_prefix" ]] || fail "the second build did not name the Qt the first made"
grep -q 'using its Qt' "$work/err" || fail "the second build did not say that it uses the first's Qt"
[[ ! -e $cache/qt-$upstream-mingw-work ]] || fail "the second build started a build of its own"
echo "the second build waited for the first and used its Qt"

# A build that finishes between another's first look and its taking the lock: played by a flock
# that marks the Qt as built just before it takes the lock. The other must use that Qt too.
export XDG_CACHE_HOME=$work/cache-race
cache=$XDG_CACHE_HOME/shop-price-calculator
staged=$cache/qt-$upstream-mingw-static
mkdir -p "$work/shim"
cat >"$work/shim/flock" <<EOF
#!/bin/sh
mkdir -p "$staged" && echo "$host_version for $fixed_prefix" >"$staged/.built-from"
exec $(command -v flock) "\$@"
EOF
chmod +x "$work/shim/flock"
status=0
PATH=$work/shim:$PATH timeout 60 "$root/script/build-windows-qt" >"$work/out" 2>"$work/err" ||
  status=$?
cat "$work/err" >&2
((status == 0)) || fail "the build that came second ended with status $status"
[[ $(tail -n1 "$work/out") == "$staged$fixed_prefix" ]] ||
  fail "the build that came second did not name the Qt finished meanwhile"
[[ ! -e $cache/qt-$upstream-mingw-work ]] || fail "the build that came second started one of its own"
echo "a Qt finished just before the lock was taken is used, not built again"
