#!/usr/bin/env python3
"""Prints the desktop's texts as core/tests/opencc_check.py reads them: one a line, its Simplified
source, Taiwan's (zh_TW) and Hong Kong's (zh_HK) translation separated by tabs; a region without
the text gives an empty field.

Usage: ts_texts.py TRANSLATIONS_DIR
"""
import pathlib
import sys
import xml.etree.ElementTree as ET

REGIONS = ("zh_TW", "zh_HK")


def translations(path):
    return {message.findtext("source"): message.findtext("translation") or ""
            for message in ET.parse(path).getroot().iter("message")}


def main():
    folder = pathlib.Path(sys.argv[1])
    tables = [translations(folder / f"shop-price-calculator_{region}.ts") for region in REGIONS]
    sources = dict.fromkeys(source for table in tables for source in table)
    for source in sources:
        print("\t".join([source] + [table.get(source, "") for table in tables]))


if __name__ == "__main__":
    main()
