"""The fourteen frames of the cache cleaner's animation (110 x 100).

The frames play 1 to 14 and back, so the motion is a to-and-fro sweep: a broom crossing the floor
with a puff of dust before it and a clean shine behind it.
"""

import math

from . import palette as P
from .pictograms import broom, globe, sparkle
from .svg import circle, ellipse, group, path, place, rect

FRAMES = 14


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def frame(doc, i, w=110, h=100):
    t = _ease((i - 1) / (FRAMES - 1))
    bx = 30 + 52 * t  # bristles' centre on the floor
    lean = -16 + 32 * t
    floor_y = 88
    out = ""
    # The cache being cleaned: a small globe page in the corner.
    out += place(globe(doc), 2, 2, 0.3)
    # Floor.
    out += ellipse(w / 2, floor_y + 2, 50, 5.5,
                   fill=doc.rgrad([(0, P.SHADOW, 0.16), (1, P.SHADOW, 0)]))
    out += path("M8,%d H102" % floor_y, stroke="#C4DCE7", stroke_width=1.2, stroke_linecap="round")
    # Shine on the floor behind the broom (to the left of it after the first pass).
    for k, (sx, sy, r) in enumerate([(14, 78, 4.5), (24, 70, 3.2), (40, 80, 3.8), (52, 68, 2.6),
                                     (66, 77, 3.6), (78, 66, 2.8), (92, 78, 3.4)]):
        if sx < bx - 14:
            twinkle = 0.65 + 0.35 * math.sin(i * 1.7 + k * 2.1)
            out += sparkle(sx, sy, r * twinkle, P.CAPTION, 0.85)
    # Dust before the broom, pushed along; it gets thinner as the sweep ends.
    rng = [((k * 37) % 17) / 17.0 for k in range(1, 40)]
    dust = ""
    amount = 1.0 - 0.55 * t
    for k in range(12):
        dx = 9 + rng[k] * 14 + (i % 3) * 0.7
        dy = rng[k + 12] * 9
        r = 1.0 + rng[k + 24] * 1.6
        x = bx + dx
        if x < w - 3:
            dust += circle(x, floor_y - 1.5 - dy, r * amount + 0.4, fill="#9C8F82",
                           fill_opacity=0.55 + 0.3 * rng[k])
    puff = ""
    for k in range(3):
        px = bx + 14 + k * 6 + (i % 2) * 1.5
        py = floor_y - 7 - k * 4 - (i % 4)
        if px < w - 2:
            puff += circle(px, py, (5 + k * 1.6) * amount, fill="#CFC6BC", fill_opacity=0.55)
    out += group(puff, filter=doc.blur(1.6)) + dust
    # The broom, leaning with its swing.
    s = 1.38
    out += place(broom(doc), bx, floor_y - 9.5 * s, s, rotate=lean, origin=(0, 9))
    return out
