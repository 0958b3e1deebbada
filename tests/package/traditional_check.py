#!/usr/bin/env python3
"""Every Traditional Chinese text of the Windows program file's version information (app/app.rc,
written by hand) is OpenCC's conversion of its Simplified source as the region writes it
(full-width punctuation, the glossary's words: translations/regional_writing.py), or is listed in
traditional_reviewed.tsv with the reason it differs; a listed text that is no longer there fails
too. (The installer's, the launcher's and the metainfo's come from translations/texts.tsv, which
core/tests/opencc_check.py checks.)
Usage: traditional_check.py PACKAGING_DIR REVIEWED_TSV"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'translations'))
import regional_writing  # noqa: E402

# Taiwan's and Hong Kong's blocks of the version information.
CONFIG = {'040404b0': 's2twp.json', '0c0404b0': 's2hk.json'}
REGION = {'s2twp.json': 'taiwan', 's2hk.json': 'hong_kong'}


def version_pairs(path):
    blocks = dict(re.findall(r'BLOCK "([0-9a-f]{8})"\s*BEGIN(.*?)END', path.read_text(encoding='utf-8'),
                             re.S))
    values = {block: dict(re.findall(r'VALUE "(\w+)", "(.*)"', text)) for block, text in blocks.items()}
    for block in ('040404b0', '0c0404b0'):
        for name, text in values.get(block, {}).items():
            yield f'{block} {name}', block, values.get('080404b0', {}).get(name), text


def converted(text, config):
    return subprocess.run(['opencc', '-c', config], input=text, capture_output=True, text=True,
                          check=True).stdout


def main():
    packaging, reviewed_path = Path(sys.argv[1]), Path(sys.argv[2])
    if not shutil.which('opencc'):
        print('SKIP: opencc is not installed (apt-get install opencc)')
        return 77
    reviewed = {}
    for line in reviewed_path.read_text(encoding='utf-8').splitlines():
        if line and not line.startswith('#'):
            file, place, text, reason = line.split('\t')
            reviewed[(file, place, text)] = reason
    sources = {'../app/app.rc': version_pairs}
    faults, checked, used = [], 0, set()
    words = regional_writing.glossary()
    for file, pairs in sources.items():
        for place, locale, simplified, traditional in pairs(packaging / file):
            checked += 1
            if simplified is None:
                faults.append(f'{file}: {place} has no Simplified source')
                continue
            region = REGION[CONFIG[locale]]
            opencc = regional_writing.written(converted(simplified, CONFIG[locale]), region, words)
            faults += [f'{file}: {place}: {fault}'
                       for fault in regional_writing.faults(traditional, region, words)]
            if traditional == opencc:
                continue
            if (file, place, traditional) in reviewed:
                used.add((file, place, traditional))
                continue
            faults.append(f'{file}: {place} is "{traditional}", OpenCC ({CONFIG[locale]}) gives '
                          f'"{opencc}" as the region writes it, and {reviewed_path.name} does not list it')
    for file, place, text in reviewed.keys() - used:
        faults.append(f'{reviewed_path.name} lists {file}: {place} "{text}", which is not there '
                      'or is OpenCC\'s conversion')
    for fault in faults:
        print(f'FAIL: {fault}')
    if faults:
        return 1
    print(f'{checked} Traditional texts: OpenCC\'s conversions or reviewed ({len(used)})')
    return 0


if __name__ == '__main__':
    sys.exit(main())
