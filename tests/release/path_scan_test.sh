#!/usr/bin/env bash
# script/scan-dist finds a folder or name of the building machine wherever a release holds it:
# in a Debian package's data (inside a gzip file there) and control files, in a .zip and a
# .tar.gz, among the files of an NSIS installer, as UTF-16 text in a Windows program, in a plain
# file, in a member's name and in a link's target; and passes a release that holds none. An
# installer that does not unpack, and nothing to search for, end the scan. The user's and host's names count as whole
# words only, and not at all when shorter than 4 characters. The release here is a small one made by
# the test, each of its downloads with a string of the machine in it (or none). Each compressed
# carrier hides its string from a plain search of the download, so only unpacking finds it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in dpkg-deb 7zz makensis zip iconv; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is needed (script/setup release)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The building machine, as script/release names it to the scan.
build_folder=/srv/builds/shop-main
home=/home/lin-builder
user=lin-builder
host=lin-workstation-7
cache=/var/cache/lin-xdg/shop-price-calculator
strings=("$build_folder" "$home" --name "$user" --name "$host" "$cache" --name ab)

# Text that a download carries: long enough that the compressors shrink it, rather than store it.
# With PLANT, one line names it.
text() {
  local plant=$1 line
  for line in {1..40}; do echo "line $line of the fixture's text"; done
  [[ -z $plant ]] || echo "built in $plant"
}

# Carrier, then the string put into it, whether a plain search of the download sees it, and
# where the scan finds it.
cases=(
  "deb-data|$build_folder|hidden|fixture_1.0_all.deb: data/usr/share/doc/fixture/changelog.gz: changelog"
  "deb-control|$home|hidden|fixture_1.0_all.deb: control/control"
  "deb-link|$build_folder|hidden|fixture_1.0_all.deb: data/usr/share/doc/fixture/source"
  "zip|$user|hidden|fixture-web.zip: site/index.html"
  "tar.gz|$host|hidden|fixture-web.tar.gz: fixture-web.tar: site/app.js"
  "tar-name|$user|hidden|fixture-web.tar.gz: fixture-web.tar: site/built in $user.txt"
  "installer|$cache|hidden|fixture-setup.exe: payload.txt"
  "exe|$build_folder|hidden|fixture-portable.exe"
  "notes|$home|shown|fixture-release-notes.md"
)

# Writes the release into FOLDER, each carrier with its string of the cases when PLANTED is yes.
make_release() {
  local folder=$1 planted=$2 parts=$work/parts entry carrier plant
  local -A plants=()
  if [[ $planted == yes ]]; then
    for entry in "${cases[@]}"; do
      IFS='|' read -r carrier plant _ <<<"$entry"
      plants[$carrier]=$plant
    done
  fi
  rm -rf "$parts"
  mkdir -p "$folder" "$parts/deb/DEBIAN" "$parts/deb/usr/share/doc/fixture" "$parts/site"

  text "${plants[deb-data]:-}" | gzip -9n >"$parts/deb/usr/share/doc/fixture/changelog.gz"
  ln -s "built in ${plants[deb-link]:-/usr/src/fixture}" "$parts/deb/usr/share/doc/fixture/source"
  # A link to a compressed file of the scanning machine, which holds its strings: not opened.
  ln -s "$work/machine.gz" "$parts/deb/usr/share/doc/fixture/machine.gz"
  printf '%s\n' "Package: fixture" "Version: 1.0" "Architecture: all" \
    "Maintainer: Fixture <fixture@example.invalid>" "Description: a fixture" \
    "$(text "${plants[deb-control]:-}" | sed 's/^/ /')" >"$parts/deb/DEBIAN/control"
  dpkg-deb --root-owner-group -Zxz --build "$parts/deb" "$folder/fixture_1.0_all.deb" >/dev/null

  text "${plants[zip]:-}" >"$parts/site/index.html"
  text "${plants[tar.gz]:-}" >"$parts/site/app.js"
  (cd "$parts" && zip -q -X -9 "$folder/fixture-web.zip" site/index.html)
  local -a tar_members=(site/app.js)
  if [[ -n ${plants[tar-name]:-} ]]; then
    text "" >"$parts/site/built in ${plants[tar-name]}.txt"
    tar_members+=("site/built in ${plants[tar-name]}.txt")
  fi
  tar -C "$parts" -czf "$folder/fixture-web.tar.gz" "${tar_members[@]}"

  text "${plants[installer]:-}" >"$parts/payload.txt"
  printf '%s\n' 'Unicode true' 'SetCompressor /SOLID lzma' "OutFile \"$folder/fixture-setup.exe\"" \
    'RequestExecutionLevel user' 'Section' 'SetOutPath "$INSTDIR"' "File \"$parts/payload.txt\"" \
    'SectionEnd' >"$parts/installer.nsi"
  makensis -V1 "$parts/installer.nsi" >/dev/null

  { head -c 64 /dev/urandom; text "${plants[exe]:-}" | iconv -f UTF-8 -t UTF-16LE; } \
    >"$folder/fixture-portable.exe"
  { text "${plants[notes]:-}"; echo "words that hold the names: ${user}s, ${host}_2, ab12"; } \
    >"$folder/fixture-release-notes.md"
}

# A file of the scanning machine, with every string searched for, compressed.
printf '%s\n' "${strings[@]}" | gzip -9n >"$work/machine.gz"

# A release with nothing of the machine passes.
make_release "$work/clean" no
status=0
out=$("$root/script/scan-dist" "$work/clean" "${strings[@]}" 2>&1) || status=$?
[[ $status -eq 0 ]] || fail "a clean release did not pass (status $status): $out"
grep -q 'name "ab" is too short' <<<"$out" || fail "a short name is not said to be left out: $out"

# One with a string in each carrier fails, and names each where it is.
make_release "$work/planted" yes
status=0
out=$("$root/script/scan-dist" "$work/planted" "${strings[@]}" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a release with the machine in it passed (status $status): $out"
for entry in "${cases[@]}"; do
  IFS='|' read -r carrier plant plain member <<<"$entry"
  if [[ $plain == hidden ]] && grep -qaF -- "$plant" "$work/planted/${member%%:*}"; then
    fail "$carrier: the fixture shows $plant without unpacking"
  fi
  grep -F -- "  $member: " <<<"$out" | grep -qF "built in $plant" ||
    fail "$carrier: $plant is not found in $member: $out"
done
! grep -qF "words that hold" <<<"$out" || fail "a name within a longer word was taken as a find: $out"

# An installer cut short keeps its files from the search: the scan must not pass it.
make_release "$work/cut" no
installer=$work/cut/fixture-setup.exe
mark=$(grep -aobF NullsoftInst "$installer" | head -n1 | cut -d: -f1)
truncate --size=$((mark + 200)) "$installer"
status=0
out=$("$root/script/scan-dist" "$work/cut" "${strings[@]}" 2>&1) || status=$?
[[ $status -eq 2 ]] || fail "an installer that does not unpack passed (status $status): $out"
grep -qF "fixture-setup.exe is an NSIS installer that does not unpack" <<<"$out" ||
  fail "an installer that does not unpack is not named: $out"

# Names too short to search for leave nothing: that is no pass either.
status=0
out=$("$root/script/scan-dist" "$work/clean" --name ab 2>&1) || status=$?
[[ $status -eq 2 ]] || fail "a scan for nothing ended with status $status: $out"
echo "script/scan-dist finds the machine in ${#cases[@]} kinds of place and passes a clean release"
