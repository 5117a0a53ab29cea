#!/usr/bin/env python3
"""Pictures of every shipped level as a player first sees it, for looking at the levels.

    shoot_levels.py OUT [--build DIR]

Writes into OUT:
  level_<N>_1280x720.png   the first screen of level N at factor 2.25 (a 1280 x 720 phone)
  contact_sheet.png        the first screens of all shipped levels at factor 1 (480 x 320 each)
                           in one grid, each labelled with its level number

The pictures come from the game itself, run headless (tools/screenshot --levels); the contact
sheet is an SVG of those pictures drawn by tools/svgrender. DIR is the build folder holding both
(default: build at the top of the source tree).
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

CELL_W, CELL_H = 480, 320  # a first screen at factor 1
LABEL_H = 40  # the strip above each picture that names its level
GAP = 10


def contact_sheet_svg(pictures):
    """An SVG page of the pictures ((level, file name) pairs, the files beside the page) in a
    grid of about as many columns as rows, each under a strip naming its level."""
    columns = max(1, math.ceil(math.sqrt(len(pictures))))
    rows = max(1, math.ceil(len(pictures) / columns))
    width = GAP + columns * (CELL_W + GAP)
    height = GAP + rows * (LABEL_H + CELL_H + GAP)
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="#20242a"/>',
    ]
    for i, (level, name) in enumerate(pictures):
        x = GAP + (i % columns) * (CELL_W + GAP)
        y = GAP + (i // columns) * (LABEL_H + CELL_H + GAP)
        out.append(
            f'<text x="{x + 8}" y="{y + LABEL_H - 10}" font-family="DejaVu Sans" '
            f'font-size="28" font-weight="bold" fill="#f4f1e8" data-width="{CELL_W}">'
            f"Level {level}</text>"
        )
        out.append(
            f'<image href="{name}" x="{x}" y="{y + LABEL_H}" '
            f'width="{CELL_W}" height="{CELL_H}"/>'
        )
    out.append("</svg>")
    return "\n".join(out) + "\n"


def shot_levels(folder, size):
    """(level, file name) of the level pictures of one size in the folder, by level number."""
    found = []
    for name in os.listdir(folder):
        m = re.fullmatch(r"level_(\d+)_" + size + r"\.png", name)
        if m:
            found.append((int(m.group(1)), name))
    return sorted(found)


def run(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout)
        raise SystemExit(f"shoot_levels: {os.path.basename(command[0])} failed")
    return done.stdout


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the folder the pictures are written into")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder")
    args = parser.parse_args(argv)
    screenshot = os.path.join(args.build, "tools", "screenshot", "screenshot")
    svgrender = os.path.join(args.build, "tools", "svgrender", "svgrender")
    for tool in (screenshot, svgrender):
        if not os.access(tool, os.X_OK):
            raise SystemExit(f"shoot_levels: {tool} is missing: build the project first")
    os.makedirs(args.out, exist_ok=True)
    report = run([screenshot, "--levels", args.out, "1280x720"])
    print(report.strip())
    with tempfile.TemporaryDirectory(prefix="wh-contact-") as small:
        run([screenshot, "--levels", small, "480x320"])
        pictures = shot_levels(small, "480x320")
        page = os.path.join(small, "contact_sheet.svg")
        with open(page, "w") as f:
            f.write(contact_sheet_svg(pictures))
        sheet = os.path.join(args.out, "contact_sheet.png")
        run([svgrender, page, sheet])
    print(f"shoot_levels: contact sheet of {len(pictures)} level(s) in {sheet}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
