"""The contact sheet: every window as its pictures would compose it, then all pictures by window."""

import html
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from trellium_art.layout import SIZES, position  # noqa: E402


def build(out, catalogue):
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
        for name, pw, ph in by_window[window]:
            control = name.split(".", 1)[1]
            if control.endswith(("B", "WndImage")) or control.startswith(("Hide", "AImage")):
                continue
            if control.startswith("Image") and window == "TForm3a":
                continue
            where = position(window, control)
            if where:
                parts.append(image(name, x + where[0], y + 18 + where[1], pw, ph))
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
