#!/usr/bin/env python3
"""Writes ressources/shell: the shell's own package.

- shell.svg: `AlertBox`, the reset confirmation (drawn in design-stage coordinates, since the
  shell adds it at the stage origin at design size) with its buttons `reset` and `cancel`, the
  question field `question` and the line under it, `detail`.
- stage.svg: the look, place and first text of the status line, the text field `output`.
- music.wav: the looping tune `Music` (see make_music.py).

    python3 tools/art/make_shell.py [--preview DIR]
"""

import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_music  # noqa: E402
import ui_art as ui  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import (Document, Path, Text, Use, fill, line, outlined, rrect, tf,  # noqa: E402
                    translate)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "ressources", "shell")

STAGE_W, STAGE_H = 480, 320
BOX_W, BOX_H = 300, 176
BOX_X, BOX_Y = (STAGE_W - BOX_W) / 2, (STAGE_H - BOX_H) / 2 + 6
BUTTON_W, BUTTON_H = 112, 38


def pill_button(label, rim, rim_dark):
    """A wide button about its centre with its word on it."""
    w, h = BUTTON_W, BUTTON_H
    items = [fill(rrect(-w / 2, -h / 2 + 4, w, h, h / 2), SHADOW, 0.3),
             outlined(rrect(-w / 2, -h / 2, w, h, h / 2), rim, OUT, 2.0),
             fill(rrect(-w / 2 + 4, -h / 2 + 3, w - 8, h / 2 - 2, h / 4), WHITE, 0.22),
             line(Path().M(-w / 2 + h / 2, h / 2 - 3.5).L(w / 2 - h / 2, h / 2 - 3.5), rim_dark,
                  2.5, 0.6)]
    items += ui.text_items(label, 17, WOOL, OUT, 3.2, 0, 6)
    return items


def alert_box():
    cx = STAGE_W / 2
    items = [
        # Dims whatever lies under the dialog, on any screen size the stage can be centred in.
        fill(rrect(-1200, -900, STAGE_W + 2400, STAGE_H + 1800), BLACK, 0.5),
    ]
    items += tf(ui.panel(BOX_W, BOX_H, 16), translate(cx, BOX_Y + BOX_H / 2))
    items += tf(ui.sheep_head(22), translate(cx, BOX_Y + 4))
    items.append(Text("question", BOX_X + 16, BOX_Y + 40, BOX_W - 32, 26,
                      "Reset all progress?", size=17, color=OUT, bold=True,
                      align="middle"))
    items.append(Text("detail", BOX_X + 16, BOX_Y + 68, BOX_W - 32, 36,
                      "All levels and scores start afresh.", size=12, color=WOOD_D,
                      align="middle"))
    by = BOX_Y + BOX_H - 44
    items.append(Use("AlertReset", name="reset", x=cx - 70, y=by))
    items.append(Use("AlertCancel", name="cancel", x=cx + 70, y=by))
    return items


def status_stage():
    return [Text("output", 0, STAGE_H / 2 - 12, STAGE_W, 24, "loading", size=14, color=WOOL,
                 align="middle")]


def main(argv):
    doc = Document("Woolhaven shell art")
    doc.symbol("AlertReset", pill_button("Reset", RED, RED_D))
    doc.symbol("AlertCancel", pill_button("Cancel", GRASS, GRASS_D))
    doc.symbol("AlertBox", alert_box())
    doc.write(os.path.join(OUT_DIR, "shell.svg"))

    stage = Document("Woolhaven shell stage: the status line")
    stage.root = status_stage()
    stage.write(os.path.join(OUT_DIR, "stage.svg"))

    make_music.main([None, os.path.join(OUT_DIR, "music.wav")])
    with open(os.path.join(OUT_DIR, "package.json"), "w") as f:
        json.dump({"stage": "stage.svg", "library": ["shell.svg"],
                   "sounds": {"Music": "music.wav"}}, f, indent=2)
        f.write("\n")

    if len(argv) > 2 and argv[1] == "--preview":
        os.makedirs(argv[2], exist_ok=True)
        with open(os.path.join(OUT_DIR, "shell.svg")) as f:
            text = f.read()
        text = text.replace("</svg>", '<rect width="480" height="320" fill="#7cc150"/>'
                            '<use href="#AlertBox"/></svg>')
        path = os.path.join(argv[2], "alertbox.svg")
        with open(path, "w") as f:
            f.write(text)
        subprocess.run(["rsvg-convert", "-z", "2", path, "-o", path[:-4] + ".png"], check=True)


if __name__ == "__main__":
    main(sys.argv)
