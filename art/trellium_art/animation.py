"""The fourteen frames of the cache cleaner's animation (110 x 100).

The frames play 1 to 14 and back, so the motion is a to-and-fro sweep: a broom crossing the floor
with a puff of dust before it and a clean shine behind it, under the globe of the web cache.
"""

import math

from . import palette as P
from .pictograms import broom, globe, sparkle
from .svg import circle, ellipse, group, path, place

FRAMES = 14
FLOOR_Y = 90


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def frame(doc, i, w=110, h=100):
    t = _ease((i - 1) / (FRAMES - 1))
    bx = 26 + 50 * t  # the bristles' centre on the floor
    lean = -12 + 24 * t
    out = place(globe(doc), 80, 1, 0.27)
    out += ellipse(w / 2, FLOOR_Y + 3, 52, 5.5,
                   fill=doc.rgrad([(0, P.SHADOW, 0.14), (1, P.SHADOW, 0)]))
    out += path("M6,%d H104" % FLOOR_Y, stroke="#C4DCE7", stroke_width=1.2, stroke_linecap="round")
    # Clean shine where the broom has passed.
    for k, (sx, sy, r) in enumerate([(8, 80, 6.2), (19, 68, 4.6), (31, 82, 5.2), (43, 69, 4.2),
                                     (55, 80, 5.8), (67, 70, 4.2), (79, 81, 5.0)]):
        if sx < bx - 13:
            twinkle = 0.7 + 0.3 * math.sin(i * 1.9 + k * 2.3)
            out += sparkle(sx, sy, r * twinkle, P.CAPTION, 0.9)
            out += sparkle(sx, sy, r * twinkle * 0.45, "#FFFFFF", 0.9)
    # Dust pushed before the bristles, thinning out as the sweep goes on.
    amount = 1.0 - 0.5 * t
    puff = ""
    for k in range(3):
        px = bx + 15 + k * 6.5 + (i % 2) * 1.2
        py = FLOOR_Y - 6 - k * 3.5 - (i % 3) * 0.8
        if px < w - 4:
            puff += circle(px, py, (4.5 + k * 1.4) * amount, fill="#D5CABD", fill_opacity=0.75)
    out += group(puff, filter=doc.blur(0.9))
    for k in range(9):
        u = ((k * 7 + i * 3) % 11) / 11.0
        v = ((k * 5 + 3) % 9) / 9.0
        x = bx + 11 + u * 18
        y = FLOOR_Y - 1.8 - v * 6
        if x < w - 3:
            out += circle(x, y, (1.1 + v * 1.3) * amount + 0.3, fill="#8A7B6C", fill_opacity=0.8)
    s = 1.12
    out += place(broom(doc), bx, FLOOR_Y - 9.5 * s, s, rotate=lean, origin=(0, 9))
    return out
