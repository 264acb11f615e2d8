#!/usr/bin/env python3
"""Generates the app's screen furniture: every image of bars, backgrounds,
buttons, tabs, panels and marks, from the catalogue assets/furniture/catalog.toml.

Each catalogue entry names an image, its size in content units and the look
that draws it (looks.py), or a hand-drawn SVG file under assets/furniture/art/.
Every image is written four times: the plain file at its unit size in pixels,
and the "@2x", "@3x" and "@4x" variants at two, three and four times that.

The SVG of each image is kept in the work folder; an image whose SVG has not
changed and whose four files exist is not drawn again, so a rerun after a
small edit redraws only what the edit touched.

Usage:
  furniture.py --catalog CATALOG --out RESOURCE_DIR --work WORK_DIR [--jobs N]
  furniture.py --catalog CATALOG --list      (prints every image with its unit size)
"""

import argparse
import concurrent.futures
import os
import pathlib
import re
import struct
import subprocess
import sys
import tomllib

# The generator runs from the source tree; keep it free of compiled caches.
sys.dont_write_bytecode = True

import looks  # noqa: E402
from svg import Canvas  # noqa: E402

VARIANTS = (("", 1), ("@2x", 2), ("@3x", 3), ("@4x", 4))

# Keys of a catalogue entry that the generator reads itself; the rest go to the look.
OWN_KEYS = {"path", "size", "look", "pressed", "source"}


class Image:
    def __init__(self, path, width, height, look, params, source=None):
        self.path = path
        self.width = width
        self.height = height
        self.look = look
        self.params = params
        self.source = source

    def variant_path(self, suffix):
        stem, dot, ext = self.path.rpartition(".")
        return f"{stem}{suffix}.{ext}"

    def pixels(self, scale):
        return max(1, round(self.width * scale)), max(1, round(self.height * scale))

    def svg(self):
        if self.look == "art":
            return self.source.read_text(encoding="utf-8")
        canvas = Canvas(self.width, self.height)
        looks.LOOKS[self.look](canvas, **self.params)
        return canvas.document()


def load_catalog(catalog_path):
    """Reads the catalogue into a list of images, a pressed twin after its button."""
    with open(catalog_path, "rb") as f:
        entries = tomllib.load(f)["image"]
    art_dir = catalog_path.parent / "art"
    images = []
    for entry in entries:
        width, height = (float(v) for v in entry["size"])
        look = entry["look"]
        params = {k: v for k, v in entry.items() if k not in OWN_KEYS}
        if look == "art":
            source = art_dir / entry["source"]
            _check_art_size(source, width, height)
            images.append(Image(entry["path"], width, height, look, params, source))
            continue
        if look not in looks.LOOKS:
            raise SystemExit(f"{catalog_path}: {entry['path']}: unknown look '{look}'")
        images.append(Image(entry["path"], width, height, look, params))
        if "pressed" in entry:
            images.append(Image(entry["pressed"], width, height, look, dict(params, pressed=True)))
    paths = [image.path for image in images]
    duplicates = sorted({p for p in paths if paths.count(p) > 1})
    if duplicates:
        raise SystemExit(f"{catalog_path}: images listed twice: {', '.join(duplicates)}")
    return images


def _check_art_size(source, width, height):
    """A hand-drawn file must be drawn on the canvas the catalogue gives it."""
    head = source.read_text(encoding="utf-8")[:600]
    box = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', head)
    if not box or abs(float(box.group(1)) - width) > 0.01 or abs(float(box.group(2)) - height) > 0.01:
        raise SystemExit(f"{source}: its viewBox must be 0 0 {width:g} {height:g}")


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", header[16:24])


def rasterise(rsvg, svg_path, out_path, size):
    out_path.parent.mkdir(parents=True, exist_ok=True)
    width, height = size
    result = subprocess.run([rsvg, "-w", str(width), "-h", str(height), "-o", str(out_path), str(svg_path)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return f"{out_path}: rsvg-convert failed: {result.stderr.strip()}"
    if png_size(out_path) != (width, height):
        return f"{out_path}: drawn at {png_size(out_path)}, expected {size}"
    return None


def variants(image, plain_paths):
    """The files of an image as (name, pixel size).

    Some names already end in "@4x" and are shipped as plain files under that
    name; where such a name is also the "@4x" variant of another image (a
    highlight exists both as "x.png" and as "x@4x.png"), the plain file keeps
    the name and that variant is not written.
    """
    for suffix, scale in VARIANTS:
        name = image.variant_path(suffix)
        if suffix and name in plain_paths:
            continue
        yield name, image.pixels(scale)


def generate(images, out_dir, work_dir, rsvg, jobs):
    svg_dir = work_dir / "svg"
    plain_paths = {image.path for image in images}
    jobs_to_run = []
    written = []
    for image in images:
        svg_path = svg_dir / (image.path + ".svg")
        text = image.svg()
        outputs = [(out_dir / name, size) for name, size in variants(image, plain_paths)]
        written += [str(path.relative_to(out_dir)) for path, _ in outputs]
        unchanged = svg_path.exists() and svg_path.read_text(encoding="utf-8") == text
        if unchanged and all(path.exists() and path.stat().st_mtime >= svg_path.stat().st_mtime
                             for path, _ in outputs):
            continue
        svg_path.parent.mkdir(parents=True, exist_ok=True)
        svg_path.write_text(text, encoding="utf-8")
        jobs_to_run += [(svg_path, path, size) for path, size in outputs]

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        errors = [e for e in pool.map(lambda job: rasterise(rsvg, *job), jobs_to_run) if e]
    if errors:
        raise SystemExit("\n".join(errors))

    _remove_stale(out_dir, work_dir / "written.txt", written)
    print(f"furniture: {len(images)} images, {len(jobs_to_run)} files drawn, "
          f"{len(written) - len(jobs_to_run)} up to date")


def _remove_stale(out_dir, manifest, written):
    """Deletes files that an earlier run wrote and that the catalogue no longer names."""
    if manifest.exists():
        for name in set(manifest.read_text(encoding="utf-8").splitlines()) - set(written):
            (out_dir / name).unlink(missing_ok=True)
    manifest.write_text("\n".join(written) + "\n", encoding="utf-8")


def print_list(images):
    print("| Image | Unit size (w × h) | Plain file, px |")
    print("|---|---|---|")
    for image in images:
        w, h = image.pixels(1)
        print(f"| `{image.path}` | {image.width:g} × {image.height:g} | {w} × {h} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalog", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path)
    parser.add_argument("--work", type=pathlib.Path)
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()

    images = load_catalog(args.catalog)
    if args.list:
        print_list(images)
        return 0
    if not args.out or not args.work:
        parser.error("--out and --work are needed to generate")
    generate(images, args.out, args.work, args.rsvg, args.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
