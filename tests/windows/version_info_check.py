#!/usr/bin/python3
"""Checks the version information of the Windows program or its installer, read with pefile, as
Windows' Properties and Task Manager show it: for each of the display languages of mainland China
(0x0804), Taiwan (0x0404) and Hong Kong (0x0C04) a block of strings in that language's script,
listed under VarFileInfo's Translation. Windows takes the version resource of its display language
where there are several (NSIS writes one for each language), and in it the block that Translation
names for that language.
Usage: version_info_check.py FILE program|installer VERSION"""
import struct
import sys

import pefile

SIMPLIFIED, TAIWAN, HONG_KONG = 0x0804, 0x0404, 0x0C04
UNICODE = 1200
EXPECTED = {
    'program': {
        SIMPLIFIED: {'ProductName': '商品价格计算器',
                     'FileDescription': '商品价格计算器：折扣、原价、现价和利润'},
        TAIWAN: {'ProductName': '商品價格計算器',
                 'FileDescription': '商品價格計算器：折扣、原價、現價和利潤'},
        HONG_KONG: {'ProductName': '商品價格計算器',
                    'FileDescription': '商品價格計算器：折扣、原價、現價和利潤'},
    },
    'installer': {
        SIMPLIFIED: {'ProductName': '商品价格计算器', 'FileDescription': '商品价格计算器 安装程序'},
        TAIWAN: {'ProductName': '商品價格計算器', 'FileDescription': '商品價格計算器安裝程式'},
        HONG_KONG: {'ProductName': '商品價格計算器', 'FileDescription': '商品價格計算器安裝程式'},
    },
}


def fail(message):
    sys.exit(f'FAIL: {message}')


def translations(pe, var):
    """Every (language, code page) pair of a Translation value; pefile keeps only the last."""
    key = 'Translation\0'.encode('utf-16-le')
    start = var.get_file_offset() + 6 + len(key)
    start = (start + 3) & ~3
    value = pe.__data__[start:start + var.ValueLength]
    return [struct.unpack_from('<HH', value, at) for at in range(0, len(value), 4)]


def version_resources(pe):
    """{resource language: (Translation pairs, {block: {name: text}})} of each version resource."""
    languages = [language.id for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries
                 if entry.id == pefile.RESOURCE_TYPE['RT_VERSION']
                 for name in entry.directory.entries for language in name.directory.entries]
    if len(languages) != len(pe.FileInfo):
        fail(f'{len(languages)} version resources, of which pefile read {len(pe.FileInfo)}')
    found = {}
    for language, info in zip(languages, pe.FileInfo):
        pairs, blocks = [], {}
        for part in info:
            if part.Key == b'StringFileInfo':
                for table in part.StringTable:
                    blocks[table.LangID.decode().lower()] = {
                        name.decode(): text.decode() for name, text in table.entries.items()}
            elif part.Key == b'VarFileInfo':
                for var in part.Var:
                    pairs += translations(pe, var)
        found[language] = pairs, blocks
    return found


def main(path, kind, version):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(
        directories=[pefile.DIRECTORY_ENTRY['IMAGE_DIRECTORY_ENTRY_RESOURCE']])
    resources = version_resources(pe)
    for display, expected in EXPECTED[kind].items():
        # The resource of the display language, or else the only one there is.
        pairs, blocks = resources.get(display) or (
            next(iter(resources.values())) if len(resources) == 1 else fail(
                f'no version resource for the display language {display:#06x}'))
        if (display, UNICODE) not in pairs:
            fail(f'Translation lists {[f"{a:#06x}/{b}" for a, b in pairs]}, not {display:#06x}/{UNICODE}')
        block = f'{display:04x}{UNICODE:04x}'
        strings = blocks.get(block) or fail(f'no block {block} (there are {sorted(blocks)})')
        for name, text in {**expected, 'FileVersion': version}.items():
            if strings.get(name) != text:
                fail(f'block {block}: {name} is {strings.get(name)!r}, not {text!r}')
        print(f'{display:#06x}: block {block}, {strings["ProductName"]}, '
              f'"{strings["FileDescription"]}", {version}')


if __name__ == '__main__':
    main(*sys.argv[1:])
