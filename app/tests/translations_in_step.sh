#!/usr/bin/env bash
# The Traditional catalogues hold every text of the windows, each translated: lupdate, run over
# the sources into copies of the .ts files, must leave the copies as they are (a text the
# sources gained would come in unfinished, a text they lost would go), and no entry of the
# catalogues may be unfinished, obsolete or vanished. A text missing from them would show in
# Simplified under a Traditional locale.
# Usage: translations_in_step.sh LUPDATE TS_FILE... -- SOURCE...
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
lupdate=$1
shift
catalogues=()
while [[ $1 != -- ]]; do catalogues+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copies=()
for catalogue in "${catalogues[@]}"; do
  ! grep -nE 'type="(unfinished|obsolete|vanished)"' "$catalogue" ||
    fail "$(basename "$catalogue") has the entries above unfinished or left over"
  cp "$catalogue" "$work/"
  copies+=("$work/$(basename "$catalogue")")
done
# The options of the build's update_translations (app/CMakeLists.txt).
"$lupdate" -no-obsolete -locations none "$@" -ts "${copies[@]}" >"$work/lupdate.log" 2>&1 ||
  fail "lupdate failed: $(<"$work/lupdate.log")"
for catalogue in "${catalogues[@]}"; do
  diff -u "$catalogue" "$work/$(basename "$catalogue")" ||
    fail "$(basename "$catalogue") is out of step with the sources (lines + are what lupdate adds; run the update_translations target and translate them)"
done
echo "${#catalogues[@]} catalogues in step with $# sources: $(grep -c '<source>' "${catalogues[0]}") texts each"
