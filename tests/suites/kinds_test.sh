#!/usr/bin/env bash
# Every test of a build tree has exactly one kind among its labels (unit, system or tooling), so
# that the unit preset and ctest -L system and -L tooling together run each test once; the tests
# named have the kind they are known to be.
# Usage: kinds_test.sh BUILD_DIR [TEST=KIND...]
set -euo pipefail
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
(cd "$1" && ctest --show-only=json-v1) >"$listing"
shift
python3 - "$listing" "$@" <<'PY'
import json, sys
kinds = {"unit", "system", "tooling"}
known = dict(pair.split("=") for pair in sys.argv[2:])
faults = []
with open(sys.argv[1]) as listing:
    tests = json.load(listing)["tests"]
for test in tests:
    name = test["name"]
    labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"), [])
    found = sorted(kinds.intersection(labels))
    expected = known.pop(name, None)
    if len(found) != 1:
        faults.append(f"{name} has the kinds {found} (labels {labels})")
    elif expected and found != [expected]:
        faults.append(f"{name} is {found[0]}, not {expected}")
faults += [f"no test {name} in this build" for name in known]
print("\n".join(f"FAIL: {fault}" for fault in faults) or f"each of the {len(tests)} tests has one kind")
sys.exit(1 if faults else 0)
PY
