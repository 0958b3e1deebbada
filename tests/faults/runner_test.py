#!/usr/bin/env python3
"""The fault runner must refuse each fixture fault of fixtures/ with the reason it has, and leave
the scratch copy clean after each.

usage: runner_test.py TRY_FAULT.py SCRATCH FIXTURES_FOLDER"""
import pathlib
import subprocess
import sys

CASES = [  # (fixture, what the runner must say)
    ("missed.patch", "ParseNumber.ReadsTheLeadingNumber passed"),
    ("half_red.patch", "Round2.RoundsToTheNearestHundredthHalvesToEven passed"),
    ("moved.patch", "no longer applies to the tree: the code it breaks has moved"),
    ("no_such_test.patch", "no test named ParseNumber.NoSuchCase in the native preset"),
    ("malformed.patch", "malformed header, line 2 ('Test: ParseNumber.ReadsTheLeadingNumber')"),
]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    try_fault, scratch, fixtures = (pathlib.Path(argument) for argument in sys.argv[1:])
    wrong = []
    for fixture, reason in CASES:
        result = subprocess.run([sys.executable, str(try_fault), str(scratch), str(fixtures / fixture)],
                                text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        verdict = next((line for line in result.stdout.splitlines() if line.startswith("FAILED: ")),
                       "(no FAILED: line)")
        left = subprocess.run(["git", "-C", str(scratch), "status", "--porcelain"], text=True,
                              capture_output=True).stdout
        if result.returncode != 1 or reason not in verdict or left:
            wrong.append(fixture)
            print(f"WRONG {fixture}: exit status {result.returncode}, {verdict}"
                  f"\n  wanted exit status 1 and: {reason}"
                  + (f"\n  the scratch copy was left changed:\n{left}" if left else ""))
            print(result.stdout)
        else:
            print(f"refused as it must be, {fixture}: {verdict}")
    if wrong:
        sys.exit(f"the runner took {len(wrong)} of {len(CASES)} faults it must refuse: {' '.join(wrong)}")


if __name__ == "__main__":
    main()
