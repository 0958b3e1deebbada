#!/usr/bin/env python3
"""Checks that the page says in Traditional what the desktop says: a Simplified text in both
web/core.js's table and the .ts files has the same Taiwan and Hong Kong text in both, and a
two-character Simplified word in both becomes the same Traditional word per region. Words are
read where a Traditional text is as long as its source, one character for one. The texts that both
programs show (SHARED) must be in both tables.

Usage: texts_match_desktop.py TRANSLATIONS_DIR COMMAND [ARGUMENT...]
COMMAND prints the page's table as core/tests/opencc_check.py reads it.
"""
import pathlib
import subprocess
import sys

REGIONS = ("taiwan", "hong_kong")
# Texts that both programs show: each must be in both tables, so that an empty or unread table
# cannot pass with nothing compared.
SHARED = (
    "=：", "元", "关注作者更新，打赏作者", "原价:", "原价得出为:", "商品优惠以后的价格", "商品优惠后的价格",
    "商品无优惠时的价格", "商品的利润", "得出利润:", "成本价:", "折扣:", "折扣得出为:", "清除数据", "现价:",
    "现价得出为:", "确定", "确认提示", "计算利润", "计算原价", "计算折扣", "计算现价", "进货价格不包括运费",
    "销售价:", "销售价格不包括运费", "顶置",
)


def table(command):
    out = subprocess.run(command, capture_output=True, text=True, encoding="utf-8",
                         check=True).stdout
    return {fields[0]: fields[1:] for fields in (line.split("\t") for line in out.split("\n") if line)}


def words(texts, column):
    """The Traditional words of each two-character Simplified word, by the Simplified word."""
    found = {}
    for simplified, traditional in texts.items():
        target = traditional[column]
        if len(target) != len(simplified):
            continue
        for i in range(len(simplified) - 1):
            found.setdefault(simplified[i:i + 2], set()).add(target[i:i + 2])
    return found


def main():
    folder = pathlib.Path(sys.argv[1])
    desktop = table([sys.executable, str(folder / "ts_texts.py"), str(folder)])
    page = table(sys.argv[2:])
    faults = []
    shared = desktop.keys() & page.keys()
    for text in SHARED:
        for name, texts in (("the desktop", desktop), ("the page", page)):
            if text not in texts:
                faults.append(f"{text!r} is missing on {name}")
    for simplified in sorted(shared):
        for column, region in enumerate(REGIONS):
            if page[simplified][column] != desktop[simplified][column]:
                faults.append(f"{region}: {simplified!r} is {page[simplified][column]!r} on the "
                              f"page, {desktop[simplified][column]!r} on the desktop")
    for column, region in enumerate(REGIONS):
        desktop_words, page_words = words(desktop, column), words(page, column)
        for word in sorted(desktop_words.keys() & page_words.keys()):
            if page_words[word] != desktop_words[word]:
                faults.append(f"{region}: the word {word!r} is {sorted(page_words[word])} on the "
                              f"page, {sorted(desktop_words[word])} on the desktop")
    for fault in faults:
        print(fault, file=sys.stderr)
    print(f"{len(shared)} texts in both, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
