"""Pictograms of the tool groups and tools, each drawn in a 100 x 100 box.

One style throughout: light from the top left, soft vertical gradients, a darker edge of the
object's own colour, a soft ground shadow, and a round badge at the lower right for the action.
"""

import math

from . import palette as P
from .svg import circle, ellipse, gear_path, group, line, path, place, poly, rect


def ground(doc, cx=50, cy=91, rx=36, ry=5.5, strength=0.28):
    fill = doc.rgrad([(0, P.SHADOW, strength), (1, P.SHADOW, 0)])
    return ellipse(cx, cy, rx, ry, fill=fill)


def gloss(doc, x, y, w, h, r=0, strength=0.45):
    """A soft highlight over the top half of a shape."""
    fill = doc.vgrad((0, "#FFFFFF", strength), (1, "#FFFFFF", 0))
    return rect(x, y, w, h, r, fill=fill)


# Badges (drawn around 0,0, radius about 16) --------------------------------------------------

def badge_disc(doc, light, dark, edge):
    return (ellipse(0.8, 2.2, 16.5, 16.5, fill=P.SHADOW, fill_opacity=0.22) +
            circle(0, 0, 16.5, fill="#FFFFFF") +
            circle(0, 0, 14, fill=doc.lgrad((light, dark), 0.2, 0, 0.7, 1), stroke=edge,
                   stroke_width=1) +
            path("M-11,-4 A12,12 0 0 1 11,-4 Q0,-8 -11,-4 Z", fill="#FFFFFF", fill_opacity=0.35))


def badge_info(doc):
    return (badge_disc(doc, P.BLUE_LIGHT, P.BLUE_DARK, P.BLUE_DARK) +
            circle(0, -6.5, 2.6, fill="#FFFFFF") + rect(-2.3, -2.2, 4.6, 11, 1.4, fill="#FFFFFF"))


def badge_check(doc):
    return (badge_disc(doc, P.GREEN_LIGHT, P.GREEN_DARK, P.GREEN_DARK) +
            path("M-7,0.5 L-2.2,5.3 L7.2,-5", fill="none", stroke="#FFFFFF", stroke_width=4,
                 stroke_linecap="round", stroke_linejoin="round"))


def badge_power(doc):
    return (badge_disc(doc, P.GREEN_LIGHT, P.GREEN_DARK, P.GREEN_DARK) +
            path("M-5.2,-5.8 A8,8 0 1 0 5.2,-5.8", fill="none", stroke="#FFFFFF", stroke_width=3,
                 stroke_linecap="round") +
            line(0, -9, 0, -1, stroke="#FFFFFF", stroke_width=3, stroke_linecap="round"))


def badge_restore(doc):
    return (badge_disc(doc, P.GREEN_LIGHT, P.GREEN_DARK, P.GREEN_DARK) +
            path("M7.5,2.5 A8,8 0 1 1 4.6,-6.2", fill="none", stroke="#FFFFFF", stroke_width=3,
                 stroke_linecap="round") + poly([(1.2, -10.6), (9.6, -9.2), (5.2, -2.4)],
                                                fill="#FFFFFF", stroke="#FFFFFF",
                                                stroke_width=1, stroke_linejoin="round"))


def gear(doc, cx=0, cy=0, r=15, teeth=9):
    d = gear_path(cx, cy, r, r * 0.74, teeth, hole=r * 0.3, phase=-math.pi / 2)
    return (path(d, fill=P.SHADOW, fill_opacity=0.22, fill_rule="evenodd",
                 transform="translate(0.8 2)") +
            path(d, fill=doc.lgrad((P.ORANGE_LIGHT, P.ORANGE_DARK), 0.2, 0, 0.7, 1),
                 stroke=P.ORANGE_DARK, stroke_width=1.2, stroke_linejoin="round",
                 fill_rule="evenodd") +
            circle(cx, cy, r * 0.52, fill="none", stroke="#FFFFFF", stroke_opacity=0.45,
                   stroke_width=1.5))


def gauge(doc):
    segs = [(P.GREEN, 180, 240), (P.ORANGE, 240, 300), (P.RED, 300, 360)]
    out = badge_disc(doc, "#FFFFFF", P.PAPER_SHADE, P.STEEL_DARK)
    for colour, a0, a1 in segs:
        x0, y0 = 10 * math.cos(math.radians(a0)), 10 * math.sin(math.radians(a0))
        x1, y1 = 10 * math.cos(math.radians(a1)), 10 * math.sin(math.radians(a1))
        out += path("M%.2f,%.2f A10,10 0 0 1 %.2f,%.2f" % (x0, y0 + 3, x1, y1 + 3), fill="none",
                    stroke=colour, stroke_width=3.5)
    out += line(0, 3, 6, -4.5, stroke=P.GRAPHITE, stroke_width=2.4, stroke_linecap="round")
    out += circle(0, 3, 2.8, fill=P.GRAPHITE)
    return out


def wrench(doc):
    """A wrench lying along +x around the origin, head on the right."""
    # One outline: handle, round head and the jaw cut into it.
    head = ("M-18,-4 H21 A10.5,10.5 0 0 1 38.6,-5 L31,-3.2 V3.2 L38.6,5 A10.5,10.5 0 0 1 21,4"
            " H-18 A4,4 0 0 1 -18,-4 Z")
    return (path(head, fill=P.SHADOW, fill_opacity=0.25, transform="translate(1 2.5)") +
            path(head, fill=doc.vgrad(P.STEEL_LIGHT, P.STEEL, P.STEEL_DARK),
                 stroke=P.GRAPHITE, stroke_width=1.3, stroke_linejoin="round") +
            line(-15, -1.2, 18, -1.2, stroke="#FFFFFF", stroke_opacity=0.8, stroke_width=1.2,
                 stroke_linecap="round"))


def sparkle(cx, cy, r, colour="#FFFFFF", opacity=1.0):
    k = r * 0.22
    d = ("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" %
         tuple(round(v, 2) for v in (cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx,
                                     cy + r, cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx,
                                     cy - r)))
    return path(d, fill=colour, fill_opacity=opacity)


def broom(doc):
    """A broom standing along -y, bristles at the origin."""
    handle = rect(-2.4, -46, 4.8, 36, 2.4, fill=doc.hgrad(P.WOOD_LIGHT, P.WOOD, P.WOOD_DARK),
                  stroke=P.WOOD_DARK, stroke_width=0.8)
    band = rect(-7, -12, 14, 5, 1.5, fill=doc.vgrad(P.BLUE_LIGHT, P.BLUE_DARK), stroke=P.BLUE_DARK,
                stroke_width=0.8)
    bristles = path("M-7,-7.5 H7 L14,10 Q0,13 -14,10 Z",
                    fill=doc.vgrad(P.ORANGE_LIGHT, P.ORANGE), stroke=P.ORANGE_DARK,
                    stroke_width=1, stroke_linejoin="round")
    strands = "".join(
        line(x * 0.5, -6, x, 9.5, stroke=P.ORANGE_DARK, stroke_opacity=0.55, stroke_width=0.8)
        for x in (-9, -4.5, 0, 4.5, 9))
    return handle + bristles + strands + band


# Objects ------------------------------------------------------------------------------------

def monitor(doc):
    screen = doc.lgrad((P.BLUE_LIGHT, P.BLUE, P.BLUE_DARK), 0, 0, 0.6, 1)
    return (ground(doc, rx=30) +
            rect(30, 79, 40, 8, 4, fill=doc.vgrad(P.STEEL_LIGHT, P.STEEL_DARK)) +
            poly([(43, 66), (57, 66), (59, 81), (41, 81)], fill=doc.vgrad(P.STEEL, P.STEEL_DARK)) +
            rect(8, 13, 84, 57, 7, fill=doc.vgrad(P.GRAPHITE, P.GRAPHITE_DARK),
                 stroke=P.GRAPHITE_DARK, stroke_width=1) +
            rect(9, 14, 82, 3, 1.5, fill="#FFFFFF", fill_opacity=0.16) +
            rect(13.5, 18.5, 73, 45, 2.5, fill=screen) +
            poly([(13.5, 18.5), (62, 18.5), (38, 63.5), (13.5, 63.5)],
                 fill=doc.vgrad((0, "#FFFFFF", 0.32), (1, "#FFFFFF", 0.04))) +
            rect(21, 27, 30, 4, 2, fill="#FFFFFF", fill_opacity=0.85) +
            rect(21, 35, 22, 4, 2, fill="#FFFFFF", fill_opacity=0.6) +
            rect(21, 43, 26, 4, 2, fill="#FFFFFF", fill_opacity=0.6) +
            rect(21, 51, 16, 4, 2, fill="#FFFFFF", fill_opacity=0.6))


def cube(doc, cx, top, a, light, mid, dark):
    dx = a * 0.866
    top_face = [(cx, top), (cx + dx, top + a / 2), (cx, top + a), (cx - dx, top + a / 2)]
    left = [(cx - dx, top + a / 2), (cx, top + a), (cx, top + 2 * a), (cx - dx, top + 1.5 * a)]
    right = [(cx, top + a), (cx + dx, top + a / 2), (cx + dx, top + 1.5 * a), (cx, top + 2 * a)]
    edge = dict(stroke="#0C2F52", stroke_opacity=0.45, stroke_width=1, stroke_linejoin="round")
    return (poly(left, fill=doc.vgrad(mid, dark), **edge) +
            poly(right, fill=doc.vgrad(dark, "#0B3A66"), **edge) +
            poly(top_face, fill=doc.lgrad(("#FFFFFF", light), 0, 0, 0.3, 1), **edge) +
            line(cx, top + a, cx, top + 2 * a, stroke="#FFFFFF", stroke_opacity=0.35,
                 stroke_width=1))


def registry(doc):
    a = 21
    return (ground(doc, rx=38) +
            cube(doc, 31, 43, a, "#BDEBFF", P.BLUE, "#0A62B0") +
            cube(doc, 69, 43, a, "#D7F5C0", "#55BE46", "#23832A") +
            cube(doc, 50, 21.5, a, "#D5F3FF", "#2FB7F5", "#0E78C8"))


def drive(doc):
    return (ground(doc, cy=84, rx=40) +
            path("M20,30 H80 Q83,30 84.5,33 L91,47 H9 L15.5,33 Q17,30 20,30 Z",
                 fill=doc.vgrad("#FFFFFF", P.STEEL), stroke=P.STEEL_DARK, stroke_width=1) +
            path("M26,34 H74 L78,43 H22 Z", fill=doc.vgrad(P.PAPER_SHADE, "#CBD8E1")) +
            ellipse(50, 38.5, 14, 3, fill="none", stroke=P.STEEL_DARK, stroke_opacity=0.6,
                    stroke_width=1) +
            path("M9,47 H91 V72 Q91,77 86,77 H14 Q9,77 9,72 Z",
                 fill=doc.vgrad(P.STEEL, "#98A9B6", P.STEEL_DARK), stroke=P.GRAPHITE,
                 stroke_width=1.2, stroke_opacity=0.7) +
            rect(10, 48, 80, 2, fill="#FFFFFF", fill_opacity=0.7) +
            "".join(rect(17 + i * 6, 56, 3, 14, 1.5, fill=P.GRAPHITE, fill_opacity=0.55)
                    for i in range(6)) +
            circle(79, 62, 6, fill=P.GREEN_LIGHT, fill_opacity=0.35) +
            circle(79, 62, 3.4, fill=doc.rgrad(["#EFFFE0", P.GREEN_LIGHT, P.GREEN_DARK]),
                   stroke=P.GREEN_DARK, stroke_width=0.8))


def ram(doc, small=False):
    contacts = "".join(
        rect(13.5 + i * 4.6, 61, 2.8, 8, 0.8, fill=doc.vgrad("#FFE9A3", "#D9A21E"))
        for i in range(16) if i != 8)
    chips = "".join(
        rect(14 + i * 19, 35, 15, 18, 1.5, fill=doc.vgrad("#4A5561", P.GRAPHITE_DARK)) +
        rect(15 + i * 19, 36, 13, 2, 1, fill="#FFFFFF", fill_opacity=0.18)
        for i in range(4))
    return (ground(doc, cy=80, rx=42, ry=5) +
            path("M9,29 H91 Q93,29 93,31 V70 H9 Q7,70 7,68 V31 Q7,29 9,29 Z",
                 fill=doc.vgrad("#4CC16A", "#2C9A45", "#1E7A35"), stroke="#17602A",
                 stroke_width=1) +
            rect(8, 30, 84, 2, fill="#FFFFFF", fill_opacity=0.25) +
            "".join(line(12, 56 + j * 2, 88, 56 + j * 2, stroke="#B8F0C6", stroke_opacity=0.35,
                         stroke_width=0.6) for j in range(2)) +
            chips + contacts +
            rect(49, 63, 3, 8, fill="none"))


def app_window(doc, body=""):
    title = doc.vgrad(P.BLUE_LIGHT, P.BLUE, P.BLUE_DARK)
    return (ground(doc, cy=88, rx=40) +
            rect(9, 14, 82, 70, 6, fill=doc.vgrad("#FFFFFF", "#EAF3F8"), stroke=P.INK_SOFT,
                 stroke_width=1.4) +
            path("M9,28 V20 Q9,14 15,14 H85 Q91,14 91,20 V28 Z", fill=title, stroke=P.INK_SOFT,
                 stroke_width=1.4) +
            rect(11, 15.5, 78, 5, 2.5, fill="#FFFFFF", fill_opacity=0.28) +
            rect(70, 18, 7, 6, 1.2, fill="#FFFFFF", fill_opacity=0.85) +
            rect(79, 18, 7, 6, 1.2, fill="#FFFFFF", fill_opacity=0.85) +
            body)


def window_tweaks(doc):
    rows = (rect(17, 36, 36, 5, 2.5, fill=P.STEEL) + rect(17, 46, 28, 5, 2.5, fill=P.STEEL) +
            rect(17, 56, 32, 5, 2.5, fill=P.STEEL) + rect(17, 66, 22, 5, 2.5, fill=P.STEEL))
    return app_window(doc, rows)


def globe(doc):
    sphere = doc.rgrad(["#A8E6FF", P.BLUE, "#0A4D94"], cx=0.38, cy=0.32, r=0.72, fx=0.32, fy=0.25)
    grid = dict(fill="none", stroke="#FFFFFF", stroke_opacity=0.55, stroke_width=1.3)
    land = doc.vgrad("#9FE07A", "#3FA339")
    clip = doc.clip(circle(50, 48, 36))
    continents = group(
        path("M30,22 Q42,16 48,24 Q52,32 44,36 Q40,44 30,42 Q22,40 20,33 Q22,26 30,22 Z", fill=land) +
        path("M52,46 Q64,42 70,50 Q74,60 66,70 Q60,80 54,74 Q52,64 48,58 Q46,50 52,46 Z", fill=land) +
        path("M66,24 Q76,24 80,32 Q78,38 70,36 Q64,32 66,24 Z", fill=land),
        clip_path=clip, fill_opacity=0.9)
    return (ground(doc, cy=91, rx=30) +
            circle(50, 48, 36, fill=sphere, stroke="#0A4D94", stroke_width=1.2) +
            continents +
            group(ellipse(50, 48, 15, 36, **grid) + line(50, 12, 50, 84, **grid) +
                  line(14, 48, 86, 48, **grid) +
                  path("M19,31 Q50,38 81,31 M19,65 Q50,58 81,65", **grid), clip_path=clip) +
            ellipse(42, 27, 20, 10, fill=doc.vgrad((0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0))))


def envelope(doc):
    return (ground(doc, cy=85, rx=40) +
            rect(9, 24, 82, 54, 5, fill=doc.vgrad("#FFFFFF", "#E1EBF1"), stroke=P.INK_SOFT,
                 stroke_width=1.4) +
            path("M11,74 L40,50 M89,74 L60,50", stroke="#9DB8CA", stroke_width=1.6, fill="none",
                 stroke_linecap="round") +
            path("M11,27 L50,56 L89,27", fill=doc.vgrad("#F7FBFD", "#D5E4EC"), stroke=P.BLUE_DARK,
                 stroke_width=2.2, stroke_linejoin="round") +
            path("M12,25.5 H88", stroke="#FFFFFF", stroke_width=1.2))


def shield(doc):
    outline = "M50,9 C62,16 74,19 86,19 C86,52 73,75 50,90 C27,75 14,52 14,19 C26,19 38,16 50,9 Z"
    right = "M50,9 C62,16 74,19 86,19 C86,52 73,75 50,90 Z"
    inner = "M50,16 C60,21.5 70,24.5 80,25 C79.5,51 69,70 50,82.5 C31,70 20.5,51 20,25 C30,24.5 40,21.5 50,16 Z"
    return (ground(doc, cy=91, rx=28) +
            path(outline, fill=doc.lgrad((P.BLUE_LIGHT, P.BLUE, P.BLUE_DARK), 0, 0, 0.4, 1),
                 stroke="#0A4A8A", stroke_width=1.4, stroke_linejoin="round") +
            path(right, fill="#06325E", fill_opacity=0.18) +
            path(inner, fill="none", stroke="#FFFFFF", stroke_opacity=0.55, stroke_width=1.6) +
            path("M34,49 L46,61 L68,37", fill="none", stroke=P.SHADOW, stroke_opacity=0.25,
                 stroke_width=9, stroke_linecap="round", stroke_linejoin="round",
                 transform="translate(0.8 2)") +
            path("M34,49 L46,61 L68,37", fill="none", stroke="#FFFFFF", stroke_width=9,
                 stroke_linecap="round", stroke_linejoin="round"))


def trash(doc):
    body = "M23,38 H77 L72,86 Q71.5,90 67,90 H33 Q28.5,90 28,86 Z"
    page = (rect(0, 0, 28, 34, 2, fill=doc.vgrad("#FFFFFF", P.PAPER_SHADE), stroke="#8FA8B8",
                 stroke_width=1) +
            "".join(rect(5, 7 + i * 6, 18 - (i % 2) * 6, 2.4, 1.2, fill="#B9CCD8")
                    for i in range(4)))
    return (ground(doc, cy=91, rx=30) +
            place(page, 30, 14, rotate=-14) + place(page, 46, 10, rotate=12) +
            path(body, fill=doc.hgrad(P.STEEL_LIGHT, P.STEEL, "#9FB0BD"), stroke=P.STEEL_DARK,
                 stroke_width=1.3, stroke_linejoin="round") +
            rect(22, 36, 56, 6, 3, fill=doc.vgrad(P.STEEL_LIGHT, P.STEEL_DARK), stroke=P.STEEL_DARK,
                 stroke_width=1.2) +
            "".join(line(x, 48, x + (x - 50) * 0.08, 82, stroke=P.STEEL_DARK, stroke_width=2.4,
                         stroke_linecap="round", stroke_opacity=0.6) for x in (37, 50, 63)) +
            place(rect(0, 0, 60, 8, 3, fill=doc.vgrad(P.STEEL_LIGHT, P.STEEL_DARK),
                       stroke=P.STEEL_DARK, stroke_width=1.2) +
                  rect(21, -5, 18, 6, 2, fill="none", stroke=P.STEEL_DARK, stroke_width=2.4),
                  6, 30, rotate=-38, origin=(0, 8)))


def document(doc):
    return (rect(22, 8, 50, 66, 3, fill=P.SHADOW, fill_opacity=0.18, transform="translate(1.5 2.5)") +
            path("M25,8 H58 L72,22 V71 Q72,74 69,74 H25 Q22,74 22,71 V11 Q22,8 25,8 Z",
                 fill=doc.vgrad("#FFFFFF", "#E6EEF3"), stroke="#7F9CB0", stroke_width=1.3) +
            path("M58,8 V19 Q58,22 61,22 H72 Z", fill=doc.lgrad(("#FFFFFF", "#C6D6E1"), 0, 0, 1, 1),
                 stroke="#7F9CB0", stroke_width=1.2, stroke_linejoin="round") +
            "".join(rect(29, 30 + i * 8, 36 - (i % 3) * 8, 3, 1.5, fill="#A9C1D1")
                    for i in range(5)))


def process_list(doc):
    colours = [P.GREEN, P.ORANGE, P.BLUE, P.RED]
    lengths = [34, 22, 28, 14]
    rows = ""
    for i, (c, n) in enumerate(zip(colours, lengths)):
        y = 34 + i * 12
        rows += rect(16, y, 8, 8, 2, fill=c, fill_opacity=0.9)
        rows += rect(28, y + 1.5, 56, 5, 2.5, fill=P.PAPER_SHADE)
        rows += rect(28, y + 1.5, n + 10, 5, 2.5, fill=c, fill_opacity=0.75)
    return app_window(doc, rows)


def sliders(doc):
    body = ""
    knobs = [(52, P.BLUE), (34, P.ORANGE), (66, P.GREEN)]
    for i, (x, c) in enumerate(knobs):
        y = 40 + i * 14
        body += rect(18, y - 1.8, 64, 3.6, 1.8, fill="#C9D7E0")
        body += rect(18, y - 1.8, x - 18, 3.6, 1.8, fill=c, fill_opacity=0.55)
        body += circle(x, y + 0.8, 5.4, fill=P.SHADOW, fill_opacity=0.2)
        body += circle(x, y, 5.2, fill=doc.vgrad("#FFFFFF", P.STEEL), stroke=c, stroke_width=2)
    return app_window(doc, body)


def package(doc):
    box = doc.vgrad(P.WOOD_LIGHT, P.WOOD)
    side = doc.vgrad(P.WOOD, P.WOOD_DARK)
    edge = dict(stroke=P.WOOD_DARK, stroke_width=1.2, stroke_linejoin="round")
    return (ground(doc, cy=90, rx=38) +
            poly([(14, 40), (50, 52), (50, 88), (14, 74)], fill=box, **edge) +
            poly([(50, 52), (86, 40), (86, 74), (50, 88)], fill=side, **edge) +
            poly([(14, 40), (50, 28), (86, 40), (50, 52)], fill="#6E4A22", **edge) +
            poly([(14, 40), (50, 52), (38, 64), (2, 51)], fill=doc.vgrad("#F3D6AE", P.WOOD_LIGHT),
                 **edge) +
            poly([(86, 40), (50, 52), (62, 64), (98, 51)], fill=doc.vgrad(P.WOOD_LIGHT, P.WOOD),
                 **edge) +
            poly([(26, 50), (36, 53.5), (36, 60), (26, 56.5)], fill="#FFFFFF", fill_opacity=0.0))


# The tool groups and tools, with their badges ------------------------------------------------

def with_badge(doc, base, badge, x=74, y=70, scale=1.0):
    return base + place(badge, x, y, scale)


def group_picture(doc, n):
    """Pictogram of tool group n (1 to 8) of the main window."""
    if n == 1:
        return with_badge(doc, monitor(doc), badge_info(doc), 76, 68)
    if n == 2:
        return registry(doc)
    if n == 3:
        return drive(doc)
    if n == 4:
        return ram(doc)
    if n == 5:
        return with_badge(doc, window_tweaks(doc), gear(doc, r=17), 74, 70)
    if n == 6:
        return with_badge(doc, globe(doc), gear(doc, r=17), 76, 72)
    if n == 7:
        return with_badge(doc, envelope(doc), gear(doc, r=17), 76, 72)
    if n == 8:
        return shield(doc)
    raise ValueError(n)


def tool_picture(doc, n):
    """Pictogram of tool n (1 to 8) of the action chooser."""
    if n == 1:  # fix registry problems
        return (place(registry(doc), 0, -4, 0.9) +
                place(wrench(doc), 66, 74, 0.95, rotate=-40))
    if n == 2:  # clean registry
        return (place(registry(doc), -2, -4, 0.9) + place(broom(doc), 76, 80, 0.95, rotate=28) +
                sparkle(22, 16, 7, P.ORANGE_LIGHT) + sparkle(88, 30, 5, P.ORANGE_LIGHT) +
                sparkle(12, 34, 4, P.CAPTION))
    if n == 3:  # remove temporary files
        return trash(doc)
    if n == 4:  # unerase deleted files
        return (ground(doc, cy=90, rx=30) + place(document(doc), 4, 6) +
                place(badge_restore(doc), 70, 70, 1.15))
    if n == 5:  # processes
        return process_list(doc)
    if n == 6:  # memory management
        return place(ram(doc), 0, -6) + place(gauge(doc), 72, 72, 1.1)
    if n == 7:  # startup and uninstall
        return place(package(doc), -4, -6, 0.95) + place(badge_power(doc), 74, 72, 1.1)
    if n == 8:  # OS management
        return sliders(doc)
    raise ValueError(n)
