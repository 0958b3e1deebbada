#!/usr/bin/env bash
# Builds the site, then tries it in the system's Chromium: the browser tests against the site
# served on 127.0.0.1, and the Lighthouse audit. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."

script/web
script/setup web-test
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node --test --test-reporter=spec --test-concurrency=1 web/tests/
node web/tests/audit.mjs
