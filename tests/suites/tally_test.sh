#!/usr/bin/env bash
# script/test's tally of a suite counts skipped tests apart from passed ones, and fails the suite
# on a failed test and on a skip that the allowed list does not allow here (an "outside CI" entry
# under CI=true, or a name it does not hold); the list gives the reason of each allowed skip. The
# JUnit files come from CTest itself, over a small project of a passing, a skipping and a failing
# test.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tally=$root/script/test-tally
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(tally NONE)
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME skips COMMAND sh -c "exit 77")
set_tests_properties(skips PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME fails COMMAND false)
CMAKE
cmake -S "$work" -B "$work/build" >/dev/null
for run in "passes|skips" "passes|fails"; do
  (cd "$work/build" && ctest -R "^($run)$" --output-junit "$work/${run/|/-}.xml" >/dev/null 2>&1) || true
done
printf '# a comment\nskips\tanywhere\tthe reason\n' >"$work/anywhere.tsv"
printf 'skips\toutside CI\tneeds root\n' >"$work/outside_ci.tsv"
: >"$work/none.tsv"

# case | CI | allowed list | JUnit file | the status | the line
cases=(
  "an allowed skip||anywhere|passes-skips|0|1 passed, 1 skipped; skipped: skips (the reason)"
  "an allowed skip under CI|true|anywhere|passes-skips|0|1 passed, 1 skipped; skipped: skips (the reason)"
  "an outside-CI skip here||outside_ci|passes-skips|0|1 passed, 1 skipped; skipped: skips (needs root)"
  "an outside-CI skip under CI|true|outside_ci|passes-skips|1|1 passed, 1 skipped; skipped, which the set-up should have prevented: skips"
  "an unlisted skip||none|passes-skips|1|1 passed, 1 skipped; skipped, which the set-up should have prevented: skips"
  "a failed test||anywhere|passes-fails|1|1 passed, 1 failed; failed: fails"
  "no results||anywhere|missing|1|0 passed, 1 failed; failed: (no results in $work/missing.xml)"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name ci list junit expected_status expected_line <<<"$case"
  status=0
  line=$(CI=$ci "$tally" "$work/$list.tsv" "$work/$junit.xml") || status=$?
  [[ $line == "$expected_line" ]] || fail "$name: \"$line\", not \"$expected_line\""
  ((status == expected_status)) || fail "$name: status $status, not $expected_status"
done

# A skipped suite is looked up by name in the same list.
[[ $(CI=true "$tally" --allowed "$work/anywhere.tsv" skips) == "the reason" ]] ||
  fail "an allowed suite's skip was refused or gave no reason"
CI=true "$tally" --allowed "$work/outside_ci.tsv" skips >/dev/null &&
  fail "an outside-CI suite's skip was allowed under CI"
"$tally" --allowed "$work/anywhere.tsv" other >/dev/null && fail "an unlisted suite's skip was allowed"
# The project's own list reads, and allows under CI only the Windows suite's wait for its Qt.
[[ -n $(CI=true "$tally" --allowed "$root/tests/allowed_skips.tsv" windows) ]] ||
  fail "the project's list does not allow the Windows suite to skip"
CI=true "$tally" --allowed "$root/tests/allowed_skips.tsv" native >/dev/null &&
  fail "the project's list allows the native suite to skip"
echo "the tally counts skips apart and refuses the ones not allowed"
