#!/usr/bin/env python3
"""The table of texts (translations/texts.tsv) holds every text of the windows, in the context the
sources give it, and no other: lupdate, run over the sources into an empty catalogue, must find
exactly the table's rows of the windows' contexts. A text of the sources missing from the table
would show in Simplified under a Traditional locale; a row no source uses is left over.
usage: translations_in_step.py LUPDATE SOURCE..."""
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "translations"))
import texts  # noqa: E402


def main():
    lupdate, sources = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        catalogue = pathlib.Path(work) / "sources.ts"
        result = subprocess.run([lupdate, "-no-obsolete", "-locations", "none", *sources,
                                 "-ts", str(catalogue)], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"FAIL: lupdate failed: {result.stdout}{result.stderr}")
        found = {(context.findtext("name"), message.findtext("source"))
                 for context in ElementTree.parse(catalogue).getroot().iter("context")
                 for message in context.iter("message")}
    table = {(context, row.simplified) for row in texts.rows() for context in row.where
             if context in texts.CONTEXTS}
    faults = [f"the sources' {context} text {text!r} has no row in translations/texts.tsv"
              for context, text in sorted(found - table)]
    faults += [f"translations/texts.tsv has {text!r} in {context}, which no source uses"
               for context, text in sorted(table - found)]
    for fault in faults:
        print(f"FAIL: {fault}")
    if not found:
        faults.append("lupdate found no text")
        print("FAIL: lupdate found no text in the sources")
    print(f"{len(found)} texts of the windows in {len(sources)} sources, {len(table)} in the table")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
