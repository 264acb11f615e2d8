#!/usr/bin/env python3
"""Draws the app's desktop icons from the home screen's logo.

The icon is the logo's medallion with its quill, without the name and the line
beneath it, which would be unreadable at menu sizes: the drawing after the
quill's group is left out and the canvas is cut to a square around the rest.
The result is written as the scalable icon and rasterised by rsvg-convert into
the hicolor theme's sizes:

  OUT/hicolor/scalable/apps/ICON_NAME.svg
  OUT/hicolor/NxN/apps/ICON_NAME.png

Usage:
  icons.py --logo LOGO_SVG --out ICON_DIR --name ICON_NAME [--rsvg RSVG] [--sizes 48 64 ...]
"""

import argparse
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
# The furniture generator's PNG reader checks what rsvg-convert wrote.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "furniture"))
from furniture import png_size  # noqa: E402

SVG_NS = "http://www.w3.org/2000/svg"
# The square of the logo's units that holds the medallion (centre 170.46, 100,
# radius 90) and the quill leaning on its right, which reaches x 305 and y 200.
ICON_BOX = (76.0, -16.0, 232.0)


def icon_svg(logo_path):
    ET.register_namespace("", SVG_NS)
    root = ET.parse(logo_path).getroot()
    children = list(root)
    groups = [i for i, child in enumerate(children) if child.tag == f"{{{SVG_NS}}}g"]
    if not groups or groups[-1] == len(children) - 1:
        raise SystemExit(f"{logo_path}: no drawing after the quill's group to leave out")
    for child in children[groups[-1] + 1:]:
        root.remove(child)
    x, y, side = ICON_BOX
    root.set("viewBox", f"{x:g} {y:g} {side:g} {side:g}")
    root.set("width", "256")
    root.set("height", "256")
    return ET.tostring(root, encoding="unicode") + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--logo", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--sizes", type=int, nargs="+", default=[48, 64, 128, 256])
    args = parser.parse_args()

    scalable = args.out / "hicolor" / "scalable" / "apps" / f"{args.name}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(icon_svg(args.logo), encoding="utf-8")
    for size in args.sizes:
        png = args.out / "hicolor" / f"{size}x{size}" / "apps" / f"{args.name}.png"
        png.parent.mkdir(parents=True, exist_ok=True)
        result = subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), "-o", str(png), str(scalable)],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit(f"{png}: rsvg-convert failed: {result.stderr.strip()}")
        if png_size(png) != (size, size):
            raise SystemExit(f"{png}: drawn at {png_size(png)}, expected {size} × {size}")
    print(f"icons: {args.name} in {len(args.sizes)} sizes and scalable")
    return 0


if __name__ == "__main__":
    sys.exit(main())
