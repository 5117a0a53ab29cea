#!/usr/bin/env python3
"""One of each hazard kind and the spare heart on each kind of ground the levels are drawn on,
for looking at how every one of them reads on every ground.

    hazard_sheet.py OUT [--build DIR]

The levels' grounds fall into a few kinds by their colour (meadow, summer meadow, marsh, moor,
snow, night; see GROUNDS). Each kind is a row: a strip of the ground of its hardest level (the
darkest of its levels, the lightest for snow), drawn by the level generator's own ground art
with that level's colours, tufts and flowers, and on it the first frame of each hazard's idle set
and of the level's spare heart, exactly as the packages ship them (ressources/common/hazards.svg
and the level's cast.svg). The row is labelled with its kind, the level it is drawn from and all
the levels of that kind.

Writes into OUT:
  hazard_sheet.svg   the page
  hazard_sheet.png   the page drawn by the game's own renderer (tools/svgrender), at zoom 2
DIR is the build folder holding svgrender (default: build at the top of the source tree).
"""

import argparse
import colorsys
import json
import os
import random
import re
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import level_art  # noqa: E402
from svglib import tf, translate  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RESSOURCES = os.path.join(ROOT, "ressources")
DESCRIPTIONS = os.path.join(HERE, "descriptions")
LEVELS = 62

LIST_COLOR = "#b9b4a8"  # the lines naming a row's levels

# The columns: the idle set of each hazard kind as the common package ships it, then the spare
# heart a level draws for itself.
KINDS = [("wolf", "Wolf_"), ("storm cloud", "Cloud_"), ("spiky creature", "Spikey_"),
         ("mine", "Mine_"), ("trap", "Trap_"), ("bomb", "Bomb_"), ("spare heart", "Heart_")]

CELL_W, CELL_H = 110, 96  # design units; a hazard stands 12 units below its cell's middle
LABEL_W = 230
TITLE_H = 30
ZOOM = 2


def ground_kind(color):
    """The kind of ground a level's ground colour (#rrggbb) is."""
    r, g, b = (int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))
    hue, light, sat = colorsys.rgb_to_hls(r, g, b)
    hue *= 360
    if light < 0.35:
        return "night"
    if light > 0.85:
        return "snow"
    if hue < 80:
        return "moor" if sat < 0.33 else "summer meadow"
    return "marsh" if sat < 0.33 or light < 0.45 else "meadow"


# The kinds of ground, in the order of the rows.
GROUNDS = ["meadow", "summer meadow", "marsh", "moor", "snow", "night"]


def lightness(color):
    r, g, b = (int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return colorsys.rgb_to_hls(r, g, b)[1]


def level_grounds():
    """{kind: [(level, description)]} of the levels that have a description."""
    out = {}
    for n in range(1, LEVELS + 1):
        path = os.path.join(DESCRIPTIONS, "level_%d.json" % n)
        if not os.path.exists(path):
            continue
        with open(path) as f:
            d = json.load(f)
        out.setdefault(ground_kind(d["ground"]["color"]), []).append((n, d))
    return out


def hardest(kind, levels):
    """The level of a kind whose ground is hardest to read on: the lightest snow, else the
    darkest ground."""
    key = lambda nd: lightness(nd[1]["ground"]["color"])  # noqa: E731
    return max(levels, key=key) if kind == "snow" else min(levels, key=key)


def read(path):
    with open(path) as f:
        return f.read()


def symbol(text, name, rename=None):
    """The <symbol> named `name` in an SVG file's text, its id changed to `rename` if given."""
    m = re.search(r'<symbol id="%s"[^>]*>.*?</symbol>' % re.escape(name), text, re.S)
    if not m:
        raise SystemExit("hazard_sheet: no symbol %s" % name)
    s = m.group(0)
    return s.replace('id="%s"' % name, 'id="%s"' % rename, 1) if rename else s


def ground_strip(d, width, height):
    """The level's ground over a strip of the given size: its colour, and its tufts and flowers
    as thick as on its map."""
    g = json.loads(json.dumps(d["ground"]))
    share = width * height / float(d["map"]["width"] * d["map"]["height"])
    g["tufts"]["count"] = max(3, round(g["tufts"]["count"] * share))
    g["flowers"]["count"] = max(3, round(g["flowers"]["count"] * share))
    g["tracks"] = []
    return level_art.ground(g, width, height, random.Random(d["seed"]))


def wrapped(words, most):
    """The words ("levels", then the numbers) as lines of at most `most` characters, the
    numbers after the first word set apart by commas."""
    lines, line = [], ""
    for i, w in enumerate(words):
        w += "," if 0 < i < len(words) - 1 else ""
        if line and len(line) + 1 + len(w) > most:
            lines.append(line)
            line = w
        else:
            line = (line + " " + w) if line else w
    return lines + [line] if line else lines


def text(x, y, words, size, width, bold=False, color="#f4f1e8"):
    weight = ' font-weight="bold"' if bold else ""
    return ('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="%d"%s fill="%s" '
            'data-width="%d">%s</text>' % (x, y, size, weight, color, width, words))


def sheet_svg(grounds):
    """The page: a row for each kind of ground the levels use."""
    hazards = read(os.path.join(RESSOURCES, "common", "hazards.svg"))
    rows = [(kind, grounds[kind]) for kind in GROUNDS if kind in grounds]
    width = LABEL_W + len(KINDS) * CELL_W
    height = TITLE_H + len(rows) * CELL_H
    defs = [symbol(hazards, cls + "IDL_frames") for _, cls in KINDS if cls != "Heart_"]
    body = ['<rect x="0" y="0" width="%d" height="%d" fill="#20242a"/>' % (width, height)]
    for i, (label, _) in enumerate(KINDS):
        body.append(text(LABEL_W + i * CELL_W + 6, TITLE_H - 10, label, 12, CELL_W - 8))
    for r, (kind, levels) in enumerate(rows):
        n, d = hardest(kind, levels)
        top = TITLE_H + r * CELL_H
        heart = "Heart_IDL_frames_level_%d" % n
        cast = read(os.path.join(RESSOURCES, "level_%d" % n, "cast.svg"))
        defs.append(symbol(cast, "Heart_IDL_frames", heart))
        body.append(text(8, top + 26, kind, 16, LABEL_W - 16, True))
        body.append(text(8, top + 46, "level %d, ground %s" % (n, d["ground"]["color"]), 12,
                         LABEL_W - 16))
        for k, words in enumerate(wrapped(["levels"] + [str(m) for m, _ in levels], 36)):
            body.append(text(8, top + 64 + 14 * k, words, 11, LABEL_W - 16, color=LIST_COLOR))
        strip = tf(ground_strip(d, len(KINDS) * CELL_W, CELL_H - 2), translate(LABEL_W, top))
        body += [item.svg() for item in strip]
        for i, (_, cls) in enumerate(KINDS):
            href = heart if cls == "Heart_" else cls + "IDL_frames"
            body.append('<use href="#%s" x="%d" y="%d"/>' %
                        (href, LABEL_W + i * CELL_W + CELL_W // 2, top + CELL_H // 2 + 12))
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (width, height, width, height),
        "<defs>", *defs, "</defs>", *body, "</svg>"]) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the folder the sheet is written into")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder")
    args = parser.parse_args(argv)
    svgrender = os.path.join(args.build, "tools", "svgrender", "svgrender")
    if not os.access(svgrender, os.X_OK):
        raise SystemExit("hazard_sheet: %s is missing: build the project first" % svgrender)
    os.makedirs(args.out, exist_ok=True)
    page = os.path.join(args.out, "hazard_sheet.svg")
    with open(page, "w") as f:
        f.write(sheet_svg(level_grounds()))
    picture = os.path.join(args.out, "hazard_sheet.png")
    done = subprocess.run([svgrender, page, picture, "--zoom", str(ZOOM)],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout)
        raise SystemExit("hazard_sheet: svgrender failed")
    print("hazard_sheet: %s" % picture)
    return 0


if __name__ == "__main__":
    sys.exit(main())
