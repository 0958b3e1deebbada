#!/usr/bin/env python3
"""The program's Traditional texts, from the one table translations/texts.tsv, in the form each
part of the program reads them:

  texts.py catalogue REGION OUT.ts   the windows' catalogue (zh_TW or zh_HK) for lrelease
  texts.py core ENUM.inc TABLE.inc   the core's enum of texts, and its table in that order
  texts.py page OUT.js               web/core.js's table, as the Map's entries
  texts.py launcher IN OUT           the .desktop file with its zh_TW, zh_HK and zh_MO entries
  texts.py metainfo IN OUT           the AppStream file with its zh-TW, zh-HK and zh-MO elements
  texts.py installer OUT.nsh         the Windows installer's !defines, LangStrings and version keys

Standard library only: every build runs it."""
import json
import pathlib
import re
import sys
from xml.sax.saxutils import escape

TABLE = pathlib.Path(__file__).with_name("texts.tsv")
CONTEXTS = ("ClosingPrompt", "Form1", "Form2", "SummaryMessage")
# Each Traditional locale of the launcher and the metainfo, and the column it takes.
LOCALES = (("TW", 1), ("HK", 2), ("MO", 2))
# The places used as KIND:KEY.
KEYED_KINDS = ("summary", "launcher", "metainfo", "installer", "installer-version")
# The installer's languages, the column each takes and the define of the product's name in it:
# one Traditional language, with Taiwan's words.
INSTALLER_LANGUAGES = (("SIMPCHINESE", 0, "${PRODUCT}"),
                       ("TRADCHINESE", 1, "${PRODUCT_TRADITIONAL}"))
# The installer's version blocks (Windows' language numbers) and the column each takes.
VERSION_BLOCKS = (("2052", 0), ("1028", 1), ("3076", 2))


class Row:
    def __init__(self, simplified, taiwan, hong_kong, where, why):
        self.simplified, self.taiwan, self.hong_kong, self.why = simplified, taiwan, hong_kong, why
        self.where = where.split()

    def column(self, index):
        return (self.simplified, self.taiwan, self.hong_kong)[index]


def rows(table=TABLE):
    """The table's rows; a malformed one stops with its line number."""
    found, seen = [], set()
    for number, line in enumerate(table.read_text(encoding="utf-8").split("\n"), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) == 4:
            fields.append("")
        if len(fields) != 5 or not all(fields[:4]):
            sys.exit(f"{table}:{number}: want simplified, taiwan, hong_kong, where and why "
                     f"(which may be left out), separated by tabs")
        if fields[0] in seen:
            sys.exit(f"{table}:{number}: {fields[0]!r} has a row already")
        seen.add(fields[0])
        row = Row(*fields)
        for place in row.where:
            kind = place.split(":")[0]
            if place not in CONTEXTS and place != "page" and (
                    kind not in KEYED_KINDS or ":" not in place):
                sys.exit(f"{table}:{number}: no such place {place!r}")
        found.append(row)
    return found


def write(out, text):
    """Leaves a file that says it already alone, so that what is built from it is not again."""
    out = pathlib.Path(out)
    if out.exists() and out.read_text(encoding="utf-8") == text:
        return
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(text, encoding="utf-8")


def used_in(place, table=TABLE):
    return [row for row in rows(table) if place in row.where]


def keyed(kind, table=TABLE):
    """{key: row} of the rows used as KIND:KEY."""
    return {place.split(":", 1)[1]: row for row in rows(table) for place in row.where
            if place.startswith(kind + ":")}


def catalogue(region, out):
    column = {"zh_TW": 1, "zh_HK": 2}[region]
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{region}">']
    for context in CONTEXTS:
        lines += ["<context>", f"    <name>{context}</name>"]
        for row in used_in(context):
            lines += ["    <message>", f"        <source>{escape(row.simplified)}</source>",
                      f"        <translation>{escape(row.column(column))}</translation>",
                      "    </message>"]
        lines.append("</context>")
    lines.append("</TS>")
    write(out, "\n".join(lines) + "\n")


def cxx(text):
    """A C++ UTF-16 literal's body: printable ASCII as it is (quote and backslash escaped), every
    other character as a universal character name."""
    def one(c):
        if c in '"\\':
            return "\\" + c
        if " " <= c < "\x7f":
            return c
        return f"\\u{ord(c):04X}" if ord(c) <= 0xFFFF else f"\\U{ord(c):08X}"
    return "".join(one(c) for c in text)


def core(enum_out, table_out):
    """core::Text's enumerators and kTextCount, and the table of ScriptedText in their order."""
    texts = keyed("summary")
    write(enum_out, "enum class Text {\n" + "".join(f"  {name},\n" for name in texts) + "};\n"
          f"inline constexpr std::size_t kTextCount = {len(texts)};\n")
    write(table_out, "constexpr std::array<ScriptedText, kTextCount> kTexts = {{\n" + "".join(
        f"    {{u\"{cxx(row.simplified)}\", u\"{cxx(row.taiwan)}\", u\"{cxx(row.hong_kong)}\"}},"
        f"  // {name}\n" for name, row in texts.items()) + "}};\n")


def page(out):
    entries = [json.dumps([row.simplified, [row.taiwan, row.hong_kong]], ensure_ascii=False)
               for row in used_in("page")]
    write(out, "[\n  " + ",\n  ".join(entries) + ",\n]")


def launcher(source, out):
    """After each KEY[zh_CN] line (or the KEY line of a key written in Simplified), the key's
    Traditional lines."""
    texts, lines = keyed("launcher"), []
    entries = pathlib.Path(source).read_text(encoding="utf-8").split("\n")
    keys_with_chinese = {line.split("[")[0] for line in entries if "[zh_CN]=" in line}
    for line in entries:
        lines.append(line)
        key = re.match(r"^(\w+)(\[zh_CN\])?=(.*)$", line)
        if not key or key[1] not in texts or (not key[2] and key[1] in keys_with_chinese):
            continue
        if key[3] != texts[key[1]].simplified:
            sys.exit(f"{source}: {key[1]} says {key[3]!r}, translations/texts.tsv "
                     f"{texts[key[1]].simplified!r}")
        lines += [f"{key[1]}[zh_{locale}]={texts[key[1]].column(column)}"
                  for locale, column in LOCALES]
    write(out, "\n".join(lines))


def metainfo(source, out):
    """After each element in zh-CN, the same element in each Traditional locale."""
    texts, lines = keyed("metainfo"), []
    for line in pathlib.Path(source).read_text(encoding="utf-8").split("\n"):
        lines.append(line)
        element = re.match(r'^(\s*)<(\w+) xml:lang="zh-CN">(.*)</\2>$', line)
        if element and element[2] in texts:
            indent, tag = element[1], element[2]
            if element[3] != escape(texts[tag].simplified):
                sys.exit(f"{source}: <{tag}> says {element[3]!r}, translations/texts.tsv "
                         f"{texts[tag].simplified!r}")
            lines += [f'{indent}<{tag} xml:lang="zh-{locale}">'
                      f"{escape(texts[tag].column(column))}</{tag}>" for locale, column in LOCALES]
    write(out, "\n".join(lines))


def nsis(text):
    """An NSIS string in double quotes; its $ stay NSIS' variables."""
    return '"' + text.replace('"', '$\\"') + '"'


def installer(out):
    """The product's name as PRODUCT and PRODUCT_TRADITIONAL, each LangString in both languages
    with the name of its own script, and the version blocks' texts with each block's name."""
    strings, keys = keyed("installer"), keyed("installer-version")
    if "Product" not in strings:
        sys.exit(f"{TABLE}: no row is used as installer:Product, the product's name")
    product = strings["Product"]
    lines = ["; The installer's Chinese texts, written by translations/texts.py from",
             "; translations/texts.tsv: edit the table, not this file.",
             f"!define PRODUCT {nsis(product.simplified)}",
             f"!define PRODUCT_TRADITIONAL {nsis(product.taiwan)}"]
    lines += [f"LangString {name} ${{LANG_{language}}} "
              f"{nsis(row.column(column).replace('${PRODUCT}', define))}"
              for name, row in strings.items() for language, column, define in INSTALLER_LANGUAGES]
    lines += [f"VIAddVersionKey /LANG={block} {nsis(key)} "
              f"{nsis(row.column(column).replace('${PRODUCT}', product.column(column)))}"
              for block, column in VERSION_BLOCKS for key, row in keys.items()]
    write(out, "\n".join(lines) + "\n")


def main(arguments):
    commands = {"catalogue": catalogue, "core": core, "page": page, "launcher": launcher,
                "metainfo": metainfo, "installer": installer}
    if not arguments or arguments[0] not in commands:
        sys.exit(__doc__)
    commands[arguments[0]](*arguments[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
