#!/usr/bin/env bash
# script/buildinfo lists, for each file of a release, the Debian packages of what the step making
# it ran and read, as traced (script/buildinfo --record): here small steps that run the release's
# own tools (CMake finding Qt's translation tools and running lrelease through Ninja, the
# compiler through its alternatives link, zip, gzip, sed, MinGW-w64 and NSIS). Each program that
# a step ran is named by its package, whose version is the installed one, each field sorted; two
# traces and runs by different users' settings (home, folder, language, time zone) write the
# same text, which holds nothing of the machine and no date but the commit's; a file it has no
# step for, or whose step the trace lacks, is refused.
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

# The steps, as script/release marks them: each starts where a file release-step.NAME is made.
cat >"$work/steps.sh" <<'EOF'
set -euo pipefail
root=$1
: >release-step.deb
mkdir -p translations
cat >translations/CMakeLists.txt <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(translations LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
add_custom_target(catalogue ALL COMMAND Qt6::lrelease -silent ${TS} -qm zh_TW.qm)
CMAKE
python3 "$root/translations/texts.py" catalogue zh_TW translations/zh_TW.ts
cmake -S translations -B translations/build -G Ninja -DTS="$PWD/translations/zh_TW.ts" >/dev/null
cmake --build translations/build >/dev/null
[[ -s translations/build/zh_TW.qm ]]
echo 'int main() { return 0; }' >main.cpp
c++ -c main.cpp -o main.o
: >release-step.web
zip -q -X site.zip main.cpp
gzip -9n <main.cpp >site.tar.gz
: >release-step.windows
x86_64-w64-mingw32-g++-posix -c main.cpp -o main.obj
makensis -VERSION >/dev/null
: >release-step.notes
sed -n '1p' main.cpp >notes.md
: >release-step.sums
sha256sum main.cpp >SHA256SUMS
EOF
mkdir "$work/first" "$work/second"
# The other user's language is zh_CN, built here: a machine need not have it, and without it the
# run would be in C (bash only warns).
mkdir "$work/locales"
localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8" 2>/dev/null ||
  [[ -e $work/locales/zh_CN.UTF-8 ]] || fail "could not build the locale zh_CN.UTF-8"
other=(env HOME=/nonexistent LOCPATH="$work/locales" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  LANGUAGE=zh_CN:zh TZ=Asia/Shanghai)
weekday=$(cd / && "${other[@]}" bash -c 'date -d @0 +%A' 2>&1)
[[ $weekday == 星期四 ]] || fail "the other run is not in zh_CN: the first day of 1970 is \"$weekday\""
(cd "$work/first" && env LANG=C.UTF-8 TZ=UTC \
  "$root/script/buildinfo" --record "$work/first.trace" bash "$work/steps.sh" "$root")
(cd "$work/second" && "${other[@]}" \
  "$root/script/buildinfo" --record "$work/second.trace" bash "$work/steps.sh" "$root")

"$root/script/buildinfo" "$work/first.trace" "${files[@]}" >"$work/first.info"
(cd / && "${other[@]}" "$root/script/buildinfo" "$work/second.trace" "${files[@]}") \
  >"$work/second.info" 2>"$work/second.err" || fail "the run in zh_CN failed: $(<"$work/second.err")"
! grep -q setlocale "$work/second.err" || fail "the run in zh_CN had no locale: $(<"$work/second.err")"
cmp -s "$work/first.info" "$work/second.info" ||
  fail "two builds' information differs: $(diff "$work/first.info" "$work/second.info")"
info=$(<"$work/first.info")

# The packages listed under Tools in FILE's paragraph.
tools_of() {
  awk -v file="File: $1" '$0 == file { here = 1; next } here && /^Tools:/ { tools = 1; next }
    here && tools && /^ / { sub(/,$/, ""); print $1; next } here && tools { exit }' <<<"$info"
}
# The programs that the step NAME ran (strace's execve lines after its mark), by their packages:
# the executable's own file, found through its links, as dpkg owns it (under /usr, or in /bin or
# /lib where the package puts it, which a merged /usr makes the same file).
packages_run_in() {
  awk -v mark="release-step.$1\"" '
    index($0, "release-step.") { here = index($0, mark) > 0; next }
    here && $2 ~ /^execve\(/ && / = 0$/ { split($2, call, "\""); print call[2] }' "$work/first.trace" |
    sort -u | while read -r program; do
      file=$(readlink -f "$program")
      { dpkg-query -S "$file" || dpkg-query -S "${file#/usr}"; } 2>/dev/null |
        sed 's/: .*//; s/, /\n/g' | sed 's/:.*//'
    done | sort -u
}
declare -A step_of=(["shop-price-calculator_${version}_amd64.deb"]=deb ["$name-web.zip"]=web
  ["$name-web.tar.gz"]=web ["$name-portable.exe"]=windows ["$name-setup.exe"]=windows
  ["$name-release-notes.md"]=notes [SHA256SUMS]=sums)
# What each step ran, named by hand: Qt's translation tools among them (lrelease, and the CMake
# package that finds it), the compiler behind c++, and the archivers.
declare -A expected=(["shop-price-calculator_${version}_amd64.deb"]="cmake ninja-build qt6-base-dev qt6-l10n-tools qt6-tools-dev g++-12 libqt6core6"
  ["$name-web.zip"]="zip" ["$name-web.tar.gz"]="gzip"
  ["$name-portable.exe"]="g++-mingw-w64-x86-64-posix nsis" ["$name-setup.exe"]="g++-mingw-w64-x86-64-posix nsis"
  ["$name-release-notes.md"]="sed" [SHA256SUMS]="coreutils")
for file in "${files[@]}"; do
  grep -qxF "File: $file" <<<"$info" || fail "no paragraph for $file"
  tools=$(tools_of "$file")
  for package in ${expected[$file]}; do
    grep -qxF "$package" <<<"$tools" ||
      fail "$file: $package ran, and is not among its $(wc -l <<<"$tools") tools"
  done
  ran=$(packages_run_in "${step_of[$file]}")
  [[ -n $ran ]] || fail "the trace holds no program run in the step ${step_of[$file]}"
  missing=$(comm -23 <(sort -u <<<"$ran") <(sort -u <<<"$tools"))
  [[ -z $missing ]] || fail "$file: programs of $(tr '\n' ' ' <<<"$missing")ran, and are not among its tools"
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
unsorted=$(LC_ALL=C awk '/^[^ ]/ { last = "" } /^ / { if (last != "" && $1 <= last) print; last = $1 }' <<<"$info")
[[ -z $unsorted ]] || fail "out of order: $unsorted"

# Nothing of the machine, as the release's own scan looks for it.
mkdir "$work/dist"
cp "$work/first.info" "$work/dist/$name.buildinfo"
"$root/script/scan-dist" "$work/dist" "$root" "$HOME" "$work" --name "$(uname -n)" >/dev/null ||
  fail "the build information holds the machine"

status=0
"$root/script/buildinfo" "$work/first.trace" "$name.unknown" >/dev/null 2>&1 || status=$?
[[ $status -ne 0 ]] || fail "a file that no step makes was accepted"
grep -v 'release-step\.sums' "$work/first.trace" >"$work/no-sums.trace"
status=0
"$root/script/buildinfo" "$work/no-sums.trace" SHA256SUMS >/dev/null 2>&1 || status=$?
[[ $status -ne 0 ]] || fail "a trace without the step that makes SHA256SUMS was accepted"
echo "script/buildinfo lists $listed packages for ${#files[@]} files from what their steps ran, the same on every run"
