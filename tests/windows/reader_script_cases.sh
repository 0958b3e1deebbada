#!/usr/bin/env bash
# The installer's rule for the reader's script, held to the table of cases core/tests/script_cases.tsv:
# every row whose languages Windows could hand over (tags; POSIX names, with "_", "." or "@",
# are left out), run under Wine through the installer's own functions (reader_script_cases.nsi).
# Usage: reader_script_cases.sh CASES.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cases_exe=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v wine >/dev/null || fail "wine is not installed (script/setup windows installs it)"
scratch=$(mktemp -d)
WINEPREFIX=$scratch/prefix
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

awk -F '\t' '!/^#/ && $1 !~ /[_.@]/' "$root/core/tests/script_cases.tsv" >"$scratch/rows.tsv"
cut -f1 "$scratch/rows.tsv" >"$scratch/cases.txt"
cut -f2 "$scratch/rows.tsv" >"$scratch/expected.txt"
[[ -s $scratch/rows.tsv ]] || fail "no rows of the table to hold the installer to"
wineboot --init >/dev/null 2>&1 || fail "wineboot could not make a Wine prefix"
wine "$cases_exe" "/CASES=$(winepath -w "$scratch/cases.txt")" \
  "/OUT=$(winepath -w "$scratch/scripts.txt")" >/dev/null 2>&1 || fail "the cases program failed"
[[ -f $scratch/scripts.txt ]] || fail "the cases program wrote no answers"
tr -d '\r' <"$scratch/scripts.txt" >"$scratch/got.txt"
if ! diff_out=$(diff <(paste "$scratch/cases.txt" "$scratch/expected.txt") \
                     <(paste "$scratch/cases.txt" "$scratch/got.txt")); then
  echo "$diff_out" >&2
  fail "the installer picks other scripts than the table (< the table, > the installer)"
fi
echo "$(wc -l <"$scratch/rows.tsv") rows of the table: the installer picks each row's script"
echo "PASS"
