"""The drawing of every kind of screen furniture, in one shared look.

Each look is a function that draws on a Canvas of the image's size in content
units and takes the parameters that the catalogue gives for the image
(assets/furniture/catalog.toml). The look: deep blue bars, light blue
backgrounds, a warm orange for the main action of a screen, blue for the
others, white keys with blue text for choices; rounded corners, soft
gradients and a raised edge that a pressed button sinks into.
"""

import math

from svg import fit_label

SANS = "Noto Sans"
SERIF = "Noto Serif"
HEBREW = "Noto Serif Hebrew"

NAVY = "#17305f"
DEEP_TOP = "#2656ad"
DEEP_BOTTOM = "#153782"
DEEP_EDGE = "#0d2459"
ACCENT = "#f7901e"

# The orange rule along the bottom of the top bar, as a share of its height;
# ui/TopBar.h keeps the title above it (TopBar::kRuleDepth).
TOP_BAR_RULE = 0.07

# Push-button colour sets. "pressed_*" colours are those of the same button
# held down (or, for choices, chosen): darker and lit from below.
STYLES = {
    "primary": dict(top="#ffb54d", bottom="#f5831c", edge="#bf5c0c", border="#d46c0e",
                    text="#ffffff", pressed_top="#d9680f", pressed_bottom="#f2913a",
                    pressed_text="#fff3e3"),
    "secondary": dict(top="#5e9ff2", bottom="#2d6dce", edge="#1b4a99", border="#2158b0",
                      text="#ffffff", pressed_top="#1d50a8", pressed_bottom="#3a7cd8",
                      pressed_text="#e8f1ff"),
    "choice": dict(top="#ffffff", bottom="#dfebfa", edge="#9cb8e0", border="#86a7d6",
                   text=DEEP_BOTTOM, pressed_top="#112e70", pressed_bottom="#2a5db8",
                   pressed_border="#0e2862", pressed_text="#ffffff"),
    "muted": dict(top="#aab5c4", bottom="#7f8c9e", edge="#5b6677", border="#6c788a",
                  text="#ffffff", pressed_top="#687485", pressed_bottom="#8793a4",
                  pressed_text="#f0f2f5"),
    "facebook": dict(top="#3b8cf7", bottom="#1466d8", edge="#0c4598", border="#1259bd",
                     text="#ffffff", pressed_top="#0f55b8", pressed_bottom="#2a7ae8",
                     pressed_text="#ffffff"),
    "twitter": dict(top="#4cb8f7", bottom="#1a94e0", edge="#0f66a0", border="#1584c8",
                    text="#ffffff", pressed_top="#1279bd", pressed_bottom="#34a6ec",
                    pressed_text="#ffffff"),
    "email": dict(top="#ffb54d", bottom="#f5831c", edge="#bf5c0c", border="#d46c0e",
                  text="#ffffff", pressed_top="#d9680f", pressed_bottom="#f2913a",
                  pressed_text="#ffffff"),
}


# Icons, drawn on a 24 × 24 grid and scaled into their box. ------------------

def _star_path():
    points = []
    for i in range(10):
        radius = 10.5 if i % 2 == 0 else 4.4
        angle = math.pi / 2 + i * math.pi / 5
        points.append(f"{12 + radius * math.cos(angle):.2f} {12.8 - radius * math.sin(angle):.2f}")
    return "M" + " L".join(points) + " Z"


ICONS = {
    "back": [("stroke", "M15 4 L7 12 L15 20", 3.4)],
    "menu": [("stroke", "M4 6.5 H20 M4 12 H20 M4 17.5 H20", 2.8)],
    "previous": [("stroke", "M15 5 L8 12 L15 19", 3.2)],
    "next": [("stroke", "M9 5 L16 12 L9 19", 3.2)],
    "down": [("stroke", "M5 9 L12 16 L19 9", 3.2)],
    "check": [("stroke", "M4.5 12.5 L10 18 L19.5 6.5", 3.6)],
    "cross": [("stroke", "M6 6 L18 18 M18 6 L6 18", 3.4)],
    "speaker": [("fill", "M2.5 9 H7 L12.5 4 V20 L7 15 H2.5 Z", 0),
                ("stroke", "M15.5 8.5 Q18 12 15.5 15.5 M18.5 5.5 Q23 12 18.5 18.5", 2.1)],
    "muted": [("fill", "M2.5 9 H7 L12.5 4 V20 L7 15 H2.5 Z", 0),
              ("stroke", "M15.5 9 L21.5 15 M21.5 9 L15.5 15", 2.3)],
    "envelope": [("fill", "M3 5.5 H21 A1.5 1.5 0 0 1 22.5 7 V17 A1.5 1.5 0 0 1 21 18.5 H3 "
                          "A1.5 1.5 0 0 1 1.5 17 V7 A1.5 1.5 0 0 1 3 5.5 Z", 0),
                 ("knockout", "M2.5 7 L12 13.5 L21.5 7", 1.8)],
    "bird": [("fill", "M22 5.8c-.7.3-1.5.5-2.3.6.8-.5 1.5-1.3 1.8-2.2-.8.5-1.7.8-2.6 1"
                      "-1.6-1.7-4.3-1.8-6-.2-1.1 1-1.5 2.6-1.2 4-3.3-.2-6.4-1.7-8.4-4.3"
                      "-1.1 1.9-.5 4.3 1.3 5.5-.6 0-1.3-.2-1.9-.5 0 2 1.4 3.7 3.3 4.1"
                      "-.6.2-1.3.2-1.9.1.5 1.7 2.1 2.9 3.9 2.9-1.7 1.3-3.9 2-6 1.7"
                      " 1.9 1.2 4 1.8 6.3 1.8 7.6 0 11.8-6.3 11.8-11.8v-.5"
                      "c.8-.6 1.5-1.3 2.1-2.1z", 0)],
    "cards": [("fill", "M9 2.5 H19 A2 2 0 0 1 21 4.5 V16.5 A2 2 0 0 1 19 18.5 H9 "
                       "A2 2 0 0 1 7 16.5 V4.5 A2 2 0 0 1 9 2.5 Z", 0),
              ("outline", "M5 6 H15 A2 2 0 0 1 17 8 V20 A2 2 0 0 1 15 22 H5 "
                          "A2 2 0 0 1 3 20 V8 A2 2 0 0 1 5 6 Z", 1.6)],
    "apps": [("fill", "M3 3h7.5v7.5H3z M13.5 3H21v7.5h-7.5z M3 13.5h7.5V21H3z M13.5 13.5H21V21h-7.5z", 0)],
    "bubble": [("fill", "M4 3.5 H20 A2 2 0 0 1 22 5.5 V15 A2 2 0 0 1 20 17 H11 L5.5 21.5 V17 H4 "
                        "A2 2 0 0 1 2 15 V5.5 A2 2 0 0 1 4 3.5 Z", 0),
               ("knockout", "M6.5 8.5 H17.5 M6.5 12.5 H14", 1.8)],
    "star": [("fill", _star_path(), 0)],
}

# Icons that are letters: (text, family, weight, size on the 24 grid, baseline).
GLYPHS = {
    "question": ("?", SANS, 800, 22, 20),
    "alef": ("\u05d0", HEBREW, 700, 22, 19.5),
    "f": ("f", SANS, 800, 24, 21),
}


def draw_icon(c, name, x, y, size, colour, knockout=None):
    """Draws an icon into the square box at (x, y) of the given side."""
    scale = size / 24.0
    c.group(transform=f"translate({x:.3f} {y:.3f}) scale({scale:.4f})")
    if name in GLYPHS:
        text, family, weight, font_size, baseline = GLYPHS[name]
        c.text(12, baseline, text, family, weight, font_size, colour)
    for kind, d, width in ICONS.get(name, []):
        if kind == "fill":
            c.path(d, fill=colour)
        elif kind == "stroke":
            c.path(d, fill="none", stroke=colour, stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round")
        elif kind == "outline":
            c.path(d, fill=knockout or "none", stroke=colour, stroke_width=width)
        elif kind == "knockout":
            c.path(d, fill="none", stroke=knockout or "#ffffff", stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round")
    c.end_group()


def draw_label(c, text, box, colour, preferred, family=SANS, weight=700, align="middle",
               shadow=False):
    """Draws a label fitted into box = (x, y, w, h), centred on the box's middle line."""
    x, y, w, h = box
    lines, size = fit_label(text, family, weight, w, h, preferred)
    gap = size * 1.12
    # Noto's capitals are 0.714 em tall: this puts the middle of a capital on
    # the middle line of its slot.
    first = y + h / 2 - gap * (len(lines) - 1) / 2 + 0.357 * size
    anchor_x = {"start": x, "middle": x + w / 2, "end": x + w}[align]
    for i, line in enumerate(lines):
        base = first + i * gap
        if shadow:
            c.text(anchor_x, base + max(0.5, size * 0.06), line, family, weight, size, "#000000",
                   anchor=align, fill_opacity=0.28)
        c.text(anchor_x, base, line, family, weight, size, colour, anchor=align)


# Buttons -------------------------------------------------------------------

def button(c, style, label=None, icon=None, pressed=False, font_size=None, shape="rect",
           icon_scale=0.62):
    """A raised button; pressed, it sinks into its edge and darkens.

    The visible key leaves a small transparent margin for its shadow, so that a
    row of buttons placed edge to edge still shows a gap between them.
    """
    s = STYLES[style]
    w, h = c.width, c.height
    margin = max(0.6, min(w, h) * 0.03)
    depth = max(1.2, h * 0.07)
    bx, bw = margin, w - 2 * margin
    bh = h - 2 * margin - depth
    by = margin + (depth * 0.8 if pressed else 0.0)
    radius = bh / 2 if shape == "round" else min(bh * 0.3, 10.0)
    if shape == "round":
        bx, bw = (w - bh) / 2, bh

    if not pressed:
        c.rect(bx, margin + depth + 0.3, bw, bh, radius, fill="#000000", fill_opacity=0.22,
               filter=c.blur(max(0.5, h * 0.02)))
        c.rect(bx, margin + depth, bw, bh, radius, fill=s["edge"])
    else:
        c.rect(bx, margin + depth * 0.8 + depth * 0.2, bw, bh, radius, fill=s["edge"])

    top, bottom = (s["pressed_top"], s["pressed_bottom"]) if pressed else (s["top"], s["bottom"])
    border = s.get("pressed_border", s["border"]) if pressed else s["border"]
    stroke = max(0.6, h * 0.022)
    c.rect(bx, by, bw, bh, radius, fill=c.vertical_gradient([(0, top), (1, bottom)]),
           stroke=border, stroke_width=stroke)
    body = f'<rect x="{bx:.3f}" y="{by:.3f}" width="{bw:.3f}" height="{bh:.3f}" rx="{radius:.3f}"/>'
    if pressed:
        # Shade under the top rim, as if the key sat below the surface.
        c.rect(bx, by, bw, bh * 0.55, 0, clip_path=c.clip(body),
               fill=c.vertical_gradient([(0, "#000000", 0.35), (1, "#000000", 0.0)]))
    else:
        inset = stroke * 1.2
        c.rect(bx + inset, by + inset, bw - 2 * inset, bh * 0.5, max(0.0, radius - inset),
               fill=c.vertical_gradient([(0, "#ffffff", 0.5), (1, "#ffffff", 0.05)]))

    colour = s["pressed_text"] if pressed else s["text"]
    white_text = colour.lower().startswith("#f") or colour.lower().startswith("#e")
    pad = max(3.0, bh * 0.28) if shape == "rect" else bh * 0.1
    inner_x, inner_w = bx + pad, bw - 2 * pad
    if icon and label:
        side = bh * icon_scale * 0.8
        if icon == "next":
            draw_icon(c, icon, bx + bw - pad * 0.6 - side, by + (bh - side) / 2, side, colour)
            inner_w -= side * 0.8
        else:
            draw_icon(c, icon, bx + pad * 0.6, by + (bh - side) / 2, side, colour)
            inner_x += side * 0.8
            inner_w -= side * 0.8
    elif icon:
        side = bh * icon_scale
        draw_icon(c, icon, bx + (bw - side) / 2, by + (bh - side) / 2, side, colour,
                  knockout=bottom)
    if label:
        draw_label(c, label, (inner_x, by, inner_w, bh), colour, font_size or bh * 0.5,
                   shadow=white_text and not pressed)


def bar_icon(c, icon):
    """A square key of the top bar: a white icon on a faint glass tile."""
    w, h = c.width, c.height
    m = min(w, h) * 0.14
    c.rect(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) * 0.25, fill="#ffffff", fill_opacity=0.14,
           stroke="#ffffff", stroke_opacity=0.4, stroke_width=h * 0.025)
    side = min(w, h) * 0.46
    draw_icon(c, icon, (w - side) / 2, (h - side) / 2, side, "#ffffff")


def menu_entry(c, label, icon, font_size=None):
    """An entry of the menu column at the screen's right edge: flush right, rounded left."""
    w, h = c.width, c.height
    r = h * 0.24
    outline = f"M{r:.3f} 0 H{w:.3f} V{h:.3f} H{r:.3f} A{r:.3f} {r:.3f} 0 0 1 0 {h - r:.3f} V{r:.3f} A{r:.3f} {r:.3f} 0 0 1 {r:.3f} 0 Z"
    c.path(outline, fill=c.vertical_gradient([(0, DEEP_TOP), (1, DEEP_BOTTOM)]))
    c.path(outline, fill=c.vertical_gradient([(0, "#ffffff", 0.22), (0.5, "#ffffff", 0.04),
                                              (0.5, "#ffffff", 0.0), (1, "#ffffff", 0.0)]))
    c.rect(0, h - h * 0.04, w, h * 0.04, fill=DEEP_EDGE, fill_opacity=0.6)
    disc = h * 0.34
    cx, cy = h * 0.56, h / 2
    c.circle(cx, cy, disc, fill=c.vertical_gradient([(0, "#ffbe5c"), (1, "#f07f16")]),
             stroke="#ffffff", stroke_width=h * 0.03, stroke_opacity=0.8)
    side = disc * 1.2
    draw_icon(c, icon, cx - side / 2, cy - side / 2, side, "#ffffff", knockout="#f48a1d")
    left = h * 1.04
    draw_label(c, label, (left, h * 0.1, w - left - h * 0.12, h * 0.8), "#ffffff",
               font_size or h * 0.36, align="start", shadow=True)


def menu_filler(c):
    """The part of the menu column below its last entry."""
    w, h = c.width, c.height
    r = min(w, h) * 0.12
    outline = f"M{r:.3f} 0 H{w:.3f} V{h:.3f} H0 V{r:.3f} A{r:.3f} {r:.3f} 0 0 1 {r:.3f} 0 Z"
    c.path(outline, fill=c.vertical_gradient([(0, DEEP_BOTTOM), (1, DEEP_EDGE)]))


def top_bar(c):
    """The bar across the top of a screen. Screens stretch it to their width and
    set their titles on it as texts, so it carries none."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=c.vertical_gradient([(0, "#2e63bf"), (0.55, DEEP_TOP), (1, DEEP_BOTTOM)]))
    c.rect(0, 0, w, h * 0.04, fill="#ffffff", fill_opacity=0.25)
    c.rect(0, h - h * TOP_BAR_RULE, w, h * TOP_BAR_RULE, fill=ACCENT)


def background(c, tone):
    """A full-screen background. Screens stretch these, so they hold no shapes that
    would show the stretch: only gradients."""
    w, h = c.width, c.height
    tones = {
        "light-blue": ("#eef7ff", "#c4def7", "#ffffff", 0.65),
        "paper": ("#f7fbff", "#dbeafa", "#ffffff", 0.8),
        "result": ("#eaf4ff", "#bcd8f5", "#fff6e5", 0.7),
        "night": ("#1c3c82", "#0a1a40", "#3a6fd0", 0.45),
    }
    top, bottom, glow, glow_opacity = tones[tone]
    c.rect(0, 0, w, h, fill=c.vertical_gradient([(0, top), (1, bottom)]))
    c.rect(0, 0, w, h, fill=c.radial_gradient([(0, glow, glow_opacity), (1, glow, 0.0)],
                                              cx=0.5, cy=0.2, r=0.75))


def panel(c, tone):
    """A panel that the app draws texts and buttons on: popups, notices, details."""
    w, h = c.width, c.height
    m = max(1.5, min(w, h) * 0.03)
    r = min(14.0, min(w, h) * 0.12)
    tones = {
        "popup": dict(top="#ffffff", bottom="#eaf2fc", border=DEEP_BOTTOM, band=True),
        "notice": dict(top="#2e63bf", bottom=DEEP_BOTTOM, border="#8fb8ff", band=False),
        "details": dict(top="#f5f8fb", bottom="#dbe3ee", border="#9fb0c7", band=False),
    }
    t = tones[tone]
    c.rect(m, m * 1.4, w - 2 * m, h - 2 * m, r, fill="#000000", fill_opacity=0.28,
           filter=c.blur(m * 0.5))
    stroke = max(1.0, min(w, h) * 0.012)
    c.rect(m, m, w - 2 * m, h - 2 * m, r, fill=c.vertical_gradient([(0, t["top"]), (1, t["bottom"])]),
           stroke=t["border"], stroke_width=stroke)
    body = f'<rect x="{m:.3f}" y="{m:.3f}" width="{w - 2 * m:.3f}" height="{h - 2 * m:.3f}" rx="{r:.3f}"/>'
    if t["band"]:
        band = max(5.0, h * 0.035)
        c.rect(m, m, w - 2 * m, band, fill=c.vertical_gradient([(0, DEEP_TOP), (1, DEEP_BOTTOM)]),
               clip_path=c.clip(body))
        c.rect(m, m + band, w - 2 * m, band * 0.3, fill=ACCENT, clip_path=c.clip(body))
    else:
        c.rect(m + stroke, m + stroke, w - 2 * m - 2 * stroke, (h - 2 * m) * 0.35,
               max(0.0, r - stroke), fill=c.vertical_gradient([(0, "#ffffff", 0.28), (1, "#ffffff", 0.0)]))


def dropdown_box(c):
    """A closed drop-down: a white field for the app's text and a blue arrow key."""
    w, h = c.width, c.height
    m = 0.8
    r = min(6.0, h * 0.25)
    body = f'<rect x="{m}" y="{m}" width="{w - 2 * m:.3f}" height="{h - 2 * m:.3f}" rx="{r:.3f}"/>'
    c.rect(m, m + 0.6, w - 2 * m, h - 2 * m, r, fill="#000000", fill_opacity=0.15)
    c.rect(m, m, w - 2 * m, h - 2 * m, r, fill=c.vertical_gradient([(0, "#ffffff"), (1, "#eef4fb")]))
    key = h - 2 * m
    c.rect(w - m - key, m, key, key, fill=c.vertical_gradient([(0, "#4f8fe6"), (1, "#2558b8")]),
           clip_path=c.clip(body))
    c.rect(m, m, w - 2 * m, h - 2 * m, r, fill="none", stroke="#6f93c9", stroke_width=1.0)
    side = key * 0.55
    draw_icon(c, "down", w - m - key + (key - side) / 2, m + (key - side) / 2 + key * 0.03, side, "#ffffff")


def list_panel(c):
    """The open list of a drop-down, behind its entries."""
    w, h = c.width, c.height
    m = 1.0
    c.rect(m, m + 1.0, w - 2 * m, h - 2 * m, 5, fill="#000000", fill_opacity=0.25,
           filter=c.blur(0.8))
    c.rect(m, m, w - 2 * m, h - 2 * m, 5, fill="#f7faff", stroke="#6f93c9", stroke_width=1.0)


def list_entry(c):
    """One entry of an open list, under its text; stretching it changes nothing."""
    w, h = c.width, c.height
    c.rect(0, 0, w, h, fill=c.vertical_gradient([(0, "#ffffff"), (1, "#eef4fc")]))
    c.rect(0, h - 0.8, w, 0.8, fill="#c3d5ee")


def check_box(c, checked):
    w, h = c.width, c.height
    side = min(w, h) - 2.0
    x, y = (w - side) / 2, (h - side) / 2
    c.rect(x, y + 0.8, side, side, side * 0.22, fill="#000000", fill_opacity=0.2)
    if checked:
        c.rect(x, y, side, side, side * 0.22, fill=c.vertical_gradient([(0, "#4a8ae6"), (1, "#1f56b5")]),
               stroke="#143c8a", stroke_width=1.2)
        draw_icon(c, "check", x + side * 0.12, y + side * 0.12, side * 0.76, "#ffffff")
    else:
        c.rect(x, y, side, side, side * 0.22, fill=c.vertical_gradient([(0, "#ffffff"), (1, "#e6eef9")]),
               stroke="#2f5fae", stroke_width=1.4)


def label_picture(c, text, font_size, align="end"):
    """A row label drawn as a picture: dark text on nothing, ending at the right edge."""
    w, h = c.width, c.height
    draw_label(c, text, (1.0, 0.0, w - 2.0, h), NAVY, font_size, weight=600, align=align)


def header(c, label):
    """The heading of a statistics column."""
    w, h = c.width, c.height
    m = 0.8
    r = (h - 2 * m) / 2
    c.rect(m, m + 0.8, w - 2 * m, h - 2 * m, r, fill="#000000", fill_opacity=0.2)
    c.rect(m, m, w - 2 * m, h - 2 * m, r, fill=c.vertical_gradient([(0, DEEP_TOP), (1, DEEP_BOTTOM)]))
    c.rect(w * 0.2, h - m - h * 0.09, w * 0.6, h * 0.09, h * 0.045, fill=ACCENT)
    draw_label(c, label, (m + r, m, w - 2 * m - 2 * r, h - 2 * m), "#ffffff", h * 0.52,
               family=SERIF, shadow=True)


def highlight(c, tone):
    """A soft band behind one line of figures."""
    w, h = c.width, c.height
    colours = {"gold": ("#ffe39c", "#e9b040"), "sky": ("#cfe5ff", "#7fb0ea")}
    fill, edge = colours[tone]
    c.rect(0.5, 0.5, w - 1, h - 1, (h - 1) / 2, fill=fill, fill_opacity=0.75,
           stroke=edge, stroke_width=0.8, stroke_opacity=0.8)


def answer_bar(c):
    """One of the five answer places of a quiz question, under its answer picture."""
    w, h = c.width, c.height
    m = 1.2
    c.rect(m, m + 1.0, w - 2 * m, h - 2 * m, 9, fill="#000000", fill_opacity=0.22,
           filter=c.blur(0.8))
    c.rect(m, m, w - 2 * m, h - 2 * m, 9, fill=c.vertical_gradient([(0, "#ffffff"), (1, "#e8f0fb")]),
           stroke="#86a7d6", stroke_width=1.2)
    c.rect(m + 5, h * 0.25, 3.5, h * 0.5, 1.75, fill=ACCENT)


def answer_mark(c, correct):
    """Covers a touched answer: green with a tick, or red with a cross."""
    w, h = c.width, c.height
    m = 1.2
    top, bottom, edge = ("#47c567", "#1f8e3d", "#17702f") if correct else ("#f0675c", "#c23a2e", "#9a2a20")
    c.rect(m, m, w - 2 * m, h - 2 * m, 9, fill=c.vertical_gradient([(0, top), (1, bottom)]),
           stroke=edge, stroke_width=1.2)
    c.rect(m + 1.5, m + 1.5, w - 2 * m - 3, (h - 2 * m) * 0.45, 8,
           fill=c.vertical_gradient([(0, "#ffffff", 0.35), (1, "#ffffff", 0.0)]))
    side = h * 0.5
    c.circle(m + h * 0.5, h / 2, side * 0.7, fill="#ffffff", fill_opacity=0.22)
    draw_icon(c, "check" if correct else "cross", m + h * 0.5 - side / 2, (h - side) / 2, side, "#ffffff")
    left = m + h
    draw_label(c, "Correct!" if correct else "Not quite", (left, 0, w - left - h * 0.3, h), "#ffffff",
               h * 0.36, shadow=True)


def close_mark(c, scale=1.0, corner=False):
    """A round close button; corner=True draws it small in the top right of a
    larger, otherwise transparent, touch area."""
    w, h = c.width, c.height
    if corner:
        r = min(w, h) * 0.21 * scale
        cx, cy = w - r - min(w, h) * 0.07, r + min(w, h) * 0.07
    else:
        r = min(w, h) / 2 - max(0.5, min(w, h) * 0.05)
        cx, cy = w / 2, h / 2
    c.circle(cx, cy + r * 0.08, r, fill="#000000", fill_opacity=0.3, filter=c.blur(r * 0.06))
    c.circle(cx, cy, r, fill="#ffffff", stroke=DEEP_BOTTOM, stroke_width=r * 0.13)
    side = r * 1.1
    draw_icon(c, "cross", cx - side / 2, cy - side / 2, side, DEEP_BOTTOM)


LOOKS = {
    "button": button,
    "bar-icon": bar_icon,
    "menu-entry": menu_entry,
    "menu-filler": menu_filler,
    "top-bar": top_bar,
    "background": background,
    "panel": panel,
    "dropdown-box": dropdown_box,
    "list-panel": list_panel,
    "list-entry": list_entry,
    "check-box": check_box,
    "label-picture": label_picture,
    "header": header,
    "highlight": highlight,
    "answer-bar": answer_bar,
    "answer-mark": answer_mark,
    "close": close_mark,
}
