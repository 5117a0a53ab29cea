#!/usr/bin/env python3
"""Writes the game's icon into app/desktop: woolhaven.svg and PNGs of it at 48, 128 and 256
pixels (rendered with rsvg-convert). The picture is made of the intro's own art: its sky, sun and
hills, two of the intro's grazing sheep and the sheepdog standing in front.

    python3 tools/art/make_icon.py
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_intro as intro  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import circle, fill, outlined, rrect, scale, tf, translate  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "app", "desktop")
SIZE = 256
PNG_SIZES = (48, 128, 256)


def picture():
    """The icon's drawing on a 256 x 256 canvas, inside a rounded tile."""
    items = [fill(rrect(8, 8, 240, 240, 44), SKY)]
    items.append(fill(circle(196, 60, 34), GOLD_L, 0.35))
    items.append(outlined(circle(196, 60, 22), GOLD, GOLD_D, 2.5))
    # The intro's far hills and front hill, squeezed onto the tile.
    hills = intro.backdrop()[3:5] + intro.foreground()[:3]
    items += tf(hills, scale(240 / intro.W, 150 / intro.H), translate(8, 98))
    items += tf(intro.sheep(facing=-1), scale(2.2), translate(46, 204))
    items += tf(intro.sheep(facing=1), scale(1.7), translate(214, 194))
    items += tf(intro.dog("stand", wag=20, tongue=True), scale(1.9), translate(118, 238))
    return items


def write_svg(path, items):
    """The drawing kept inside the rounded tile, with a rim round the tile."""
    tile = rrect(8, 8, 240, 240, 44)
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Woolhaven icon. Made by tools/art/make_icon.py; edit the generator, not this "
           "file. -->",
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (SIZE, SIZE, SIZE, SIZE),
           '<defs><clipPath id="tile"><path d="%s"/></clipPath></defs>' % tile.d(),
           '<g clip-path="url(#tile)">',
           "\n".join(it.svg() for it in items),
           "</g>",
           outlined(tile, "none", OUT, 5.0).svg(),
           "</svg>"]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    path = os.path.join(OUT_DIR, "woolhaven.svg")
    write_svg(path, picture())
    for size in PNG_SIZES:
        out = os.path.join(OUT_DIR, "woolhaven_%d.png" % size)
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), path, "-o", out],
                       check=True)


if __name__ == "__main__":
    main()
