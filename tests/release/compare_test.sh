#!/usr/bin/env bash
# script/release --verify's comparison of two builds' files, without building: each file is named
# as same or DIFFERENT, also those after a difference that diffoscope gives no account of, with
# the account where there is one; the status says whether every file matched. A stand-in
# diffoscope on PATH exits 1, as the real one does for files that differ.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/first" "$work/second" "$work/reports"
for file in a.deb b.zip c.txt; do
  echo "$file" >"$work/first/$file"
  echo "$file" >"$work/second/$file"
done

# Compares the two folders as script/release does, with the diffoscope of mode $1: "silent"
# writes nothing, "telling" writes an account. Sets `status`, `out` (standard output) and `err`.
compare() {
  cat >"$work/bin/diffoscope" <<EOF
#!/bin/sh
[ "$1" = telling ] && printf 'account of %s\\nline two\\n' "\${3##*/}" >"\$2"
echo "diffoscope: a message of its own" >&2
exit 1
EOF
  chmod +x "$work/bin/diffoscope"
  status=0
  PATH="$work/bin:$PATH" bash -c 'source "$1" && compare_dists "$2" "$3" "$4"' compare \
    "$root/script/release" "$work/first" "$work/second" "$work/reports" \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(<"$work/out")
  err=$(<"$work/err")
  rm -f "$work/reports"/*
}
# Whether the output has the line $1 exactly.
said() { grep -qxF -- "$1" <<<"$out"; }

compare silent
[[ $status -eq 0 ]] || fail "two same folders: status $status; $out $err"
for file in a.deb b.zip c.txt; do
  said "  same       $file" || fail "two same folders: $file is not named as same: $out"
done

echo "changed" >"$work/second/b.zip"
for mode in silent telling; do
  compare "$mode"
  [[ $status -eq 1 ]] || fail "one differing file, diffoscope $mode: status $status, not 1: $out $err"
  said "  same       a.deb" || fail "diffoscope $mode: a.deb is not named as same: $out $err"
  said "  DIFFERENT  b.zip (diffoscope: $work/reports/b.zip.diffoscope.txt)" ||
    fail "diffoscope $mode: b.zip is not named as DIFFERENT: $out $err"
  said "  same       c.txt" || fail "diffoscope $mode: the file after the difference is missing: $out $err"
  grep -q '1 files differ' <<<"$err" || fail "diffoscope $mode: no verdict: $err"
done
said "    account of b.zip" && said "    line two" || fail "diffoscope's account is not shown: $out"
compare silent
said "    diffoscope wrote no account (exit status 1):" && said "      diffoscope: a message of its own" ||
  fail "a difference without an account does not say so: $out"

# Two empty builds, or a first one that is missing, are no match.
rm -f "$work/first"/* "$work/second"/*
compare silent
[[ $status -ne 0 ]] || fail "two empty folders passed as identical: $out $err"
rmdir "$work/first"
compare silent
[[ $status -ne 0 ]] || fail "a missing folder passed as identical: $out $err"
echo "each file named, an account shown where diffoscope gives one, the status 1 where one differs;" \
  "empty or missing builds fail"
