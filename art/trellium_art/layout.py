"""Where pictures sit in their windows, and what each window's background carries.

Pictures whose place is known are drawn over their own piece of the window's background, so
their rounded corners melt into it; the others are drawn over the plain body colour.
"""

from . import palette as P

HEADER_HEIGHT = 30  # title strip: the navy title sits at about 10,7

# Window class -> client width, height.
SIZES = {
    "TForm1a": (650, 536), "TForm1b": (300, 260), "TForm1c": (400, 500), "TForm2": (540, 300),
    "TForm3a": (450, 480), "TForm3b": (340, 270), "TForm3c": (340, 200), "TForm3d": (540, 510),
    "TForm4a": (380, 340), "TForm4b": (700, 570), "TForm5a": (450, 450), "TForm5b": (380, 340),
    "TForm6a": (540, 510), "TForm6b": (350, 366), "TForm6c": (340, 200), "TForm7a": (350, 366),
    "TForm7b": (350, 366), "TForm7c": (340, 240), "TForm8a": (380, 300), "TForm9a": (340, 280),
    "TForm10": (450, 450), "TForm11a": (340, 200), "TForm11b": (340, 200),
}


def body_colour(window):
    return P.BODY_SHELL if window in ("TForm1a", "TForm1b") else P.BODY_TOOL


# Top of the button bar: the bottom buttons' top less 8, where the windows fix their buttons.
FOOTER_TOP = {
    "TForm1b": 208, "TForm1c": 442, "TForm3a": 428, "TForm3c": 144, "TForm3d": 448,
    "TForm4a": 286, "TForm6b": 310, "TForm6c": 130, "TForm7a": 298, "TForm7b": 304,
    "TForm7c": 172, "TForm9a": 224, "TForm10": 394, "TForm11a": 132, "TForm11b": 132,
}

# Pictograms shown faintly beside a window's hint text: window -> (kind, number, x, y, size).
EMBLEMS = {
    "TForm3a": ("tool", 1, 22, 38, 56),
    "TForm4a": ("tool", 3, 30, 44, 64),
    "TForm6a": ("tool", 7, 30, 44, 52),
    "TForm6b": ("tool", 8, 18, 40, 60),
    "TForm6c": ("tool", 7, 30, 46, 60),
    "TForm7a": ("group", 6, 40, 38, 64),
    "TForm7b": ("group", 7, 28, 34, 60),
}

# Engraved horizontal rules: window -> [(x1, x2, y)].
RULES = {
    "TForm6a": [(16, 524, 112), (16, 524, 136)],
}

_BUTTONS = {
    "TForm1b": {1: (156, 216)},
    "TForm1c": {1: (138, 450)},
    "TForm3a": {1: (96, 436), 2: (232, 436)},
    "TForm3c": {1: (106, 152)},
    "TForm3d": {1: (396, 456)},
    "TForm4a": {1: (60, 294), 2: (198, 294)},
    "TForm6b": {1: (112, 318)},
    "TForm6c": {1: (36, 138), 2: (172, 138)},
    "TForm7a": {1: (44, 306), 2: (182, 306)},
    "TForm7b": {1: (44, 312), 2: (182, 312)},
    "TForm7c": {1: (108, 180)},
    "TForm9a": {1: (110, 232)},
    "TForm10": {1: (34, 402), 2: (164, 402), 3: (294, 402)},
    "TForm11a": {1: (108, 140)},
    "TForm11b": {1: (36, 140), 2: (172, 140)},
}

_SYSTEM = {
    "TForm1a": {1: (426, 1), 2: (486, 1), 3: (534, 1), 4: (580, 1)},
    "TForm1b": {1: (250, 0)},
    "TForm3a": {1: (342, 0), 2: (392, 0)},
    "TForm3c": {1: (290, 1)},
    "TForm3d": {1: (436, 0), 2: (488, 0)},
}

# What each title-strip picture shows.
SYSTEM_KIND = {
    "TForm1a": {1: "about", 2: "help", 3: "minimize", 4: "close"},
    "TForm1b": {1: "close"},
    "TForm3c": {1: "close"},
}


def system_kind(window, n):
    return SYSTEM_KIND.get(window, {1: "minimize", 2: "close"})[n]


def position(window, control):
    """Client position of a picture, or None where the window does not fix it."""
    import re

    m = re.fullmatch(r"Button(\d)[AB]", control)
    if m:
        if window == "TForm1a":
            n = int(m.group(1))
            x = (22, 176, 330, 484)[(n - 1) % 4]
            return (x, 176) if n <= 4 else (x, 351 if n == 8 else 352)
        return _BUTTONS.get(window, {}).get(int(m.group(1)))
    m = re.fullmatch(r"SystemButton(\d)[AB]", control)
    if m:
        n = int(m.group(1))
        fixed = _SYSTEM.get(window, {}).get(n)
        if fixed:
            return fixed
        # Elsewhere the minimize and close pictures sit 8 pixels apart at the right end.
        return (SIZES[window][0] - (100 if n == 1 else 50), 0)
    m = re.fullmatch(r"Image([123])[AB]", control)
    if m and window == "TForm1c":
        return (24, (90, 170, 250)[int(m.group(1)) - 1])
    m = re.fullmatch(r"(Hide)?Image(\d)[AB]", control)
    if m and window == "TForm1b":
        return (24, 44) if int(m.group(2)) % 2 else (158, 44)
    m = re.fullmatch(r"Check(\d\d)[AaB]", control)
    if m and window == "TForm3a":
        return (48, 136 + 24 * (int(m.group(1)) - 1))
    m = re.fullmatch(r"Image(\d\d)", control)
    if m and window == "TForm3a":
        return (24, 136 + 24 * (int(m.group(1)) - 1))
    m = re.fullmatch(r"Check(\d)[AB]", control)
    if m and window == "TForm4a":
        return (40, 160 + 24 * (int(m.group(1)) - 1))
    if m and window == "TForm7a":
        return (40, 216 + 24 * (int(m.group(1)) - 1))
    if m and window == "TForm7b":
        return (24, 112 + 24 * (int(m.group(1)) - 1))
    if window == "TForm7a" and control in ("BrowseButtonA", "BrowseButtonB"):
        return (286, 182)
    m = re.fullmatch(r"BrowseButton(\d)[AB]", control)
    if m and window == "TForm7b":
        return (304, 202 + 40 * (int(m.group(1)) - 1))
    m = re.fullmatch(r"AImage\d\d", control)
    if m and window == "TForm7c":
        return (30, 46)
    return None
