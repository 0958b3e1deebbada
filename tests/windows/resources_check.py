#!/usr/bin/env python3
"""Checks the resources of a Windows program file built with app/app.rc: the icon, the version
with the Chinese product name, and one application manifest that asks for the invoker's rights,
names Windows 10 and 11 and is per-monitor-v2 DPI aware.
Usage: resources_check.py PROGRAM.exe VERSION"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

ICON, ICON_GROUP, VERSION, MANIFEST = 3, 14, 16, 24
WINDOWS_10_AND_11 = '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'
NAMESPACES = {
    'asm1': 'urn:schemas-microsoft-com:asm.v1',
    'asm3': 'urn:schemas-microsoft-com:asm.v3',
    'compatibility': 'urn:schemas-microsoft-com:compatibility.v1',
    'settings2016': 'http://schemas.microsoft.com/SMI/2016/WindowsSettings',
}


def fail(message):
    sys.exit(f'FAIL: {message}')


def resource_section(data):
    """The .rsrc section's bytes and its virtual address."""
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    sections = struct.unpack_from('<H', data, pe + 6)[0]
    optional_size = struct.unpack_from('<H', data, pe + 20)[0]
    table = pe + 24 + optional_size
    for i in range(sections):
        name, _, virtual, raw_size, raw = struct.unpack_from('<8sIIII', data, table + 40 * i)
        if name.rstrip(b'\0') == b'.rsrc':
            return data[raw:raw + raw_size], virtual
    fail('no resource section')


def entries(section, directory):
    """The entries of a resource directory: (id or name offset, offset of what it points to,
    whether that is a subdirectory)."""
    named, ids = struct.unpack_from('<HH', section, directory + 12)
    for k in range(named + ids):
        key, target = struct.unpack_from('<II', section, directory + 16 + 8 * k)
        yield key, target & 0x7FFFFFFF, bool(target & 0x80000000)


def manifests(section, virtual, types):
    """Every manifest resource as (id, language, bytes)."""
    found = []
    for name, languages, _ in entries(section, types[MANIFEST]):
        for language, leaf, _ in entries(section, languages):
            rva, size = struct.unpack_from('<II', section, leaf)
            found.append((name, language, section[rva - virtual:rva - virtual + size]))
    return found


def check_manifest(text):
    try:
        root = ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        fail(f'the manifest is not well-formed XML: {error}')
    level = root.find('asm3:trustInfo/asm3:security/asm3:requestedPrivileges/'
                      'asm3:requestedExecutionLevel', NAMESPACES)
    if level is None or level.get('level') != 'asInvoker':
        fail('the manifest does not ask for asInvoker')
    systems = {os.get('Id').lower() for os in root.findall(
        'compatibility:compatibility/compatibility:application/compatibility:supportedOS',
        NAMESPACES)}
    if WINDOWS_10_AND_11 not in systems:
        fail(f'the manifest names no Windows 10 and 11 as supported, only {sorted(systems)}')
    awareness = root.find('asm3:application/asm3:windowsSettings/settings2016:dpiAwareness',
                          NAMESPACES)
    if awareness is None or awareness.text.strip() != 'PerMonitorV2':
        fail('the manifest does not declare per-monitor-v2 DPI awareness')


def main(program, version):
    section, virtual = resource_section(open(program, 'rb').read())
    types = {key: target for key, target, _ in entries(section, 0)}
    missing = {ICON: 'icon', ICON_GROUP: 'icon group', VERSION: 'version',
               MANIFEST: 'manifest'}.keys() - types.keys()
    if missing:
        fail(f'resource types {sorted(missing)} missing')
    for text in ('商品价格计算器', version):
        if text.encode('utf-16-le') not in section:
            fail(f'the version resource lacks {text}')
    found = manifests(section, virtual, types)
    if [name for name, _, _ in found] != [1]:
        fail(f'{len(found)} manifests, with ids {[name for name, _, _ in found]}, not one with id 1')
    check_manifest(found[0][2])
    print(f'resources: icon, version with 商品价格计算器 {version}, and a manifest '
          '(asInvoker, Windows 10 and 11, per-monitor-v2 DPI aware)')


if __name__ == '__main__':
    main(*sys.argv[1:])
