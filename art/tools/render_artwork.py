#!/usr/bin/env python3
"""Renders every picture of art/catalogue.tsv from its SVG template into a 24-bit BMP.

Outputs, under --out: svg/<name>.svg, bmp/<name>.bmp, artwork.rc (resource script naming each
bitmap), artwork_catalogue.inc (an X-macro table of names and sizes) and, with --sheet, a contact
sheet PNG of every picture. Runs rsvg-convert, nothing else outside the standard library.
"""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from trellium_art import images, pictures  # noqa: E402
from trellium_art.layout import SIZES  # noqa: E402

# Letters, digits and one dot: such a name stands unquoted in a resource script.
NAME = re.compile(r"[A-Za-z0-9_]+\.[A-Za-z0-9_]+")
CATALOGUE_PATH = []
HEADER = ["name", "width", "height", "window", "description"]


def read_catalogue(path):
    rows = []
    seen = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if not lines or lines[0].split("\t") != HEADER:
        raise SystemExit("%s: the first line must be the header %s" % (path, "\t".join(HEADER)))
    for number, text in enumerate(lines[1:], 2):
        if not text.strip():
            continue
        cols = text.split("\t")
        if len(cols) != 5:
            raise SystemExit("%s:%d: expected 5 tab-separated columns" % (path, number))
        name, w, h, window, _ = cols
        if not (w.isdigit() and h.isdigit() and 0 < int(w) <= 2048 and 0 < int(h) <= 2048):
            raise SystemExit("%s:%d: bad size" % (path, number))
        if not name.startswith(window + ".") or not NAME.fullmatch(name):
            raise SystemExit("%s:%d: the name must be <window>.<control>" % (path, number))
        if name.upper() in seen:  # resource names ignore case
            raise SystemExit("%s:%d: %s repeats line %d" % (path, number, name, seen[name.upper()]))
        seen[name.upper()] = number
        if name.endswith(".WndImage") and SIZES.get(window) != (int(w), int(h)):
            raise SystemExit("%s:%d: a background is the window's client size" % (path, number))
        rows.append((name, int(w), int(h), window))
    return rows


def write_if_changed(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    try:
        with open(path, "rb" if mode == "wb" else "r") as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, mode) as f:
        f.write(data)


def render_one(rsvg, out, name, w, h):
    svg_path = os.path.join(out, "svg", name + ".svg")
    png_path = os.path.join(out, "png", name + ".png")
    write_if_changed(svg_path, pictures.svg(name, w, h))
    subprocess.run([rsvg, "-f", "png", "-o", png_path, svg_path], check=True)
    with open(png_path, "rb") as f:
        pw, ph, rows = images.read_png(f.read())
    if (pw, ph) != (w, h):
        raise SystemExit("%s: rendered %dx%d, catalogue says %dx%d" % (name, pw, ph, w, h))
    window, control = name.split(".", 1)
    matte = pictures.matte(window, control).lstrip("#")
    rgb = images.flatten(rows, tuple(int(matte[i:i + 2], 16) for i in (0, 2, 4)))
    write_if_changed(os.path.join(out, "bmp", name + ".bmp"), images.bmp24(w, h, rgb))
    return name, rgb


ICON_SIZES = (16, 24, 32, 48, 256)


def program_icon(rsvg, out):
    """The logo mark at the icon sizes, transparent around the tile."""
    entries = []
    for size in ICON_SIZES:
        svg_path = os.path.join(out, "svg", "icon_%d.svg" % size)
        png_path = os.path.join(out, "png", "icon_%d.png" % size)
        write_if_changed(svg_path, pictures.icon_svg(size))
        subprocess.run([rsvg, "-f", "png", "-o", png_path, svg_path], check=True)
        with open(png_path, "rb") as f:
            data = f.read()
        _, _, rows = images.read_png(data)
        entries.append((size, rows, data))
    return images.ico(entries)


def contact_sheet(rsvg, out, catalogue, path):
    """One page: each window's background with its placed pictures, then every picture."""
    sys.path.insert(0, os.path.dirname(__file__))
    from contact_sheet import build  # noqa: E402
    descriptions = {}
    with open(CATALOGUE_PATH[0], encoding="utf-8") as f:
        for line in f.read().splitlines()[1:]:
            cols = line.split("\t")
            if len(cols) == 5:
                descriptions[cols[0]] = cols[4]
    svg_text = build(out, catalogue, descriptions)
    sheet_svg = os.path.splitext(path)[0] + ".svg"
    with open(sheet_svg, "w") as f:
        f.write(svg_text)
    subprocess.run([rsvg, "-f", "png", "-o", path, sheet_svg], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--catalogue", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--sheet")
    ap.add_argument("--sheet-only", action="store_true", help="draw the sheet from earlier output")
    ap.add_argument("--stamp")
    args = ap.parse_args()

    catalogue = read_catalogue(args.catalogue)
    CATALOGUE_PATH.append(args.catalogue)
    out = os.path.abspath(args.out)
    if args.sheet_only:
        contact_sheet(args.rsvg, out, catalogue, args.sheet)
        return
    for sub in ("svg", "png", "bmp"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)
    # Every name must have artwork before anything is drawn.
    for name, w, h, _ in catalogue:
        try:
            pictures.svg(name, w, h)
        except pictures.UnknownPicture:
            raise SystemExit("no artwork for %s: add a drawing in art/trellium_art/pictures.py" %
                             name)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        list(pool.map(lambda r: render_one(args.rsvg, out, r[0], r[1], r[2]), catalogue))

    icon = os.path.join(out, "trellium.ico").replace("\\", "/")
    write_if_changed(icon, program_icon(args.rsvg, out))

    rc = ["// Generated from art/catalogue.tsv: one bitmap per picture, named <Window>.<Control>.",
          "// Names stay unquoted: adjacent quoted strings would run together. Resource names",
          "// ignore case; the compiler stores them upper-case."]
    for name, _, _, _ in catalogue:
        bmp = os.path.join(out, "bmp", name + ".bmp").replace("\\", "/")
        rc.append('%s BITMAP "%s"' % (name.upper(), bmp))
    rc.append("// The program's icon; named, so it sorts first and Explorer shows it.")
    rc.append('MAINICON ICON "%s"' % icon)
    write_if_changed(os.path.join(out, "artwork.rc"), "\n".join(rc) + "\n")

    inc = ["// Generated from art/catalogue.tsv: TRELLIUM_PICTURE(name, width, height)."]
    inc += ['TRELLIUM_PICTURE("%s", %d, %d)' % (n, w, h) for n, w, h, _ in catalogue]
    write_if_changed(os.path.join(out, "artwork_catalogue.inc"), "\n".join(inc) + "\n")

    if args.sheet:
        contact_sheet(args.rsvg, out, catalogue, args.sheet)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d pictures\n" % len(catalogue))


if __name__ == "__main__":
    main()
