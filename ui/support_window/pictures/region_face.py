#!/usr/bin/env python3
"""Writes one region's cut of Noto Sans CJK (TC for Taiwan, HK for Hong Kong, SC, JP, KR) out of
Debian's font collection as a font file of its own, for tools that draw with a collection's first
face only.
usage: region_face.py REGION OUT.otf"""
import sys
from fontTools.ttLib import TTCollection

COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

region, out = sys.argv[1:]
for face in TTCollection(COLLECTION).fonts:
    if face["name"].getDebugName(4) == f"Noto Sans CJK {region}":
        face.save(out)
        break
else:
    sys.exit(f"region_face: no Noto Sans CJK {region} in {COLLECTION}")
