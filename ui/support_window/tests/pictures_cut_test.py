#!/usr/bin/env python3
"""Each Traditional picture of the support window is drawn in its own region's cut of Noto Sans
CJK: a line of each picture, drawn again here with every cut at the same place, size and colour,
is nearest to the picture in that region's cut. The cuts differ where the regions write a
character otherwise: 、 sits in the middle of its square in Taiwan and Hong Kong and in the corner
in the Mainland's and Japan's, and 您 and 愉 differ between Taiwan and Hong Kong.
usage: pictures_cut_test.py PICTURES_DIR"""
import pathlib
import subprocess
import sys
import tempfile

PICTURES = pathlib.Path(sys.argv[1])
CUTS = ("JP", "SC", "TC", "HK")
REGION_CUT = {"zh_TW": "TC", "zh_HK": "HK"}
# Lines as the pictures hold them: picture, its canvas, the drawing, and the box around the line.
LINES = {
    "您 and 愉": ("image1.jpg", ["-size", "300x300", "gradient:#fdf3e1-#f6c98f"],
                 ["-fill", "#7a4a1c", "-pointsize", "15", "-gravity", "south",
                  "-annotate", "+0+18", "祝您購物愉快"], "110x28+95+256"),
    "、": ("image2.jpg", ["-size", "381x260", "xc:white"],
          ["-fill", "#333333", "-pointsize", "17", "-gravity", "northwest",
           "-annotate", "+150+104", "折扣、原價、現價、利潤"], "220x30+145+100"),
}
# The cuts each line tells apart from the region's own.
TOLD_APART = {"您 and 愉": CUTS, "、": ("JP", "SC")}


def distance(first, second):
    result = subprocess.run(["compare", "-metric", "RMSE", first, second, "null:"],
                            capture_output=True, text=True)
    if result.returncode > 1:
        sys.exit(f"compare failed: {result.stderr}")
    return float(result.stderr.split("(")[1].rstrip(")"))


def main():
    faults = []
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for cut in CUTS:
            # Debian's fontTools, with Debian's own Python.
            subprocess.run(["/usr/bin/python3", str(PICTURES / "region_face.py"), cut,
                            str(work / f"{cut}.otf")], check=True)
        for line, (picture, canvas, drawing, box) in LINES.items():
            for cut in CUTS:
                subprocess.run(["convert", *canvas, "-font", str(work / f"{cut}.otf"), *drawing,
                                "+gravity", "-crop", box, "+repage", str(work / f"{line}-{cut}.png")],
                               check=True)
            for region, own in REGION_CUT.items():
                crop = work / f"{region}-{picture}.png"
                subprocess.run(["convert", str(PICTURES / region / picture), "-crop", box,
                                "+repage", str(crop)], check=True)
                distances = {cut: distance(str(crop), str(work / f"{line}-{cut}.png"))
                             for cut in CUTS}
                nearer = [cut for cut in TOLD_APART[line]
                          if cut != own and distances[cut] <= distances[own]]
                shown = ", ".join(f"{cut} {value:.4f}" for cut, value in distances.items())
                print(f"{region}/{picture} ({line}): {shown}")
                if nearer:
                    faults.append(f"{region}/{picture}: the line with {line} is as near to the "
                                  f"{'/'.join(nearer)} cut as to {own}, its region's own")
        for picture in ("image1.jpg", "image2.jpg"):
            if (PICTURES / "zh_TW" / picture).read_bytes() == (PICTURES / "zh_HK" / picture).read_bytes():
                faults.append(f"zh_TW/{picture} and zh_HK/{picture} are the same picture")
    for fault in faults:
        print(f"FAIL: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
