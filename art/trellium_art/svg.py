"""A small SVG document builder: one document per picture, with shared definitions by name."""

import math


def num(v):
    """Shortest exact text for a coordinate, so output is byte-stable."""
    if isinstance(v, int):
        return str(v)
    r = round(v, 3)
    if r == int(r):
        return str(int(r))
    return ("%.3f" % r).rstrip("0")


def pts(points):
    return " ".join(num(x) + "," + num(y) for x, y in points)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, num(value) if isinstance(value, (int, float)) else value))
    return " ".join(out)


def el(tag, body=None, **kw):
    a = attrs(**kw)
    head = "<%s%s" % (tag, " " + a if a else "")
    if body is None:
        return head + "/>"
    return head + ">" + body + "</%s>" % tag


class Doc:
    """Collects definitions (gradients, filters, clips) so each is written once per document."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = {}
        self.counter = 0

    def _define(self, key, make):
        if key not in self.defs:
            ident = "d%d" % len(self.defs)
            self.defs[key] = (ident, make(ident))
        return "url(#%s)" % self.defs[key][0]

    def vgrad(self, *stops, y1=0, y2=1):
        """Vertical gradient over the shape's box; stops are colours or (offset, colour[, opacity])."""
        return self.lgrad(stops, 0, y1, 0, y2)

    def hgrad(self, *stops, x1=0, x2=1):
        return self.lgrad(stops, x1, 0, x2, 0)

    def lgrad(self, stops, x1, y1, x2, y2, units=None):
        stops = _norm_stops(stops)
        key = ("lin", stops, x1, y1, x2, y2, units)

        def make(ident):
            body = "".join(_stop(s) for s in stops)
            return el("linearGradient", body, id=ident, x1=x1, y1=y1, x2=x2, y2=y2,
                      gradientUnits=units)

        return self._define(key, make)

    def rgrad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        stops = _norm_stops(stops)
        key = ("rad", stops, cx, cy, r, fx, fy, units)

        def make(ident):
            body = "".join(_stop(s) for s in stops)
            return el("radialGradient", body, id=ident, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                      gradientUnits=units)

        return self._define(key, make)

    def blur(self, deviation):
        key = ("blur", deviation)

        def make(ident):
            return el("filter", el("feGaussianBlur", stdDeviation=deviation), id=ident,
                      x="-50%", y="-50%", width="200%", height="200%")

        return self._define(key, make)

    def clip(self, shape_markup):
        key = ("clip", shape_markup)
        return self._define(key, lambda ident: el("clipPath", shape_markup, id=ident))

    def render(self, body):
        defs = "".join(v[1] for v in self.defs.values())
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">%s%s</svg>\n' %
                (self.width, self.height, self.width, self.height,
                 el("defs", defs) if defs else "", body))


def _norm_stops(stops):
    n = len(stops)
    out = []
    for i, s in enumerate(stops):
        if isinstance(s, str):
            s = (i / (n - 1) if n > 1 else 0, s)
        if len(s) == 2:
            s = (s[0], s[1], 1)
        out.append((float(s[0]), s[1], float(s[2])))
    return tuple(out)


def _stop(s):
    return el("stop", offset=s[0], stop_color=s[1], stop_opacity=(None if s[2] == 1 else s[2]))


# Shape helpers -------------------------------------------------------------------------------

def rect(x, y, w, h, r=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=(r or None), ry=(r or None), **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def poly(points, **kw):
    return el("polygon", points=pts(points), **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def group(body, **kw):
    return el("g", body, **kw)


def place(body, x, y, scale=1.0, rotate=None, origin=None):
    """Moves a drawing made in its own units to x, y, scaled."""
    t = "translate(%s %s)" % (num(x), num(y))
    if scale != 1.0:
        t += " scale(%s)" % num(scale)
    if rotate is not None:
        ox, oy = origin or (0, 0)
        t += " rotate(%s %s %s)" % (num(rotate), num(ox), num(oy))
    return el("g", body, transform=t)


def gear_path(cx, cy, r_out, r_in, teeth, hole=None, phase=0.0):
    """A gear outline: teeth with flat tops, a round hole when hole is given (even-odd fill)."""
    d = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = phase + i * step
        corners = [(a - step * 0.30, r_in), (a - step * 0.17, r_out), (a + step * 0.17, r_out),
                   (a + step * 0.30, r_in)]
        for j, (ang, rad) in enumerate(corners):
            x = cx + rad * math.cos(ang)
            y = cy + rad * math.sin(ang)
            d.append(("M" if i == 0 and j == 0 else "L") + num(x) + "," + num(y))
        # valley arc to the next tooth
        a2 = a + step * 0.70
        x = cx + r_in * math.cos(a2)
        y = cy + r_in * math.sin(a2)
        d.append("A%s,%s 0 0 1 %s,%s" % (num(r_in), num(r_in), num(x), num(y)))
    d.append("Z")
    if hole:
        d.append("M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z" %
                 (num(cx - hole), num(cy), num(hole), num(hole), num(2 * hole), num(hole),
                  num(hole), num(-2 * hole)))
    return "".join(d)
