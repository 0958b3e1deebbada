#!/usr/bin/env bash
# Builds the site, then tries it in the three browser engines that Debian ships: the browser
# tests against the site served on 127.0.0.1 (engines.test.mjs in Chromium, Firefox ESR and
# WebKitGTK; the other files in Chromium), and the Lighthouse audit in Chromium. Notes each
# engine's tally for script/test. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."

script/web
script/setup web-test
(cd web && npm ci --no-audit --no-fund --loglevel=error)
tally=build-web/tally.txt
status=0
node --test --test-concurrency=1 --test-reporter=tap --test-reporter-destination=stdout \
  --test-reporter="$PWD/web/tests/tally.mjs" --test-reporter-destination="$tally" web/tests/ || status=$?
node web/tests/audit.mjs | tee build-web/audit.txt || status=1
note=$(cat "$tally")
performance=$(sed -n 's/^lighthouse: Performance: \([0-9]*\).*/\1/p' build-web/audit.txt)
echo "web: $note"
[[ -n ${SUITE_NOTE:-} ]] && echo "$note${performance:+; Lighthouse performance $performance}" >"$SUITE_NOTE"
exit "$status"
