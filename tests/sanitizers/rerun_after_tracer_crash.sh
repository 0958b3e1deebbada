#!/usr/bin/env bash
# Runs a test command of the instrumented build. If it failed only because LeakSanitizer's own
# thread-stopping tracer crashed while the process ended ("Tracer caught signal"), runs it once
# more: that crash is a fault of the sanitizer run-time, which can meet one of Qt's detached
# threads half torn down, not of the program. Any other failure stands, a leak report among them.
# Usage: rerun_after_tracer_crash.sh COMMAND [ARGUMENT...]
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT

"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if ((status != 0)) && grep -q '^Tracer caught signal' "$output" &&
  ! grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer: detected' -e 'runtime error:' \
    "$output"; then
  echo "LeakSanitizer's tracer crashed as the process ended; running the test once more" >&2
  "$@"
  status=$?
fi
exit "$status"
