#!/usr/bin/env python3
"""Writes ressources/common: the interface, scenery and hazard art that the screen packages
include.

For every actor kind it writes the animation set symbol PREFIX + "IDL" (one child `clip`, an
instance of PREFIX + "IDL_frames", whose frames are the set's frames) and the placeable symbol
named after the class, holding the editor drawing `clip` and any hit area the class expects.

    python3 tools/art/make_common.py [--preview DIR]
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hazard_art  # noqa: E402
import scenery_art  # noqa: E402
import ui_art as ui  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import Document, Item, Use, contact_sheet, rrect, tf, translate  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "ressources", "common")


def interface_sets():
    """(class symbol, prefix, frames, extra children of the placeable symbol)."""
    sets = []

    def add(cls, frames, prefix=None, extra=()):
        sets.append((cls, prefix or cls, frames, list(extra)))

    add("Large_", ui.ring_button(24))
    add("Medium_", ui.ring_button(20))
    add("Small_", ui.ring_button(16))
    add("Back_", ui.picture_button(18, WOOD_L, WOOD_D, ui.glyph_back(12, WOOD_D)))
    add("Book_", ui.picture_button(20, BLUE, BLUE_D, ui.book_picture(14)))
    add("Invite", ui.picture_button(20, GOLD, GOLD_D, ui.envelope_picture(14)), prefix="Invite_")
    add("Logo_", ui.picture_button(22, RED, RED_D, ui.logo_picture(16)))
    add("Reset_", ui.picture_button(20, RED, RED_D, ui.reset_picture(14)))
    add("Score_", ui.picture_button(20, GOLD, GOLD_D, ui.trophy_picture(14)))
    add("Nums_", ui.digit_frames(28, 4.0, 22, 30))
    add("Numsmall_", ui.digit_frames(16, 3.0, 13, 18))
    add("Action_", [ui.action_icon(17)])
    add("Gear_", [ui.gear_icon(12.5)])
    add("Denied_", [ui.denied_icon(24)])
    add("Pause_", [ui.pause_emblem(30)])
    add("PauseBG_", [ui.pause_panel_bg()])
    add("ScoreBG_", [ui.score_panel_bg()])
    add("Clock_", [ui.clock_icon(t) for t in ui.CLOCK_TILTS])
    add("Dpad_", [ui.dpad(k) for k in range(4)])
    add("Life_", [ui.life_icon(k) for k in range(5)])
    # The speaker's hit area: the rectangle that the home screen's presses land on.
    barrier = Item(rrect(-20, -20, 40, 40, 4), fill="#ff3030", opacity=0.35, name="barrier")
    add("Speaker_", [ui.speaker(k) for k in range(4)], extra=[barrier])
    return sets


def glyph_symbols():
    """Plain pictures (no actors) for map and panel art: drawn under the clear plain buttons."""
    c = WOOD_D
    return {
        "GlyphPlay": ui.glyph_play(12, c),
        "GlyphHome": ui.glyph_home(12, c),
        "GlyphReplay": ui.glyph_replay(12, c),
        "GlyphPlus": ui.glyph_plus(10, c),
        "GlyphMinus": ui.glyph_minus(10, c),
        "GlyphInfo": ui.glyph_info(10, c),
        "GlyphA": ui.glyph_letter("A", 12, c),
        "GlyphB": ui.glyph_letter("B", 12, c),
        "GlyphC": ui.glyph_letter("C", 12, c),
    }


def scenery_sets():
    return [(cls, cls, [fn()], []) for cls, fn in scenery_art.SCENERY.items()]


def check_sets(sets):
    """What the actor classes expect of their art."""
    counts = {cls: len(frames) for cls, _, frames, _ in sets}
    for cls in ("Nums_", "Numsmall_"):
        assert counts[cls] == 11, cls  # digits 0-9 and a blank
    for cls in ("Back_", "Book_", "Invite", "Large_", "Logo_", "Medium_", "Reset_", "Score_",
                "Small_", "Dpad_", "Life_", "Clock_"):
        assert counts[cls] >= 2, cls  # played forward and back
    for cls, n in counts.items():
        assert n >= 1, cls


def write_sets(doc, sets):
    for cls, prefix, frames, extra in sets:
        doc.anim_set(prefix + "IDL", frames)
        doc.symbol(cls, [Use(prefix + "IDL_frames", name="clip")] + extra)


def main(argv):
    preview = None
    if len(argv) > 2 and argv[1] == "--preview":
        preview = argv[2]
    ui_sets = interface_sets()
    sc_sets = scenery_sets()
    check_sets(ui_sets + sc_sets)

    doc = Document("Woolhaven shared interface art")
    write_sets(doc, ui_sets)
    for name, items in glyph_symbols().items():
        doc.symbol(name, items)
    doc.write(os.path.join(OUT_DIR, "ui.svg"))

    doc = Document("Woolhaven shared scenery")
    write_sets(doc, sc_sets)
    doc.write(os.path.join(OUT_DIR, "scenery.svg"))

    hazards = hazard_art.hazard_sets()
    doc = Document("Woolhaven hazards")
    for cls, sets, extra in hazards:
        for key, frames in sets.items():
            doc.anim_set(cls + key, frames)
        doc.symbol(cls, [Use(cls + "IDL_frames", name="clip")] + extra)
    doc.write(os.path.join(OUT_DIR, "hazards.svg"))

    # Keep what other generators add to the manifest (the shared sounds of make_sounds.py).
    manifest_path = os.path.join(OUT_DIR, "package.json")
    manifest = {}
    if os.path.exists(manifest_path):
        with open(manifest_path) as f:
            manifest = json.load(f)
    manifest["library"] = ["ui.svg", "scenery.svg", "hazards.svg"]
    with open(manifest_path, "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")

    if preview:
        os.makedirs(preview, exist_ok=True)
        contact_sheet(os.path.join(preview, "ui.svg"),
                      [(p, fr) for _, p, fr, _ in ui_sets if p not in ("PauseBG_", "ScoreBG_")])
        contact_sheet(os.path.join(preview, "panels.svg"),
                      [(p, fr) for _, p, fr, _ in ui_sets if p in ("PauseBG_", "ScoreBG_")],
                      cell=320, zoom=2)
        contact_sheet(os.path.join(preview, "glyphs.svg"),
                      [("glyphs", list(glyph_symbols().values()))], cell=40, zoom=3)
        contact_sheet(os.path.join(preview, "scenery.svg"),
                      [("scenery", [tf(fr[0], translate(0, 45)) for _, _, fr, _ in sc_sets[:8]]),
                       ("scenery", [tf(fr[0], translate(0, 45)) for _, _, fr, _ in sc_sets[8:]])],
                      cell=120, zoom=2)
        contact_sheet(os.path.join(preview, "hazards.svg"),
                      [(cls + key, frames) for cls, sets, _ in hazards
                       for key, frames in sets.items()], cell=120, zoom=2)


if __name__ == "__main__":
    main(sys.argv)
