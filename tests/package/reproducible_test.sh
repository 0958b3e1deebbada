#!/usr/bin/env bash
# Two packings of one build, into two folders under two umasks, give the same .deb, byte for
# byte, and every entry in it carries the time that SOURCE_DATE_EPOCH gives, not the clock's.
# Usage: reproducible_test.sh BUILD_DIR
set -euo pipefail
build=$1
package_deb=$(dirname "$0")/../../script/package-deb
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
  echo "SKIP: dpkg-deb and dpkg-shlibdeps are needed to build the package"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1700000000   # 2023-11-14 22:13:20 UTC
first=$(umask 022 && "$package_deb" "$build" "$work/first")
second=$(umask 077 && TZ=Asia/Shanghai "$package_deb" "$build" "$work/second/deeper")
if ! cmp -s "$first" "$second"; then
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  fail "two packings of one build differ"
fi
member_times=$(TZ=UTC ar tv "$first" | awk '{print $4, $5, $6, $7}' | sort -u)
[[ $member_times == "Nov 14 22:13 2023" ]] || fail "the package's members are dated $member_times"
entry_times=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' |
  sort -u)
[[ $entry_times == "2023-11-14 22:13:20" ]] || fail "the package's files are dated $entry_times"
echo "two packings of one build under two umasks are the same $(stat -c %s "$first") bytes"
