#!/usr/bin/env bash
# script/buildinfo lists, for each file of a release, the Debian packages that made it at their
# installed versions, each field sorted; two runs by different users' settings (home, folder,
# language, time zone) write the same text, which holds nothing of the machine and no date but
# the commit's; a file it has no list for is refused.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for package in $("$root/script/setup" --list release); do
  [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
    { echo "SKIP: $package is not installed (script/setup release)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$("$root/script/project-version")
name=shop-price-calculator-$version
files=("shop-price-calculator_${version}_amd64.deb" "$name-web.zip" "$name-web.tar.gz"
  "$name-portable.exe" "$name-setup.exe" "$name-release-notes.md" SHA256SUMS)
"$root/script/buildinfo" "${files[@]}" >"$work/first"
# The other user's language is zh_CN, built here: a machine need not have it, and without it the
# run would be in C (bash only warns).
mkdir "$work/locales"
localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" 2>/dev/null ||
  [[ -e $work/locales/zh_CN.UTF-8 ]] || fail "could not build the locale zh_CN.UTF-8"
other=(env HOME=/nonexistent LOCPATH="$work/locales" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  TZ=Asia/Shanghai)
weekday=$(cd / && "${other[@]}" bash -c 'date -d @0 +%A' 2>&1)
[[ $weekday == 星期四 ]] || fail "the other run is not in zh_CN: the first day of 1970 is \"$weekday\""
(cd / && "${other[@]}" "$root/script/buildinfo" "${files[@]}") >"$work/second" 2>"$work/second.err" ||
  fail "the run in zh_CN failed: $(<"$work/second.err")"
! grep -q setlocale "$work/second.err" || fail "the run in zh_CN had no locale: $(<"$work/second.err")"
cmp -s "$work/first" "$work/second" || fail "two runs differ: $(diff "$work/first" "$work/second")"
info=$(<"$work/first")

for file in "${files[@]}"; do
  grep -qxF "File: $file" <<<"$info" || fail "no paragraph for $file"
done
[[ $(grep -c '^Static-Qt: ' <<<"$info") -eq 2 ]] || fail "the static Qt is not named for both Windows files"
epoch=$(git -C "$root" log -1 --format=%ct)
date_line=$(sed -n 's/^Commit-Date: //p' <<<"$info")
[[ $(date -d "$date_line" +%s) == "$epoch" ]] || fail "the date $date_line is not the commit's"

# Every package at its installed version, and each field in order.
declare -A installed=()
while read -r status package arch package_version; do
  [[ $status == ii ]] || continue
  installed[$package]=$package_version
  installed[$package:$arch]=$package_version
done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Architecture} ${Version}\n')
listed=0
while read -r package package_version; do
  [[ ${installed[$package]:-} == "$package_version" ]] ||
    fail "$package is listed at $package_version, not at its installed version"
  listed=$((listed + 1))
done < <(sed -n 's/^ \([^ ]*\) (= \(.*\)),\{0,1\}$/\1 \2/p' <<<"$info")
((listed > 100)) || fail "only $listed packages listed"
unsorted=$(LC_ALL=C awk '/^[^ ]/ { last = "" } /^ / { if (last != "" && $1 <= last) print; last = $1 }' <<<"$info")
[[ -z $unsorted ]] || fail "out of order: $unsorted"

# Nothing of the machine, as the release's own scan looks for it.
mkdir "$work/dist"
cp "$work/first" "$work/dist/$name.buildinfo"
"$root/script/scan-dist" "$work/dist" "$root" "$HOME" "$work" --name "$(uname -n)" >/dev/null ||
  fail "the build information holds the machine"

status=0
"$root/script/buildinfo" "$name.unknown" >/dev/null 2>&1 || status=$?
[[ $status -ne 0 ]] || fail "a file without a list of packages was accepted"
echo "script/buildinfo lists $listed packages for ${#files[@]} files, the same on every run"
