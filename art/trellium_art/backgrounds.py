"""Window backgrounds: a light title strip with an accent line, a light body, a button bar where
the window fixes its buttons, a fine frame, and the window's emblem where it has room for one."""

from . import palette as P
from . import parts
from . import pictograms
from .layout import EMBLEMS, FOOTER_TOP, HEADER_HEIGHT, RULES, SIZES, body_colour
from .svg import group, path, place, rect


def background(doc, window):
    w, h = SIZES[window]
    hh = HEADER_HEIGHT
    out = rect(0, 0, w, h, fill=body_colour(window))
    # Title strip.
    out += rect(0, 0, w, hh, fill=doc.vgrad(P.HEADER_TOP, P.HEADER_BOTTOM))
    out += rect(0, hh, w, 2, fill=doc.hgrad((0, P.CAPTION, 1), (0.55, P.CAPTION, 0.55),
                                            (1, P.CAPTION, 0.08)))
    out += rect(0, hh + 2, w, 1, fill="#FFFFFF", fill_opacity=0.9)
    # Soft light under the strip.
    out += rect(0, hh + 3, w, 14, fill=doc.vgrad((0, P.SHADOW, 0.05), (1, P.SHADOW, 0)))
    if window in FOOTER_TOP:
        ft = FOOTER_TOP[window]
        out += rect(0, ft, w, h - ft, fill=doc.vgrad("#E6F1F5", P.FOOTER))
        out += rect(0, ft, w, 1, fill="#CFE1EA")
        out += rect(0, ft + 1, w, 1, fill="#FFFFFF", fill_opacity=0.85)
    for x1, x2, y in RULES.get(window, []):
        out += rect(x1, y, x2 - x1, 1, fill="#C3D9E4")
        out += rect(x1, y + 1, x2 - x1, 1, fill="#FFFFFF")
    if window in EMBLEMS:
        kind, n, x, y, size = EMBLEMS[window]
        out += place(parts.pictogram(doc, kind, n), x, y, size / 100.0)
    if window == "TForm1a":
        out += _main_window(doc, w, h)
    if window == "TForm9a":
        out += place(parts.logo_mark(doc), 138, 104, 0.64)
    # Frame.
    out += rect(0.5, 0.5, w - 1, h - 1, fill="none", stroke=P.FRAME, stroke_width=1)
    out += rect(1.5, hh + 3.5, w - 3, h - hh - 5, fill="none", stroke="#FFFFFF",
                stroke_opacity=0.5, stroke_width=1)
    return out


def _main_window(doc, w, h):
    out = place(parts.logo_mark(doc), 8, 5, 0.2)
    mark, _ = parts.wordmark(doc, 34, 9, 12, colour=P.NAVY, weight=14)
    out += mark
    # Banner: the product's mark and name at the left, room for the hint line at the right.
    out += rect(12, 66, w - 24, 98, 12, fill=P.SHADOW, fill_opacity=0.06,
                transform="translate(0 1.5)")
    out += rect(12, 66, w - 24, 98, 12, fill=doc.vgrad("#FFFFFF", "#F3FAFD", "#E1F2FA"),
                stroke="#CDE2EC", stroke_width=1)
    # A trellis fading in at the banner's right end.
    fade = doc.hgrad((0, P.CAPTION, 0), (1, P.CAPTION, 0.12))
    clip = doc.clip(rect(12, 66, w - 24, 98, 12))
    lattice = ""
    for k in range(12):
        x0 = 470 + k * 24
        lattice += path("M%d,60 L%d,170 M%d,60 L%d,170" % (x0, x0 - 110, x0 - 110, x0))
    out += group(lattice, stroke=fade, stroke_width=5, fill="none", clip_path=clip)
    out += place(parts.logo_mark(doc), 26, 82, 0.66)
    name, _ = parts.wordmark(doc, 104, 100, 26, colour=P.NAVY, weight=12)
    out += name
    out += rect(236, 80, 1, 70, fill="#CDE2EC") + rect(237, 80, 1, 70, fill="#FFFFFF")
    return out
