"""Shared parts: picture buttons, title-strip pictures, check boxes, small pictures, the logo."""

from . import palette as P
from .svg import circle, ellipse, line, path, place, rect, group
from . import pictograms


# Cards holding a pictogram (main window groups, chooser tools, wizard rows) -------------------

def card(doc, w, h, hover, body, art_size, art_y=None):
    """A rounded card with a pictogram; the hovered card lights up in the caption colour."""
    m = max(2, round(min(w, h) * 0.04))
    r = round(min(w, h) * 0.12)
    x0, y0, cw, ch = m, m, w - 2 * m, h - 2 * m - 1
    out = ""
    if hover:
        out += rect(x0, y0 + 1.5, cw, ch, r, fill=P.CAPTION, fill_opacity=0.35,
                    filter=doc.blur(max(1.2, m * 0.6)))
        out += rect(x0, y0, cw, ch, r, fill=doc.vgrad("#FFFFFF", "#E3F6FE", "#C4EBFC"),
                    stroke=P.CAPTION, stroke_width=1.5 if w > 80 else 1.2)
        out += rect(x0 + 2, y0 + 2, cw - 4, ch * 0.45, max(1, r - 2),
                    fill=doc.vgrad((0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)))
    else:
        out += rect(x0, y0 + 1, cw, ch, r, fill=P.SHADOW, fill_opacity=0.07)
        out += rect(x0, y0, cw, ch, r, fill=doc.vgrad("#FFFFFF", "#F3F8FA"), stroke="#CFE2EB",
                    stroke_width=1)
    s = art_size / 100.0
    if hover:
        s *= 1.05
    ax = (w - 100 * s) / 2
    ay = art_y if art_y is not None else (h - 100 * s) / 2
    if hover:
        ay -= 100 * s * 0.025
    return out + place(body, ax, ay, s)


# Bottom buttons -------------------------------------------------------------------------------

def button(doc, w, h, hover):
    r = h / 2
    if hover:
        return (rect(1, 2, w - 2, h - 3, r - 1, fill=P.CAPTION, fill_opacity=0.35,
                     filter=doc.blur(1.2)) +
                rect(1.5, 1.5, w - 3, h - 3.5, r - 1.5,
                     fill=doc.vgrad("#F4FCFF", "#CDEFFD", "#A6E1FA"), stroke=P.CAPTION,
                     stroke_width=1.2) +
                rect(4, 2.8, w - 8, (h - 4) * 0.42, (h - 4) * 0.21,
                     fill=doc.vgrad((0, "#FFFFFF", 0.95), (1, "#FFFFFF", 0.15))))
    return (rect(1.5, 2.5, w - 3, h - 3.5, r - 1.5, fill=P.SHADOW, fill_opacity=0.12) +
            rect(1.5, 1.5, w - 3, h - 3.5, r - 1.5, fill=doc.vgrad("#FFFFFF", "#F1F8FB", "#DDEEF5"),
                 stroke="#A9CDDF", stroke_width=1) +
            rect(4, 2.5, w - 8, (h - 4) * 0.4, (h - 4) * 0.2,
                 fill=doc.vgrad((0, "#FFFFFF", 1), (1, "#FFFFFF", 0))))


# Title-strip pictures -------------------------------------------------------------------------

def glyph(kind, cx, cy, colour, scale=1.0):
    k = scale
    common = dict(fill="none", stroke=colour, stroke_linecap="round", stroke_linejoin="round")
    if kind == "minimize":
        return line(cx - 5 * k, cy + 3.5 * k, cx + 5 * k, cy + 3.5 * k, stroke_width=2.6 * k,
                    **common)
    if kind == "close":
        return path("M%.2f,%.2f L%.2f,%.2f M%.2f,%.2f L%.2f,%.2f" %
                    (cx - 4.2 * k, cy - 4.2 * k, cx + 4.2 * k, cy + 4.2 * k, cx + 4.2 * k,
                     cy - 4.2 * k, cx - 4.2 * k, cy + 4.2 * k), stroke_width=2.4 * k, **common)
    if kind == "about":
        return (circle(cx, cy, 7.6 * k, stroke_width=1.6 * k, **common) +
                circle(cx, cy - 3.4 * k, 1.25 * k, fill=colour) +
                line(cx, cy - 0.6 * k, cx, cy + 4 * k, stroke_width=2 * k, **common))
    if kind == "help":
        return (circle(cx, cy, 7.6 * k, stroke_width=1.6 * k, **common) +
                path("M%.2f,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f C%.2f,%.2f %.2f,%.2f %.2f,%.2f" %
                     (cx - 2.6 * k, cy - 2.2 * k, cx - 2.6 * k, cy - 5.6 * k, cx + 2.8 * k,
                      cy - 5.6 * k, cx + 2.6 * k, cy - 2.2 * k, cx + 2.4 * k, cy, cx,
                      cy - 0.2 * k, cx, cy + 1.8 * k), stroke_width=1.8 * k, **common) +
                circle(cx, cy + 4.5 * k, 1.15 * k, fill=colour))
    raise ValueError(kind)


def system_button(doc, w, h, kind, hover):
    """A tab hanging from the window's top edge with its glyph."""
    r = min(7, h * 0.32)
    shape = "M1,0 H%s V%s Q%s,%s %s,%s H%s Q1,%s 1,%s Z" % (
        w - 1, h - 1 - r, w - 1, h - 1, w - 1 - r, h - 1, 1 + r, h - 1, h - 1 - r)
    big = h >= 24
    cy = (h - 1) / 2 + (0.5 if big else 0)
    scale = 1.0 if big else 0.78
    if hover:
        light, dark = (P.RED_LIGHT, P.RED_DARK) if kind == "close" else (P.BLUE_LIGHT, P.BLUE_DARK)
        mid = P.RED if kind == "close" else P.BLUE
        return (path(shape, fill=doc.vgrad(light, mid, dark), stroke=dark, stroke_width=1) +
                rect(3, 1, w - 6, (h - 2) * 0.45, 2,
                     fill=doc.vgrad((0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.05))) +
                glyph(kind, w / 2, cy, "#FFFFFF", scale))
    return (path(shape, fill=doc.vgrad((0, "#FFFFFF", 0.2), (1, "#FFFFFF", 0.85)),
                 stroke="#B5D3E2", stroke_width=1) +
            glyph(kind, w / 2, cy, P.INK_SOFT, scale))


# Check boxes and marks (14 x 14) ----------------------------------------------------------

def check(doc, on):
    if on:
        return (rect(0.5, 0.5, 13, 13, 3, fill=doc.vgrad(P.BLUE_LIGHT, P.BLUE, P.BLUE_DARK),
                     stroke=P.BLUE_DARK, stroke_width=1) +
                path("M3.6,7.3 L6,9.7 L10.6,4.4", fill="none", stroke="#FFFFFF", stroke_width=2,
                     stroke_linecap="round", stroke_linejoin="round"))
    return (rect(0.5, 0.5, 13, 13, 3, fill=doc.vgrad("#E9F3F8", "#FFFFFF"), stroke="#7FAFC8",
                 stroke_width=1) +
            rect(1.5, 1.5, 11, 1.2, 0.6, fill=P.SHADOW, fill_opacity=0.08))


def error_mark(doc):
    return (circle(7, 7, 6.5, fill=doc.vgrad(P.RED_LIGHT, P.RED, P.RED_DARK), stroke=P.RED_DARK,
                   stroke_width=1) +
            rect(6.05, 3, 1.9, 5.2, 0.95, fill="#FFFFFF") + circle(7, 10.3, 1.05, fill="#FFFFFF"))


# Small pictures (16 x 16) -------------------------------------------------------------------

def folder(doc, colours=None, open_=False):
    light, mid, dark = colours or (P.FOLDER_LIGHT, P.FOLDER, P.FOLDER_DARK)
    back = path("M1.5,3.5 Q1.5,2.5 2.5,2.5 H6 L7.5,4 H13.5 Q14.5,4 14.5,5 V13 H1.5 Z",
                fill=doc.vgrad(mid, dark), stroke=dark, stroke_width=1, stroke_linejoin="round")
    if open_:
        front = path("M1.5,13 L3.6,7 Q3.8,6.5 4.4,6.5 H15 Q15.6,6.5 15.4,7.1 L13.5,13 Z",
                     fill=doc.vgrad(light, mid), stroke=dark, stroke_width=1,
                     stroke_linejoin="round")
    else:
        front = path("M1.5,6 H14.5 V13 Q14.5,13.5 14,13.5 H2 Q1.5,13.5 1.5,13 Z",
                     fill=doc.vgrad(light, mid), stroke=dark, stroke_width=1,
                     stroke_linejoin="round")
    return back + front


def tree_folder(doc, exists):
    if exists:
        return folder(doc)
    grey = ("#E6ECEF", "#C3CDD3", "#8C9AA4")
    return (folder(doc, grey) +
            circle(11, 11, 4.9, fill="#FFFFFF") +
            circle(11, 11, 4.2, fill=doc.vgrad(P.RED_LIGHT, P.RED_DARK)) +
            path("M9.2,9.2 L12.8,12.8 M12.8,9.2 L9.2,12.8", stroke="#FFFFFF", stroke_width=1.5,
                 stroke_linecap="round"))


def browse(doc, hover):
    out = ""
    if hover:
        out += rect(0.5, 0.5, 15, 15, 3, fill=doc.vgrad("#F4FCFF", "#BDE8FB"), stroke=P.CAPTION,
                    stroke_width=1)
    return out + place(folder(doc, open_=True), 1.2, 1.4, 0.84)


# The product's mark and name ------------------------------------------------------------

def logo_mark(doc, simple=False):
    """The Trellium mark in a 100 x 100 box: a trellis tile with a fresh leaf."""
    tile = "M22,6 H78 Q94,6 94,22 V78 Q94,94 78,94 H22 Q6,94 6,78 V22 Q6,6 22,6 Z"
    clip = doc.clip(path(tile))
    lattice = ""
    for k in ((-1, 1) if simple else range(-2, 3)):
        off = 50 + k * 40
        lattice += line(off - 60, -10, off + 60, 110, stroke="#FFFFFF", stroke_width=7,
                        stroke_opacity=0.5)
        lattice += line(off + 60, -10, off - 60, 110, stroke="#FFFFFF", stroke_width=7,
                        stroke_opacity=0.5)
    leaf = "M56,66 C52,44 64,26 92,20 C94,46 82,64 56,66 Z"
    return (path(tile, fill=P.SHADOW, fill_opacity=0.22, transform="translate(1.5 3)") +
            path(tile, fill=doc.lgrad((P.BLUE_LIGHT, P.BLUE, P.BLUE_DARK), 0, 0, 0.7, 1)) +
            group(lattice, clip_path=clip) +
            path("M6,22 Q6,6 22,6 H78 Q94,6 94,22 V40 Q50,28 6,48 Z", fill="#FFFFFF",
                 fill_opacity=0.22) +
            path(leaf, fill=P.SHADOW, fill_opacity=0.25, transform="translate(1 2)") +
            path(leaf, fill=doc.lgrad((P.GREEN_LIGHT, P.GREEN, P.GREEN_DARK), 0.2, 0, 0.8, 1),
                 stroke=P.GREEN_DARK, stroke_width=1.5, stroke_linejoin="round") +
            path("M60,62 C68,48 76,36 88,25", fill="none", stroke="#FFFFFF", stroke_opacity=0.7,
                 stroke_width=2, stroke_linecap="round"))


# Monoline letters of the name, cap height 100, stroke centred on the lines.
_LETTERS = {
    "T": (60, "M0,0 H60 M30,0 V100"),
    "r": (34, "M0,38 V100 M0,66 C0,46 14,38 34,38"),
    "e": (60, "M3,70 H58 C58,50 46,38 30,38 C12,38 0,52 0,70 C0,88 13,100 31,100 C43,100 51,95 56,88"),
    "l": (0, "M0,0 V100"),
    "i": (0, "M0,40 V100"),
    "u": (56, "M0,38 V74 C0,92 11,100 27,100 C43,100 56,92 56,74 M56,38 V100"),
    "m": (84, "M0,100 V38 M0,62 C0,46 10,38 22,38 C35,38 42,46 42,60 V100 M42,60 C42,46 50,38 62,38 C75,38 84,46 84,62 V100"),
}


def wordmark(doc, x, y, cap, colour=P.NAVY, weight=13):
    """The product name drawn as monoline letters (no font needed); returns (markup, width)."""
    s = cap / 100.0
    gap = 24
    pos = 0
    d = []
    dots = []
    for ch in "Trellium":
        w, glyph_path = _LETTERS[ch]
        d.append(place(path(glyph_path), pos, 0))
        if ch == "i":
            dots.append(circle(pos, 14, weight * 0.62))
        pos += w + gap
    width = (pos - gap) * s
    body = group("".join(d), fill="none", stroke=colour, stroke_width=weight,
                 stroke_linecap="round", stroke_linejoin="round") + group("".join(dots), fill=colour)
    return place(body, x + weight * s / 2, y + weight * s / 2, s), width + weight * s


def pictogram(doc, kind, n):
    return pictograms.group_picture(doc, n) if kind == "group" else pictograms.tool_picture(doc, n)
