"""A small writer of SVG documents drawn in content units.

Every image is drawn on a canvas of its size in content units; rsvg-convert
later scales the canvas to the pixel size of each density variant. The writer
only collects elements and definitions (gradients, clip paths, filters) under
unique ids, so that the drawing code in looks.py reads as a list of shapes.
"""

from xml.sax.saxutils import escape, quoteattr

import fontmetrics


def _number(value):
    """Shortest decimal form of a coordinate, so equal drawings give equal text."""
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _attributes(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = _number(value)
        parts.append(f" {name}={quoteattr(str(value))}")
    return "".join(parts)


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._next_id = 0

    # Definitions -----------------------------------------------------------

    def _id(self, kind):
        self._next_id += 1
        return f"{kind}{self._next_id}"

    def vertical_gradient(self, stops, y1=0.0, y2=1.0):
        """A top-to-bottom gradient over the bounding box; stops are (offset, colour, opacity)."""
        ident = self._id("g")
        rows = "".join(
            f'<stop offset="{_number(o)}" stop-color="{c}" stop-opacity="{_number(a)}"/>'
            for o, c, a in _stops(stops))
        self._defs.append(
            f'<linearGradient id="{ident}" x1="0" y1="{_number(y1)}" x2="0" y2="{_number(y2)}">'
            f"{rows}</linearGradient>")
        return f"url(#{ident})"

    def radial_gradient(self, stops, cx=0.5, cy=0.5, r=0.5):
        ident = self._id("r")
        rows = "".join(
            f'<stop offset="{_number(o)}" stop-color="{c}" stop-opacity="{_number(a)}"/>'
            for o, c, a in _stops(stops))
        self._defs.append(
            f'<radialGradient id="{ident}" cx="{_number(cx)}" cy="{_number(cy)}" r="{_number(r)}">'
            f"{rows}</radialGradient>")
        return f"url(#{ident})"

    def blur(self, deviation):
        ident = self._id("f")
        self._defs.append(
            f'<filter id="{ident}" x="-20%" y="-20%" width="140%" height="140%">'
            f'<feGaussianBlur stdDeviation="{_number(deviation)}"/></filter>')
        return f"url(#{ident})"

    def clip(self, element):
        """A clip path made of one element given as SVG text."""
        ident = self._id("c")
        self._defs.append(f'<clipPath id="{ident}">{element}</clipPath>')
        return f"url(#{ident})"

    # Elements --------------------------------------------------------------

    def add(self, tag, **attrs):
        element = f"<{tag}{_attributes(attrs)}/>"
        self._body.append(element)
        return element

    def raw(self, text):
        self._body.append(text)

    def group(self, **attrs):
        self._body.append(f"<g{_attributes(attrs)}>")

    def end_group(self):
        self._body.append("</g>")

    def rect(self, x, y, w, h, r=0.0, **attrs):
        return self.add("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                        rx=float(r) if r else None, **attrs)

    def circle(self, cx, cy, r, **attrs):
        return self.add("circle", cx=float(cx), cy=float(cy), r=float(r), **attrs)

    def path(self, d, **attrs):
        return self.add("path", d=d, **attrs)

    def text(self, x, y, content, family, weight, size, fill, anchor="middle", **attrs):
        self._body.append(
            f"<text{_attributes(dict(x=float(x), y=float(y), font_family=family, font_weight=weight, font_size=float(size), fill=fill, text_anchor=anchor, **attrs))}>"
            f"{escape(content)}</text>")

    def document(self):
        w, h = _number(self.width), _number(self.height)
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}" preserveAspectRatio="none">'
                f"{defs}{''.join(self._body)}</svg>\n")


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1.0
        else:
            yield stop


def fit_label(text, family, weight, max_width, max_height, preferred, line_gap=1.12):
    """Chooses the lines and font size of a label within a box.

    A label stays on one line at its preferred size when it fits; a label that
    would have to shrink much is broken into two lines at the space that makes
    the longer line shortest, when that lets it be larger. An explicit newline
    in the text forces the break. Returns (lines, size).
    """
    metrics = fontmetrics.font(family, weight)
    if "\n" in text:
        candidates = [text.split("\n")]
    else:
        candidates = [[text]]
        words = text.split(" ")
        for i in range(1, len(words)):
            candidates.append([" ".join(words[:i]), " ".join(words[i:])])

    def size_for(lines):
        widest = max(metrics.width(line, 1.0) for line in lines)
        tall = len(lines) * line_gap - (line_gap - 1.0)
        return min(preferred, max_width / widest, max_height / tall)

    one_line = size_for(candidates[0])
    if len(candidates) == 1 or one_line >= 0.8 * preferred:
        return candidates[0], one_line
    best = max(candidates[1:], key=size_for)
    if size_for(best) > one_line * 1.1:
        return best, size_for(best)
    return candidates[0], one_line
