"""Advance widths of installed TrueType fonts, read with the standard library.

The images' labels are drawn by rsvg-convert, which finds its fonts through
fontconfig. To make a label fit its button the generator has to know how wide
the text will be before it is drawn, so it asks fontconfig for the same file
and sums the glyph advances from the font's own tables. Kerning is ignored; it
changes a label's width by a few per cent at most, which the margins absorb.
"""

import functools
import struct
import subprocess


class Font:
    """The horizontal metrics of one font file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self._data = f.read()
        self.path = path
        self._tables = self._read_directory()
        self.units_per_em = struct.unpack_from(">H", self._table("head"), 18)[0]
        hhea = self._table("hhea")
        self.ascent, self.descent = struct.unpack_from(">hh", hhea, 4)
        self._metric_count = struct.unpack_from(">H", hhea, 34)[0]
        self._hmtx = self._table("hmtx")
        self._cmap = self._read_cmap()

    def _read_directory(self):
        count = struct.unpack_from(">H", self._data, 4)[0]
        tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self._data, 12 + 16 * i)
            tables[tag.decode("latin-1")] = (offset, length)
        return tables

    def _table(self, tag):
        offset, length = self._tables[tag]
        return memoryview(self._data)[offset:offset + length]

    def _read_cmap(self):
        """Maps code points to glyph ids from the best Unicode subtable."""
        cmap = self._table("cmap")
        count = struct.unpack_from(">H", cmap, 2)[0]
        subtables = {}
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
            fmt = struct.unpack_from(">H", cmap, offset)[0]
            subtables[(platform, encoding, fmt)] = offset
        for key in ((3, 10, 12), (0, 4, 12), (3, 1, 4), (0, 3, 4)):
            if key in subtables:
                reader = self._cmap_format12 if key[2] == 12 else self._cmap_format4
                return reader(cmap, subtables[key])
        raise ValueError(f"{self.path}: no Unicode character map")

    @staticmethod
    def _cmap_format4(cmap, offset):
        seg_count = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
        ends = struct.unpack_from(f">{seg_count}H", cmap, offset + 14)
        starts_at = offset + 16 + 2 * seg_count
        starts = struct.unpack_from(f">{seg_count}H", cmap, starts_at)
        deltas = struct.unpack_from(f">{seg_count}h", cmap, starts_at + 2 * seg_count)
        ranges_at = starts_at + 4 * seg_count
        ranges = struct.unpack_from(f">{seg_count}H", cmap, ranges_at)
        mapping = {}
        for i in range(seg_count):
            for code in range(starts[i], ends[i] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[i] == 0:
                    glyph = (code + deltas[i]) & 0xFFFF
                else:
                    at = ranges_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                    glyph = struct.unpack_from(">H", cmap, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[i]) & 0xFFFF
                if glyph:
                    mapping[code] = glyph
        return mapping

    @staticmethod
    def _cmap_format12(cmap, offset):
        groups = struct.unpack_from(">I", cmap, offset + 12)[0]
        mapping = {}
        for i in range(groups):
            first, last, glyph = struct.unpack_from(">III", cmap, offset + 16 + 12 * i)
            for code in range(first, last + 1):
                mapping[code] = glyph + code - first
        return mapping

    def advance(self, glyph):
        index = min(glyph, self._metric_count - 1)
        return struct.unpack_from(">H", self._hmtx, 4 * index)[0]

    def width(self, text, size):
        """Width of one line of text at the given font size, in the same units."""
        total = sum(self.advance(self._cmap.get(ord(c), 0)) for c in text)
        return total * size / self.units_per_em


@functools.lru_cache(maxsize=None)
def font(family, weight):
    """The font that fontconfig (and so rsvg-convert) picks for a family and a CSS weight."""
    names = {400: "regular", 500: "medium", 600: "semibold", 700: "bold", 800: "extrabold", 900: "black"}
    pattern = f"{family}:weight={names[weight]}"
    path = subprocess.run(["fc-match", "-f", "%{file}", pattern],
                          check=True, capture_output=True, text=True).stdout
    return Font(path)
