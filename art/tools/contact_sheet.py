"""The contact sheet: every window as its pictures would compose it, then all pictures by window."""

import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from trellium_art.layout import SIZES, position  # noqa: E402


# Sample texts laid over the windows, to judge how captions read on the pictures.
TITLES = {
    "TForm1b": "Select action", "TForm1c": "Wizard", "TForm2": "System Information",
    "TForm3a": "Fix registry problems", "TForm3b": "Clean registry", "TForm3c": "Information",
    "TForm3d": "Details", "TForm4a": "Remove temporary files", "TForm4b": "Unerase deleted files",
    "TForm5a": "Processes", "TForm5b": "Memory management", "TForm6a": "Startup/Uninstall sections",
    "TForm6b": "OS management", "TForm6c": "Add to startup list", "TForm7a": "IE Tweaks",
    "TForm7b": "Outlook Express tweaks", "TForm7c": "Clean IE cache", "TForm8a": "Secure your work",
    "TForm9a": "About", "TForm10": "Options", "TForm11a": "Information",
    "TForm11b": "Confirmation",
}
GROUPS = ["System Information", "Registry utilities", "Drive utilities", "Memory management",
          "Windows tweaks", "IE tweaks", "Outlook tweaks", "Secure your work"]
LINKS = [(13, "Wizard"), (174, "Options"), (338, "Homepage"), (496, "Support")]


def caption_of(description):
    """'Analyze/Fix/Stop button, normal ...' -> 'Analyze'."""
    text = description.split(" button")[0].split(" (")[0]
    text = text.split("/")[0]
    return text.replace("section 1 ", "").replace("section 2 ", "")


def text(x, y, body, size=12, colour="#000000", bold=False, family="Liberation Sans",
         anchor="start", underline=False):
    return ('<text x="%s" y="%s" font-family="%s" font-size="%spx" fill="%s"%s%s%s>%s</text>' %
            (x, y, family, size, colour, ' font-weight="bold"' if bold else "",
             ' text-anchor="%s"' % anchor if anchor != "start" else "",
             ' text-decoration="underline"' if underline else "", html.escape(body)))


def build(out, catalogue, descriptions=None):
    by_window = {}
    for name, w, h, window in catalogue:
        by_window.setdefault(window, []).append((name, w, h))
    windows = sorted(by_window, key=lambda s: (len(s), s))
    parts = []
    page_w = 1800
    x = y = 20
    row_h = 0

    def image(name, px, py, w, h):
        href = "file://" + os.path.join(out, "png", name + ".png")
        return '<image x="%d" y="%d" width="%d" height="%d" xlink:href="%s"/>' % (
            px, py, w, h, html.escape(href))

    def label(text, px, py, size=12):
        return ('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="%d" fill="#333">%s</text>'
                % (px, py, size, html.escape(text)))

    # Windows composed from their pictures (A pictures at their fixed places).
    for window in windows:
        w, h = SIZES[window]
        if x + w > page_w:
            x = 20
            y += row_h + 40
            row_h = 0
        parts.append(label(window, x, y + 12, 14))
        parts.append(image(window + ".WndImage", x, y + 18, w, h))
        ox, oy = x, y + 18
        hovered = {"TForm1a.Button1A", "TForm1a.Button1B", "TForm3a.Button1A", "TForm3a.Button1B"}
        for name, pw, ph in by_window[window]:
            control = name.split(".", 1)[1]
            if control == "WndImage" or control.startswith(("Hide", "AImage0", "AImage1")):
                if control != "AImage15":
                    continue
            if control.endswith("B") and name not in hovered:
                continue
            if control.endswith("A") and name in hovered:
                continue
            if control.startswith("Image") and window == "TForm3a" and control != "Image03":
                continue
            if control.startswith("Check") and control[:-1].endswith(("2", "4", "7")):
                name = name[:-1] + "B"
            where = position(window, control)
            if not where:
                continue
            parts.append(image(name, ox + where[0], oy + where[1], pw, ph))
            desc = (descriptions or {}).get(name, "")
            if " button" in desc and not control.startswith("SystemButton") and window != "TForm1a":
                colour = "#000080" if name in hovered else "#04A6F2"
                parts.append(text(ox + where[0] + pw / 2, oy + where[1] + ph / 2 + 5,
                                  caption_of(desc), 12, colour, True, "DejaVu Sans", "middle"))
        if window in TITLES:
            parts.append(text(ox + 10, oy + 21, TITLES[window], 16, "#000080", True))
        if window == "TForm1a":
            for i, g in enumerate(GROUPS):
                gx = (22, 176, 330, 484)[i % 4] + 74
                gy = (306 if i < 4 else 482) + 12
                parts.append(text(ox + gx, oy + gy, g, 11, "#000080" if i == 0 else "#000000", True,
                                  anchor="middle"))
            for lx, word in LINKS:
                parts.append(text(ox + lx, oy + 53, word, 11, "#000080", underline=True))
            parts.append(text(ox + 248, oy + 100, "Specification of your PC characteristics.", 11,
                              "#04A6F2", True))
        x += w + 24
        row_h = max(row_h, h + 18)
    y += row_h + 50
    # Every picture but the backgrounds, by window.
    for window in windows:
        x = 20
        parts.append(label(window, x, y + 12, 14))
        y += 20
        row_h = 0
        for name, pw, ph in by_window[window]:
            if name.endswith(".WndImage"):
                continue
            if x + pw > page_w:
                x = 20
                y += row_h + 8
                row_h = 0
            parts.append(image(name, x, y, pw, ph))
            x += pw + 8
            row_h = max(row_h, ph)
        y += row_h + 24
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#FFFFFF"/>%s</svg>\n'
            % (page_w, y + 20, "".join(parts)))
