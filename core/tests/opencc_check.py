#!/usr/bin/env python3
"""Checks a table of texts against OpenCC: every Simplified text has a Taiwan and a Hong Kong
text, and each is OpenCC's conversion (s2twp, s2hk) as the region writes it (full-width
punctuation, the glossary's words: translations/regional_writing.py) unless the reviewed list
names it with a reason; no Traditional text, reviewed or not, holds a word the glossary replaces. The table comes from a command that prints one text a line: Simplified, Taiwan's and Hong
Kong's, separated by tabs. Without opencc it skips (exit code 77, ctest's SKIP_RETURN_CODE).

Usage: opencc_check.py REVIEWED.tsv COMMAND [ARGUMENT...]
REVIEWED.tsv: region (taiwan or hong_kong), Simplified, Traditional, reason; '#' starts a comment.
"""
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "translations"))
import regional_writing  # noqa: E402

CONFIGS = {"taiwan": "s2twp.json", "hong_kong": "s2hk.json"}


def opencc(config, texts):
    out = subprocess.run(["opencc", "-c", config], input="\n".join(texts) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True).stdout
    converted = out.split("\n")[:len(texts)]
    assert len(converted) == len(texts), "opencc gave fewer lines than it was given"
    return converted


def main():
    if not shutil.which("opencc"):
        print("SKIP: opencc is not installed (apt-get install opencc)")
        return 77
    reviewed_path, command = sys.argv[1], sys.argv[2:]
    reviewed = {}
    faults = []
    with open(reviewed_path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 4 or fields[0] not in CONFIGS or not fields[3].strip():
                faults.append(f"{reviewed_path}:{number}: want region, Simplified, Traditional "
                              f"and a reason, separated by tabs")
                continue
            reviewed[tuple(fields[:3])] = False
    table = subprocess.run(command, capture_output=True, text=True, encoding="utf-8",
                           check=True).stdout
    rows = [line.split("\t") for line in table.split("\n") if line]
    for row in rows:
        if len(row) != 3 or not all(row):
            faults.append(f"no Traditional text for every region: {row!r}")
    rows = [row for row in rows if len(row) == 3 and all(row)]
    simplified = [row[0] for row in rows]
    words = regional_writing.glossary()
    for column, (region, config) in enumerate(CONFIGS.items(), 1):
        for row, converted in zip(rows, opencc(config, simplified)):
            converted = regional_writing.written(converted, region, words)
            faults += [f"{region}: {row[column]!r}: {fault}"
                       for fault in regional_writing.faults(row[column], region, words)]
            key = (region, row[0], row[column])
            if key in reviewed:
                reviewed[key] = True
                if row[column] == converted:
                    faults.append(f"{region}: {row[column]!r} is OpenCC's own conversion; "
                                  f"as the region writes it; drop it from the reviewed list")
            elif row[column] != converted:
                faults.append(f"{region}: {row[0]!r} is {row[column]!r}, OpenCC as the region "
                              f"writes it says {converted!r}, and the reviewed list does not "
                              f"name it")
    faults += [f"{region}: the reviewed list names {traditional!r} for {simplified!r}, which the "
               f"table does not hold" for (region, simplified, traditional), used
               in reviewed.items() if not used]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(rows)} texts, {len(reviewed)} reviewed differences, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
