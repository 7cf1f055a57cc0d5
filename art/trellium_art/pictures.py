"""Which drawing each catalogue name gets, and the finished SVG of one picture."""

import re

from . import animation, parts, pictograms
from .backgrounds import background
from .layout import SIZES, body_colour, position, system_kind
from .svg import Doc, place, rect

# Tree and list pictures sit on a white list background; the top-left pixel is that colour, so
# an image list can use it as its mask colour.
LIST_MATTE = "#FFFFFF"

# The wizard's rows show the tools their links open.
WIZARD_TOOLS = {1: 1, 2: 7, 3: 3}


class UnknownPicture(Exception):
    pass


def drawing(doc, window, control, w, h):
    """The picture alone, over nothing; raises UnknownPicture for a name without artwork."""
    if control == "WndImage":
        return background(doc, window)
    m = re.fullmatch(r"Button(\d)([AB])", control)
    if m and window == "TForm1a":
        return parts.card(doc, w, h, m.group(2) == "B", pictograms.group_picture(doc, int(m.group(1))),
                          art_size=106, art_y=8)
    m = re.fullmatch(r"(?:Hide)?Image(\d)([AB])", control)
    if m and window == "TForm1b":
        return parts.card(doc, w, h, m.group(2) == "B", pictograms.tool_picture(doc, int(m.group(1))),
                          art_size=90)
    if m and window == "TForm1c":
        tool = WIZARD_TOOLS[int(m.group(1))]
        return parts.card(doc, w, h, m.group(2) == "B", pictograms.tool_picture(doc, tool),
                          art_size=50)
    m = re.fullmatch(r"(?:Panel\d)?Button(\d)([AB])", control)
    if m:
        return parts.button(doc, w, h, m.group(2) == "B")
    m = re.fullmatch(r"SystemButton(\d)([AB])", control)
    if m:
        return parts.system_button(doc, w, h, system_kind(window, int(m.group(1))),
                                   m.group(2) == "B")
    m = re.fullmatch(r"Check\d+([AaB])", control)
    if m:
        return parts.check(doc, m.group(1) == "B")
    if re.fullmatch(r"Image\d\d", control) and window == "TForm3a":
        return parts.error_mark(doc)
    m = re.fullmatch(r"TreeImage([01])", control)
    if m:
        return parts.tree_folder(doc, m.group(1) == "0")
    m = re.fullmatch(r"BrowseButton\d?([AB])", control)
    if m:
        return parts.browse(doc, m.group(1) == "B")
    m = re.fullmatch(r"AImage(\d\d)", control)
    if m and window == "TForm7c":
        n = int(m.group(1))
        return animation.frame(doc, n if n <= animation.FRAMES else 1, w, h)
    raise UnknownPicture("%s.%s" % (window, control))


def matte(window, control):
    if control.startswith("TreeImage"):
        return LIST_MATTE
    return body_colour(window)


def svg(name, w, h):
    window, control = name.split(".", 1)
    if window not in SIZES:
        raise UnknownPicture(name)
    doc = Doc(w, h)
    art = drawing(doc, window, control, w, h)
    if control == "WndImage":
        return doc.render(art)
    where = position(window, control)
    if where is not None and not control.startswith("TreeImage"):
        under = place(background(doc, window), -where[0], -where[1])
    else:
        under = rect(0, 0, w, h, fill=matte(window, control))
    return doc.render(under + art)


def icon_svg(size):
    """The program's icon at one size: the logo mark over nothing."""
    doc = Doc(size, size)
    return doc.render(place(parts.logo_mark(doc, simple=size < 32), 0, 0, size / 100.0))
