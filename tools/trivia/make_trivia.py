#!/usr/bin/env python3
"""Writes ressources/trivia: the quiz screen's package (its art, stage, sky and manifest).

The quiz stands on a meadow 720 x 320 design units wide (the widest screen, 2.2:1, sees 704),
centred on the 480 x 320 design stage, whose sky comes from the tiled `Sky`. On it:

    the clock (top)                       clock, clock0..3 on a wooden plaque
    the question panel (middle)           ico_screen, its text field `output`; mov_true, mov_false
    the answer buttons A, B, C (bottom)   btn_a, btn_b, btn_c, each a ring round its letter
    after the quiz                        the score panel (top) and the end panel (middle)

The question bank, questions.json, is written by hand, not by this script: its order is fixed
once committed, since save files store bank positions.

    python3 tools/trivia/make_trivia.py [--check] [--preview DIR]

--check compares what it would write with the committed files and exits 1 on a difference.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, os.path.join(ROOT, "tools", "home"))

import scenery_art  # noqa: E402
import ui_art as ui  # noqa: E402
from make_home import sheep_frame, sky_png  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import (Document, Group, Item, Path, Text, Use, bounds, circle, contact_sheet,  # noqa: E402
                    ellipse, fill, line, outlined, poly, rrect, scale, smooth, star, tf,
                    translate)

OUT_DIR = os.path.join(ROOT, "ressources", "trivia")

MAP_W, MAP_H = 720, 320
MAP_X = (480 - MAP_W) / 2  # the map's left edge on the design stage (-120)

# The question panel: its centre, its size and the text field's box about that centre.
PANEL = (240, 126)
PANEL_W, PANEL_H = 440, 150
TEXT_BOX = (-208, -63, 416, 126)
TEXT_SIZE = 18
ANSWERS = [("btn_a", "A", 150), ("btn_b", "B", 240), ("btn_c", "C", 330)]
ANSWER_Y = 246
ANSWER_RING = 20  # the Medium_ button's radius
# The letters A, B and C that the answer buttons' clear faces frame. The question panel's art
# draws them, so they go with the buttons when the question group is hidden (on the meadow they
# would stay behind as dead buttons); the disc stays inside the face of a pressed button.
LETTER_SEAT, LETTER_SIZE = 12, 10.4  # the disc's radius, half the letter's size
# The right and wrong badges (drawn 36 units in radius, then scaled) and their words, about the
# panel's centre, inside its paper.
BADGE_R, BADGE_Y, BADGE_SCALE = 36, -12, 0.85
WORD_Y = 54
# The end panel: home and play only (the level's panel has a seat for replay too).
END_PANEL = (240, 204)
END = {"w": 250, "h": 160, "ico_pause": (0, -36), "btn_home": (-62, 34), "btn_play": (62, 34)}
CLOCK_PLAQUE = (178, 2, 106, 38)
# The score panel (200 x 80 about its centre) below the clock's plaque, above the end panel.
SCORE_PANEL = (240, 82)
MOVIE_FRAMES = 18
PANEL_FRAMES = 6


# ----------------------------------------------------------------------------------------------
# The animations


def ease_pop(k, rise=5):
    """A scale that springs from small to a little over size and settles at 1."""
    if k < rise:
        t = (k + 1) / float(rise)
        return 0.35 + 0.85 * math.sin(t * math.pi / 2)
    return 1.0 + 0.2 * math.exp(-(k - rise + 1) * 0.9) * math.cos((k - rise) * 1.6)


def fade(k, frames):
    """Full strength, then fading out over the last four frames."""
    left = frames - 1 - k
    return 1.0 if left >= 4 else 0.4 + 0.15 * left


# The words under the badges: drawn once as symbols, which every frame shows.
WORDS = {"TriviaRight": ("Right!", GOLD), "TriviaWrong": ("Wrong!", "#f0a090")}


def word_items(symbol):
    text, color = WORDS[symbol]
    return ui.text_items(text, 24, color, OUT, 5.0, 0, 0)


def right_frame(k):
    """A green badge with a tick, sparkles flying out, and the word "Right!"."""
    s = ease_pop(k)
    items = []
    for i in range(12):
        a = math.radians(i * 30 + k * 4)
        r0, r1 = 40, 40 + min(22, 3 + k * 2.2)
        ray = poly([(r0 * math.cos(a - 0.09), r0 * math.sin(a - 0.09)),
                    (r1 * math.cos(a), r1 * math.sin(a)),
                    (r0 * math.cos(a + 0.09), r0 * math.sin(a + 0.09))])
        items.append(fill(ray, GOLD_L, 0.8))
    items.append(fill(circle(2, 5, 36), SHADOW, 0.3))
    items.append(outlined(circle(0, 0, 36), GRASS, OUT, 2.6))
    items.append(outlined(circle(0, 0, 29), GRASS_L, GRASS_D, 1.6))
    tick = Path().M(-15, 1).L(-4, 13).L(17, -12)
    items.append(line(tick, OUT, 13))
    items.append(line(tick, WOOL, 8))
    items = tf(items, scale(s))
    for i in range(6):
        a = math.radians(i * 60 + 20)
        d = 30 + k * 3.2
        items.append(outlined(star(d * math.cos(a), d * math.sin(a) - 6, 6, 2.6), GOLD, OUT, 1.0))
    items = tf(items, scale(BADGE_SCALE), translate(0, BADGE_Y))
    items.append(Use("TriviaRight", x=0, y=WORD_Y))
    return [Group(items, opacity=fade(k, MOVIE_FRAMES))]


def wrong_frame(k):
    """A red badge with a cross that shakes, and the word "Wrong!"."""
    s = ease_pop(k, rise=4)
    shake = 7 * math.sin(k * 1.9) * max(0.0, 1 - k / 10.0)
    items = [fill(circle(2, 5, 36), SHADOW, 0.3),
             outlined(circle(0, 0, 36), RED, OUT, 2.6),
             outlined(circle(0, 0, 29), "#e8826f", RED_D, 1.6)]
    cross = Path().M(-13, -13).L(13, 13).M(13, -13).L(-13, 13)
    items.append(line(cross, OUT, 13))
    items.append(line(cross, WOOL, 8))
    items = tf(items, scale(s * BADGE_SCALE), translate(shake, BADGE_Y))
    items.append(Use("TriviaWrong", x=0, y=WORD_Y))
    return [Group(items, opacity=fade(k, MOVIE_FRAMES))]


def panel_frame(k):
    """The question panel: a wooden frame round a sheet of paper; at a new question its rim
    lights up and dims again (the panel plays forward and back)."""
    w, h = PANEL_W, PANEL_H
    glow = k / float(PANEL_FRAMES - 1)
    items = []
    if glow:
        items.append(fill(rrect(-w / 2 - 5, -h / 2 - 5, w + 10, h + 10, 18), GOLD_L, 0.55 * glow))
    items += ui.panel(w, h)
    x0, y0 = -w / 2, -h / 2
    for cx, cy in ((x0 + 5, y0 + 5), (-x0 - 5, y0 + 5), (x0 + 5, -y0 - 5), (-x0 - 5, -y0 - 5)):
        items.append(outlined(circle(cx, cy, 2.4), STONE_L, OUT, 0.9))
    if glow:
        items.append(line(Path(rrect(x0 + 3, y0 + 3, w - 6, h - 6, 12).cmds), GOLD, 2.4, glow))
    return items + answer_letters()


def answer_letters():
    """The letters in the answer buttons' faces, in the panel's own units."""
    items = []
    for _, letter, x in ANSWERS:
        cx, cy = x - PANEL[0], ANSWER_Y - PANEL[1]
        items.append(outlined(circle(cx, cy, LETTER_SEAT), CREAM_D, WOOD_D, 1.2))
        items += tf(ui.glyph_letter(letter, LETTER_SIZE, OUT), translate(cx, cy))
    return items


# ----------------------------------------------------------------------------------------------
# The end panel's background, with seats for home and play


def end_panel_bg():
    items = ui.panel(END["w"], END["h"])
    items += ui.socket(*END["btn_home"], 20, ui.glyph_home)
    items += ui.socket(*END["btn_play"], 24, ui.glyph_play)
    return items


# ----------------------------------------------------------------------------------------------
# The meadow (map art, in map units from its top-left corner)


def at(x, y):
    """Map units of a design-stage point."""
    return x - MAP_X, y


def meadow():
    items = []
    far = [(x, 196 - 14 * math.sin(x / 70.0) - 6 * math.sin(x / 23.0)) for x in range(0, 721, 40)]
    p = smooth(far, closed=False)
    p.L(MAP_W, MAP_H).L(0, MAP_H).Z()
    items.append(fill(p, GRASS_L))
    near = [(x, 228 - 8 * math.sin(x / 55.0 + 1)) for x in range(0, 721, 60)]
    p = smooth(near, closed=False)
    p.L(MAP_W, MAP_H).L(0, MAP_H).Z()
    items.append(fill(p, GRASS))
    for i in range(46):
        x = 10 + (i * 157 + 31) % (MAP_W - 20)
        y = 236 + (i * 61) % (MAP_H - 244)
        tuft = Path().M(x - 3, y).L(x - 4, y - 5).M(x, y).L(x, y - 7).M(x + 3, y).L(x + 5, y - 5)
        items.append(line(tuft, GRASS_D, 1.2, 0.8))
    for i in range(26):
        x = (i * 263 + 77) % MAP_W
        y = 240 + (i * 131) % (MAP_H - 250)
        items.append(fill(circle(x, y, 2.1), (WHITE, GOLD, CREAM)[i % 3]))
        items.append(fill(circle(x, y, 0.8), GOLD_D))
    return items


def fence():
    items = []
    for x in range(8, MAP_W, 44):
        items.append(outlined(rrect(x, 196, 6, 26, 2), WOOD, OUT, 1.1))
    items.append(outlined(rrect(1, 202, MAP_W - 2, 4, 2), WOOD_L, OUT, 0.9))
    items.append(outlined(rrect(1, 211, MAP_W - 2, 4, 2), WOOD_L, OUT, 0.9))
    return items


def scenery():
    items = []
    for piece, x, y, s in ((scenery_art.tree1, -70, 236, 1.5), (scenery_art.tree2, 545, 232, 1.5),
                           (scenery_art.tree1, 8, 226, 1.1), (scenery_art.tree2, 478, 228, 1.1)):
        items += tf(piece(), scale(s), translate(*at(x, y)))
    for x, y, flip in ((34, 300, 1), (448, 296, -1), (-84, 292, 1), (562, 306, -1)):
        items += tf(sheep_frame(0), scale(flip, 1), translate(*at(x, y)))
    return items


def clock_plaque():
    x, y, w, h = CLOCK_PLAQUE
    mx, my = at(x, y)
    return [fill(rrect(mx + 2, my + 3, w, h, 9), SHADOW, 0.3),
            outlined(rrect(mx, my, w, h, 9), WOOD, OUT, 1.8),
            outlined(rrect(mx + 4, my + 4, w - 8, h - 8, 6), WOOD_D, OUT, 0.8, 0.9)]


def map_art():
    # An unpainted frame gives the art the map's whole size from its origin: the screen draws
    # the picture at the art's size, from the origin.
    whole = [Item(rrect(0, 0, MAP_W, MAP_H))]
    return whole + meadow() + fence() + scenery() + clock_plaque()


# ----------------------------------------------------------------------------------------------
# Symbols, stage and manifest


def panel_symbol_items():
    """The placeable question panel: its editor drawing `clip` and the text field `output`."""
    x, y, w, h = TEXT_BOX
    return [Use("Screen_IDL_frames", name="clip"),
            Text("output", x, y, w, h, "", size=TEXT_SIZE, color=OUT, wrap=True)]


def stage_items():
    items = [Use("TriviaMap", name="map_map", x=MAP_X, y=0),
             Use("Clock_", name="clock", x=200, y=24)]
    items += [Use("Numsmall_", name="clock%d" % i, x=222 + 14 * i, y=22) for i in range(4)]
    items.append(Use("Screen_", name="ico_screen", x=PANEL[0], y=PANEL[1]))
    for name, _, x in ANSWERS:
        items.append(Use("Medium_", name=name, x=x, y=ANSWER_Y))
    items.append(Use("True_", name="mov_true", x=PANEL[0], y=PANEL[1]))
    items.append(Use("False_", name="mov_false", x=PANEL[0], y=PANEL[1]))
    sx, sy = SCORE_PANEL
    items.append(Use("ScoreBG_", name="ico_scorebg", x=sx, y=sy))
    items += [Use("Nums_", name="score%d" % i, x=sx - 10 + 24 * i, y=sy) for i in range(4)]
    items.append(Use("Score_", name="ico_score", x=sx - 64, y=sy))
    ex, ey = END_PANEL
    items.append(Use("PauseBG_", name="ico_pausebg", x=ex, y=ey))
    for name, sym in (("btn_home", "Medium_"), ("btn_play", "Large_"), ("ico_pause", "Pause_")):
        dx, dy = END[name]
        items.append(Use(sym, name=name, x=ex + dx, y=ey + dy))
    return items


CLASSES = [("Large_", None), ("Medium_", None), ("Nums_", None), ("Numsmall_", None),
           ("Clock_", None), ("Score_", "icon"), ("ScoreBG_", None), ("Pause_", None),
           ("PauseBG_", None), ("Screen_", None), ("True_", None), ("False_", None)]


def manifest():
    classes = {}
    for cls, form in CLASSES:
        classes[cls] = {"class": cls}
        if form:
            classes[cls]["form"] = form
    return {"screen": "TriviaScreen", "stage": "stage.svg", "library": ["art.svg"],
            "include": ["common"], "bitmaps": {"Sky": "sky.png"}, "classes": classes}


def check_layout():
    b = bounds(map_art())
    assert b[0] >= 0 and b[1] >= 0 and b[2] <= MAP_W and b[3] <= MAP_H, b
    # The text box lies inside the panel's paper (the panel's frame is 9 units wide).
    x, y, w, h = TEXT_BOX
    assert -PANEL_W / 2 + 9 <= x and x + w <= PANEL_W / 2 - 9, TEXT_BOX
    assert -PANEL_H / 2 + 9 <= y and y + h <= PANEL_H / 2 - 9, TEXT_BOX
    # The answer buttons stand below the panel, which is drawn over them.
    assert PANEL[1] + PANEL_H / 2 + 6 < ANSWER_Y - ANSWER_RING * 1.1
    # Nothing on the meadow stands where an answer button stands: once the question group is
    # hidden, whatever the map drew there would look like a dead button.
    grass = {item.svg() for item in meadow()}
    drawn = map_art()[1:]
    for _, _, x in ANSWERS:
        mx, my = at(x, ANSWER_Y)
        for item in drawn:
            b = bounds([item])
            if item.svg() not in grass and b[0] < mx + ANSWER_RING and mx - ANSWER_RING < b[2] \
                    and b[1] < my + ANSWER_RING and my - ANSWER_RING < b[3]:
                raise AssertionError("the map draws under an answer button: %s" % (b,))
    # The letters' discs stay inside the face of a pressed button (its face is 0.72 of its
    # radius, and a press shrinks it).
    assert LETTER_SEAT <= ANSWER_RING * 0.72 * min(ui.PRESS_STEPS)
    # The badges and their words lie inside the panel's paper.
    paper = (-PANEL_W / 2 + 9, -PANEL_H / 2 + 9, PANEL_W / 2 - 9, PANEL_H / 2 - 9)
    words = [bounds(tf(word_items(symbol), translate(0, WORD_Y))) for symbol in WORDS]
    for b in words:
        assert paper[0] <= b[0] and paper[1] <= b[1] and b[2] <= paper[2] and b[3] <= paper[3], b
    for k in range(MOVIE_FRAMES):
        badge = BADGE_R * ease_pop(k) * BADGE_SCALE
        assert paper[1] <= BADGE_Y - badge and BADGE_Y + badge + 4 <= min(b[1] for b in words), k
    # The score panel stands clear of the clock's plaque and of the end panel.
    assert CLOCK_PLAQUE[1] + CLOCK_PLAQUE[3] <= SCORE_PANEL[1] - 40
    assert SCORE_PANEL[1] + 40 <= END_PANEL[1] - END["h"] / 2


def documents():
    art = Document("Woolhaven quiz art", "Made by tools/trivia/make_trivia.py; edit the "
                   "generator, not this file.")
    for symbol in WORDS:
        art.symbol(symbol, word_items(symbol))
    art.anim_set("Screen_IDL", [panel_frame(k) for k in range(PANEL_FRAMES)])
    art.symbol("Screen_", panel_symbol_items())
    art.anim_set("True_IDL", [right_frame(k) for k in range(MOVIE_FRAMES)])
    art.symbol("True_", [Use("True_IDL_frames", name="clip")])
    art.anim_set("False_IDL", [wrong_frame(k) for k in range(MOVIE_FRAMES)])
    art.symbol("False_", [Use("False_IDL_frames", name="clip")])
    art.anim_set("PauseBG_IDL", [end_panel_bg()])
    art.symbol("PauseBG_", [Use("PauseBG_IDL_frames", name="clip")])
    art.symbol("TriviaMap", map_art())
    stage = Document("Woolhaven quiz stage", "Made by tools/trivia/make_trivia.py; edit the "
                     "generator, not this file.")
    stage.root = stage_items()
    return {"art.svg": art.text(), "stage.svg": stage.text(),
            "package.json": json.dumps(manifest(), indent=2) + "\n"}


def main(argv):
    check_layout()
    files = documents()
    if "--check" in argv:
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            sky_png(os.path.join(tmp, "sky.png"))
            with open(os.path.join(tmp, "sky.png"), "rb") as f:
                files["sky.png"] = f.read()
        stale = []
        for name, content in files.items():
            path = os.path.join(OUT_DIR, name)
            data = content if isinstance(content, bytes) else content.encode("utf-8")
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
        if stale:
            print("ressources/trivia differs from what tools/trivia/make_trivia.py makes: " +
                  ", ".join(stale))
            return 1
        return 0
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(OUT_DIR, name), "w", encoding="utf-8") as f:
            f.write(content)
    sky_png(os.path.join(OUT_DIR, "sky.png"))
    if "--preview" in argv:
        preview(argv[argv.index("--preview") + 1])
    return 0


def preview(folder):
    """The animations' frames side by side, for a look with rsvg-convert."""
    os.makedirs(folder, exist_ok=True)
    contact_sheet(os.path.join(folder, "answers.svg"),
                  [("True_", [right_frame(k) for k in range(0, MOVIE_FRAMES, 2)]),
                   ("False_", [wrong_frame(k) for k in range(0, MOVIE_FRAMES, 2)])], cell=170)
    contact_sheet(os.path.join(folder, "panel.svg"),
                  [("Screen_", [panel_frame(k) for k in range(PANEL_FRAMES)])], cell=470,
                  zoom=1)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
