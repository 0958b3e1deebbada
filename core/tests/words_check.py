#!/usr/bin/env python3
"""One Traditional word for one Simplified word, across the surfaces: in the table of texts
(translations/texts.tsv), a two-character Simplified word that the windows, the page, the
launcher or the metainfo all say becomes the same Traditional words per region on each of them,
so that no surface words it apart. Words are read where a Traditional text is as long
as its source and has its ideographs at the same places, one character for one.

Usage: words_check.py
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "translations"))
import texts  # noqa: E402

REGIONS = ("taiwan", "hong_kong")


def ideographs(text):
    return [0x4E00 <= ord(c) <= 0x9FFF for c in text]


def surfaces(row):
    return {"windows" if place in texts.CONTEXTS or place.startswith("summary:") else
            place.split(":")[0] for place in row.where}


def main():
    rows = texts.rows()
    faults, compared = [], 0
    for column, region in enumerate(REGIONS, 1):
        found = {}  # Simplified word: {surface: {Traditional word: a text that has it}}
        for row in rows:
            target = row.column(column)
            if ideographs(target) != ideographs(row.simplified):
                continue
            for i in range(len(row.simplified) - 1):
                for surface in surfaces(row):
                    found.setdefault(row.simplified[i:i + 2], {}).setdefault(surface, {}) \
                        .setdefault(target[i:i + 2], row.simplified)
        for word, on in sorted(found.items()):
            if len(on) < 2:
                continue
            compared += 1
            if len({frozenset(ways) for ways in on.values()}) > 1:
                shown = "; ".join(f"{sorted(ways)} on the {surface} ({next(iter(ways.values()))!r})"
                                  for surface, ways in sorted(on.items()))
                faults.append(f"{region}: the word {word!r} is {shown}")
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(rows)} texts, {compared} words on two surfaces or more, {len(faults)} faults")
    return 1 if faults or not compared else 0


if __name__ == "__main__":
    sys.exit(main())
