#!/usr/bin/env python3
"""Checks the table of texts (translations/texts.tsv) against OpenCC: each Taiwan and Hong Kong
text is OpenCC's conversion (s2twp, s2hk) of its Simplified text as the region writes it
(full-width punctuation and the glossary's words: translations/regional_writing.py), unless its
row says why not; a row that says why but has no text to explain is a fault too, and no
Traditional text, explained or not, holds a word the glossary replaces. Without opencc it skips
(exit code 77, ctest's SKIP_RETURN_CODE).

Usage: opencc_check.py
"""
import pathlib
import shutil
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "translations"))
import regional_writing  # noqa: E402
import texts  # noqa: E402

CONFIGS = {"taiwan": "s2twp.json", "hong_kong": "s2hk.json"}


def opencc(config, lines):
    out = subprocess.run(["opencc", "-c", config], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, encoding="utf-8", check=True).stdout
    converted = out.split("\n")[:len(lines)]
    assert len(converted) == len(lines), "opencc gave fewer lines than it was given"
    return converted


def main():
    if not shutil.which("opencc"):
        print("SKIP: opencc is not installed (apt-get install opencc)")
        return 77
    rows = texts.rows()
    words = regional_writing.glossary()
    faults = []
    explained = {id(row): False for row in rows if row.why}
    for column, (region, config) in enumerate(CONFIGS.items(), 1):
        for row, converted in zip(rows, opencc(config, [row.simplified for row in rows])):
            text = row.column(column)
            faults += [f"{region}: {text!r}: {fault}"
                       for fault in regional_writing.faults(text, region, words)]
            expected = regional_writing.written(converted, region, words)
            if text == expected:
                continue
            if row.why:
                explained[id(row)] = True
            else:
                faults.append(f"{region}: {row.simplified!r} is {text!r}, OpenCC as the region "
                              f"writes it says {expected!r}, and the row does not say why")
    faults += [f"{row.simplified!r} says why it differs from OpenCC, and neither region's text "
               f"does: drop the reason" for row in rows if row.why and not explained[id(row)]]
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(rows)} texts, {len(explained)} explained differences, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
