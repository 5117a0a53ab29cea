#!/usr/bin/env python3
"""Writes the packages of the two legacy screens, which the shell never loads:

    ressources/legacy/   what both include: the tune `Music` and the sound `CoinFlip`
    ressources/level1/   the prototype level: its field picture map.jpg (drawn to match the
                         walls of its `barrier`), its cast, panels and stage
    ressources/level_0/  the old world-map menu: its map, buttons, digits, speaker, wanderers

Both screen packages include ressources/common for the interface pieces, the scenery and the
shared sounds. Every file comes out the same on every run (python3, standard library only).

    python3 tools/legacy/make_legacy.py [--check] [--out DIR]

--check compares with the committed packages instead of writing.
"""

import argparse
import io
import json
import math
import os
import random
import struct
import sys
import wave

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, os.path.join(ROOT, "tools", "home"))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import legacy_art as art  # noqa: E402
import level_art  # noqa: E402
import make_home  # noqa: E402
from make_level import differences  # noqa: E402
import make_music  # noqa: E402
import make_sounds  # noqa: E402
import raster  # noqa: E402
import scenery_art  # noqa: E402
import ui_art as ui  # noqa: E402
from jpeg_writer import write_jpeg_bytes  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import (Document, Group, Item, Path, Use, circle, ellipse, fill, line,  # noqa: E402
                    outlined, poly, rrect, smooth, tf, translate)

RESSOURCES = os.path.join(ROOT, "ressources")
ORIGIN = "Made by tools/legacy/make_legacy.py; edit the generator, not this file."


def document(title):
    return Document(title, ORIGIN)


def manifest_bytes(manifest):
    return (json.dumps(manifest, indent=2) + "\n").encode()


# ---------------------------------------------------------------------------------------------
# Sounds


def wav_bytes(samples, rate):
    """16-bit mono WAV of float samples, normalised to a peak of 0.89."""
    peak = max(1e-9, max(abs(s) for s in samples))
    k = min(1.0, 0.89 / peak)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * k)) * 32767))
                               for s in samples))
    return out.getvalue()


TUNE_RATE = 11025  # an older, thinner tune than the shell's
TUNE_BEAT = 0.42
# A skipping tune in D major, one bar of three beats per line: (note or None, beats).
TUNE = [
    [("A4", 1), ("D5", 1), ("F#5", 1)],
    [("E5", 1.5), ("D5", 0.5), ("B4", 1)],
    [("A4", 1), ("F#4", 1), ("A4", 1)],
    [("B4", 2), (None, 1)],
    [("G4", 1), ("B4", 1), ("D5", 1)],
    [("C#5", 1.5), ("B4", 0.5), ("A4", 1)],
    [("F#4", 1), ("E4", 1), ("C#5", 1)],
    [("D5", 2), (None, 1)],
]
TUNE_BASS = ["D3", "G2", "D3", "G2", "G2", "A2", "A2", "D3"]


def legacy_tune():
    make_music.RATE = TUNE_RATE  # the synth reads its rate when it plays
    beat = int(TUNE_BEAT * TUNE_RATE)
    buf = [0.0] * (beat * 3 * len(TUNE))
    rng = random.Random(11)
    for bar, notes in enumerate(TUNE):
        pos = bar * 3 * beat
        for name, beats in notes:
            if name:
                make_music.add(buf, pos, make_music.flute(make_music.freq(name),
                                                          beats * TUNE_BEAT * 0.85, 0.3))
            pos += int(beats * beat)
        root = make_music.freq(TUNE_BASS[bar])
        make_music.add(buf, bar * 3 * beat, make_music.bass(root, 1.0, 0.3))
        for k in (1, 2):
            make_music.add(buf, bar * 3 * beat + k * beat,
                           make_music.pluck(root * 2, 0.6, 0.12, rng))
    return wav_bytes(buf, TUNE_RATE)


def coin_flip():
    t = make_sounds.tone
    return wav_bytes(make_sounds.seq(t(988, 0.06, "square", 0.4),
                                     t(1319, 0.32, "square", 0.35, decay=9)), make_sounds.RATE)


def legacy_package():
    return {
        "package.json": manifest_bytes({"sounds": {"CoinFlip": "sounds/CoinFlip.wav",
                                                   "Music": "sounds/Music.wav"}}),
        "sounds/Music.wav": legacy_tune(),
        "sounds/CoinFlip.wav": coin_flip(),
    }


# ---------------------------------------------------------------------------------------------
# Shared: set symbols and placeable symbols of the direction-list actors.


def sets_and_actor(doc, prefix, sets, hit=None):
    """The set symbols PREFIX+KEY of (key, frames) or (key, existing frames symbol), then the
    placeable symbol PREFIX: its editor drawing `clip` (the first set) and its hit area."""
    first = None
    for key, frames in sets:
        frames_symbol = frames if isinstance(frames, str) else prefix + key + "_frames"
        if not isinstance(frames, str):
            doc.symbol(frames_symbol, frames=frames)
        doc.symbol(prefix + key, [Use(frames_symbol, name="clip")])
        first = first or frames_symbol
    doc.symbol(prefix, [Use(first, name="clip")] + ([hit] if hit else []))


def screen_manifest(screen, classes):
    """The manifest of a legacy screen package: its stage, its art, the shared packages it
    includes, and its symbols bound to the classes (symbol -> class name)."""
    return {"screen": screen, "stage": "stage.svg", "library": ["art.svg"],
            "include": ["legacy", "common"],
            "classes": {s: {"class": c} for s, c in classes.items()}}


def stage_at(offset_x, offset_y):
    """Stage coordinates of map points for a map centred on the 480 x 320 design stage."""
    return lambda mx, my: (mx + offset_x, my + offset_y)


def placed(at, symbol, point, name=None):
    """An instance of `symbol` on the stage at the map point, through `at` (see stage_at)."""
    x, y = at(*point)
    return Use(symbol, name=name, x=x, y=y)


def words(text, size, x, y, color=WOOL, outline=OUT, sw=None, regular=False):
    return make_home.words(text, size, x, y, color, outline, sw, regular)


def plain_button(name, x, y, r, glyph, rim=GRASS, rim_dark=GRASS_D):
    """A plain button of a panel: a round seat with a picture, as one named group."""
    items = ui.button_base(r, rim, rim_dark, face=WOOL, face_opacity=1.0)
    items += glyph(r * 0.62, OUT)
    return Group(tf(items, translate(x, y)), name=name)


# ---------------------------------------------------------------------------------------------
# level1: the prototype level. The field is 960 x 640 design units, centred on the stage.

FIELD_W, FIELD_H = 960, 640
HEDGE = 40
FIELD_AT = stage_at((480 - FIELD_W) / 2, (320 - FIELD_H) / 2)

# The walls inside the field: kind, then its numbers (see WALLS_SHAPES).
POND = {"x": 705, "y": 440, "rx": 95, "ry": 56}
STONE_WALL = {"x": 270, "y": 150, "width": 26, "height": 170}
FENCE = (520, 150, 210, 16)
ROCKS = (190, 470, 44)
BARN = (760, 80, 120, 84)
HAY = (440, 530, 28)

HERO = (480, 320)
SHEEP = [(150, 150), (380, 110), (620, 270), (830, 250), (880, 560), (560, 570), (330, 420),
         (120, 330), (420, 240), (640, 100), (250, 570), (880, 390)]
COINS = [(200, 220), (360, 200), (470, 150), (560, 220), (700, 215), (840, 215), (880, 320),
         (760, 560), (600, 520), (480, 440), (340, 520), (110, 560), (90, 100), (540, 350)]
WOLVES = [(760, 300), (200, 380), (590, 360)]
SCENERY = [("Bush1_", 70, 82), ("Bush1_", 900, 604), ("Bush1_", 300, 88),
           ("Bush2_", 905, 300), ("Bush2_", 80, 604), ("Bush2_", 520, 606),
           ("Grass1_", 400, 470), ("Grass1_", 660, 560), ("Grass1_", 150, 262),
           ("Grass1_", 820, 470), ("Grass1_", 560, 300), ("Grass1_", 250, 252)]
GEAR = (34, 30)      # stage units: these never scroll
ACTION = (440, 282)
PANELS = (480, 0)    # the panels hang from the stage's top-right corner


def wall_shapes():
    cx, cy, r = ROCKS
    hx, hy, hr = HAY
    return [level_art.border_ring(FIELD_W, FIELD_H, HEDGE), level_art.pond_shape(POND),
            level_art.stone_wall_shape(STONE_WALL), rrect(*FENCE), circle(cx, cy, r),
            rrect(*BARN), circle(hx, hy, hr)]


def inside_walls(x, y):
    """Whether a field point lies in a wall (the shapes of wall_shapes, by their numbers)."""
    if not (HEDGE <= x <= FIELD_W - HEDGE and HEDGE <= y <= FIELD_H - HEDGE):
        return True
    if ((x - POND["x"]) / POND["rx"]) ** 2 + ((y - POND["y"]) / POND["ry"]) ** 2 <= 1:
        return True
    for rx, ry, rw, rh in ((STONE_WALL["x"], STONE_WALL["y"], STONE_WALL["width"],
                            STONE_WALL["height"]), FENCE, BARN):
        if rx <= x <= rx + rw and ry <= y <= ry + rh:
            return True
    return any(math.hypot(x - cx, y - cy) <= r for cx, cy, r in (ROCKS, HAY))


def barn_art():
    x, y, w, h = BARN
    items = [fill(rrect(x + 4, y + 8, w, h, 4), SHADOW, 0.3),
             outlined(rrect(x, y + 22, w, h - 22, 3), RED, OUT, 2),
             outlined(poly([(x - 6, y + 26), (x + w / 2, y - 4), (x + w + 6, y + 26)]), WOOD_D,
                      OUT, 2),
             outlined(rrect(x + w / 2 - 16, y + 42, 32, h - 42, 2), WOOD_L, OUT, 1.6)]
    items.append(line(Path().M(x + w / 2 - 16, y + 42).L(x + w / 2 + 16, y + h), OUT, 1.4))
    items.append(line(Path().M(x + w / 2 + 16, y + 42).L(x + w / 2 - 16, y + h), OUT, 1.4))
    return items


def rocks_art():
    cx, cy, r = ROCKS
    items = [fill(circle(cx + 3, cy + 6, r), SHADOW, 0.25)]
    for dx, dy, rr, c in ((-14, 8, 26, STONE_D), (16, 10, 22, STONE), (0, -12, 28, STONE),
                          (-6, 16, 16, STONE_L), (18, -8, 14, STONE_L)):
        items.append(outlined(ellipse(cx + dx, cy + dy, rr, rr * 0.8), c, OUT, 1.8))
    return items


def hay_art():
    cx, cy, r = HAY
    items = [fill(circle(cx + 3, cy + 5, r), SHADOW, 0.25),
             outlined(circle(cx, cy, r), GOLD, GOLD_D, 2)]
    for i in range(9):
        a = math.radians(i * 40 + 10)
        items.append(line(Path().M(cx + 6 * math.cos(a), cy + 6 * math.sin(a))
                          .L(cx + (r - 4) * math.cos(a), cy + (r - 4) * math.sin(a)), GOLD_D, 1.4))
    return items


def field_ground(rnd):
    items = []
    for _ in range(70):
        x, y = rnd.uniform(60, FIELD_W - 60), rnd.uniform(60, FIELD_H - 60)
        items.append(fill(ellipse(x, y, rnd.uniform(20, 48), rnd.uniform(10, 22)),
                          rnd.choice(("#86c95a", "#74b94a", "#8fd062"))))
    track = smooth([(60, 420), (260, 380), (480, 320), (620, 330), (860, 150), (930, 120)],
                   closed=False)
    items.append(line(track, "#cdb57c", 30))
    items.append(line(track, "#d9c48e", 20))
    for _ in range(260):
        x, y = rnd.uniform(50, FIELD_W - 50), rnd.uniform(50, FIELD_H - 50)
        tuft = Path().M(x - 3, y).L(x - 4, y - 5).M(x, y).L(x, y - 7).M(x + 3, y).L(x + 5, y - 5)
        items.append(line(tuft, GRASS_D, 1.2))
    for _ in range(90):
        x, y = rnd.uniform(50, FIELD_W - 50), rnd.uniform(50, FIELD_H - 50)
        items.append(fill(circle(x, y, 2.4), rnd.choice((WHITE, GOLD, RED, CREAM))))
        items.append(fill(circle(x, y, 0.9), GOLD_D))
    return items


def field_picture():
    """The field's map picture: the meadow, the track, and every wall where the barrier has it."""
    rnd = random.Random(1)
    items = field_ground(rnd)
    items += level_art.pond_art(POND)
    items += level_art.stone_wall_art(STONE_WALL)
    items += level_art.fence(*FENCE)
    items += rocks_art() + barn_art() + hay_art()
    items += level_art.hedge(FIELD_W, FIELD_H, HEDGE)
    canvas = raster.Canvas(FIELD_W, FIELD_H, raster.parse_colour(GRASS))
    canvas.paint(items)
    return write_jpeg_bytes(FIELD_W, FIELD_H, canvas.rgb(), quality=85)


def level1_art():
    doc = document("Woolhaven prototype field: cast, controls and panels")
    sets_and_actor(doc, "Hero_", [("D", [art.dog_front(k) for k in range(6)]),
                                  ("U", [art.dog_back(k) for k in range(6)]),
                                  ("UL", [art.dog_away(k) for k in range(6)]),
                                  ("DL", [art.dog_side(k) for k in range(6)])],
                   art.hit_area(rrect(-18, -24, 36, 24)))
    sets_and_actor(doc, "Sheep_", [("DL", [art.sheep_walk(k) for k in range(4)]),
                                   ("A", [art.sheep_taken(k) for k in range(5)])],
                   art.hit_area(rrect(-16, -24, 32, 24)))
    sets_and_actor(doc, "Wolf_", [("DL", [art.wolf_side(k) for k in range(6)]),
                                  ("A", [art.wolf_bark(k) for k in range(4)])],
                   art.hit_area(rrect(-22, -28, 44, 28)))
    sets_and_actor(doc, "Coin_", [("D", [art.coin(k) for k in range(6)]),
                                  ("A", [art.coin_taken(k) for k in range(5)])],
                   art.hit_area(circle(0, -12, 9)))
    sets_and_actor(doc, "Action_", [("D", ui.button_frames(24, GOLD, GOLD_D,
                                                           ui.paw_picture(12)))])
    sets_and_actor(doc, "Gear_", [("D", [ui.button_frames(16, WOOD, WOOD_D,
                                                          ui.gear_icon(9))[0]])])
    sets_and_actor(doc, "Dpad_", [("D", "Dpad_IDL_frames")])
    sets_and_actor(doc, "Bush1_", [("D", "Bush1_IDL_frames")])
    sets_and_actor(doc, "Bush2_", [("D", "Bush2_IDL_frames")])
    sets_and_actor(doc, "Grass1_", [("D", [art.grass_tuft()])])
    doc.symbol("Walls", [Item(p, fill="#ff3030", opacity=0.35, evenodd=(i == 0))
                         for i, p in enumerate(wall_shapes())])
    doc.symbol("BeginPanel", begin_panel())
    doc.symbol("MultiPanel", multi_panel_buttons(), frames=multi_panel_frames())
    return doc


# The panels are drawn leftwards from their origin, the device screen's top-right corner: the
# card stands in the design stage's 480 x 320, a dimming cloth reaches 720 units to the left.
CARD = (-240, 160)


def panel_back(title, lines):
    cx, cy = CARD
    items = [fill(rrect(-720, 0, 720, 320), SHADOW, 0.45)]
    items += tf(ui.panel(300, 196), translate(cx, cy))
    items += words(title, 26, cx, cy - 46, WOOD_D, None, 0)
    for i, text in enumerate(lines):
        items += words(text, 12, cx, cy - 14 + 18 * i, OUT, None, 0, regular=True)
    return items


def begin_panel():
    cx, cy = CARD
    items = panel_back("Woolhaven", ["A prototype field. Round up four sheep,",
                                     "and leave the gold alone: four coins",
                                     "picked up and the field is lost."])
    button = plain_button("btn", cx, cy + 62, 20, ui.glyph_play)
    return items + [button]


def multi_panel_frames():
    return [panel_back("Paused", ["The flock waits for you."]),
            panel_back("Well done!", ["Four sheep rounded up."]),
            panel_back("Too greedy!", ["Four coins picked up:", "the field is lost."])]


def multi_panel_buttons():
    cx, cy = CARD
    y = cy + 62
    return [plain_button("home_btn", cx - 96, y, 17, ui.glyph_home),
            plain_button("replay_btn", cx - 32, y, 17, ui.glyph_replay),
            plain_button("quit_btn", cx + 32, y, 17, make_home.glyph_quit, RED, RED_D),
            plain_button("multi_btn", cx + 96, y, 17, ui.glyph_play)]


def level1_stage():
    doc = document("Woolhaven prototype field: stage")
    at = FIELD_AT
    items = [placed(at, "Walls", (0, 0), "barrier")]
    items += [placed(at, symbol, (x, y)) for symbol, x, y in SCENERY]
    for positions, symbol in ((COINS, "Coin_"), (SHEEP, "Sheep_"), (WOLVES, "Wolf_")):
        items += [placed(at, symbol, p) for p in positions]
    items.append(placed(at, "Hero_", HERO, "hero"))
    items.append(Use("Dpad_", name="dpad", x=240, y=160))
    items.append(Use("Gear_", name="gear", x=GEAR[0], y=GEAR[1]))
    items.append(Use("Action_", name="action", x=ACTION[0], y=ACTION[1]))
    items.append(Use("BeginPanel", name="scr_begin", x=PANELS[0], y=PANELS[1]))
    items.append(Use("MultiPanel", name="scr_multi", x=PANELS[0], y=PANELS[1]))
    doc.root = items
    return doc


def level1_manifest():
    classes = {"Hero_": "ProtoHero", "Sheep_": "ProtoSheep", "Wolf_": "ProtoWolf",
               "Coin_": "ProtoCoin", "Action_": "ProtoAction", "Gear_": "ProtoGear",
               "Dpad_": "ProtoDpad", "Bush1_": "ProtoBush1", "Bush2_": "ProtoBush2",
               "Grass1_": "ProtoGrass1", "BeginPanel": "ProtoBeginPanel",
               "MultiPanel": "ProtoMultiPanel"}
    return screen_manifest("PrototypeLevelScreen", classes)


def check_field():
    for what, points in (("hero", [HERO]), ("sheep", SHEEP), ("coin", COINS),
                         ("wolf", WOLVES)):
        for x, y in points:
            # a figure's hit area reaches about 24 units above and 22 beside its feet
            for dx, dy in ((0, 0), (-22, 0), (22, 0), (0, -26), (-22, -26), (22, -26)):
                assert not inside_walls(x + dx, y + dy), (what, x, y)
    assert len(SHEEP) >= 9 and len(COINS) >= 11
    # the field covers the widest screen (2.2 : 1 is 704 units) at any factor
    assert FIELD_W >= 704 and FIELD_H >= 320


def level1_package():
    check_field()
    return {
        "package.json": manifest_bytes(level1_manifest()),
        "art.svg": level1_art().text().encode(),
        "stage.svg": level1_stage().text().encode(),
        "map.jpg": field_picture(),
    }


# ---------------------------------------------------------------------------------------------
# level_0: the old world-map menu. The map is 960 x 640, four pages of 480 x 320:
#
#     home page (title, play, info, quit, music) | level page (level stepper, world, load)
#     info page (about, the maker's page)          | the meadow (pond and wanderers)
#
# A pan ends where the map meets the screen's edges on the side of its marker, so each marker
# lies beyond the map's corner of its page.

MENU_W, MENU_H = 960, 640
PAGE_W, PAGE_H = 480, 320
MENU_AT = stage_at((480 - MENU_W) / 2, (320 - MENU_H) / 2)
HORIZON = 96
MARKERS = {"marker_home": (-8, -8), "marker_play": (MENU_W + 8, -8),
           "marker_info": (-8, MENU_H + 8)}
MENU_POND = (780, 500, 60, 28)
RIM = 18

# (instance, symbol, map x, map y, glyph painted under a ring button or None)
MENU_BUTTONS = [
    ("BTN_play", "Large_", 240, 196, "play"),
    ("BTN_info", "Medium_", 130, 266, "info"),
    ("BTN_home", "Medium_", 350, 266, "quit"),
    ("BTN_minus", "Small_", PAGE_W + 168, 122, "minus"),
    ("BTN_plus", "Small_", PAGE_W + 312, 122, "plus"),
    ("BTN_load", "Large_", PAGE_W + 240, 270, "play"),
    ("BTN_back_1", "Back_", PAGE_W + 40, 282, None),
    ("BTN_logo", "Logo_", 240, PAGE_H + 226, None),
    ("BTN_back_3", "Back_", 40, PAGE_H + 282, None),
]
BUTTON_RADIUS = {"Large_": 24, "Medium_": 20, "Small_": 16, "Back_": 18, "Logo_": 22}
DIGITS = [("numA", PAGE_W + 226, 122), ("numB", PAGE_W + 254, 122)]
WORLD = (PAGE_W + 240, 186)
SPEAKER = (440, 36)
MENU_SCENERY = [("Home_", 420, 250), ("Levels_", PAGE_W + 420, 200), ("Bush2_", 30, 306),
                ("Rock1_", PAGE_W + 440, 300), ("Shroom_", 450, PAGE_H + 300),
                ("Bush2_", PAGE_W + 60, PAGE_H + 120), ("Rock1_", PAGE_W + 420, PAGE_H + 80),
                ("Shroom_", PAGE_W + 120, PAGE_H + 280)]
WANDERERS = [("Dog1_", PAGE_W + 160, PAGE_H + 200), ("Sheep1_", PAGE_W + 250, PAGE_H + 120),
             ("Sheep1_", PAGE_W + 380, PAGE_H + 250), ("Cloud_", PAGE_W + 200, PAGE_H + 90)]
# Where the wanderers may not walk: the rim, the sky, the pages' buttons and boards, the pond.
MENU_BLOCKS = [(0, 0, MENU_W, HORIZON + 20), (70, 150, 340, 150), (PAGE_W + 60, 110, 360, 200),
               (20, PAGE_H + 10, 440, 300)]


def menu_meadow():
    rnd = random.Random(5)
    items = [fill(rrect(0, 0, MENU_W, MENU_H), SKY)]
    hills = [(x, HORIZON - 16 - 12 * math.sin(x / 70.0) - 6 * math.sin(x / 23.0))
             for x in range(0, MENU_W + 1, 48)]
    items.append(fill(smooth(hills, closed=False) + Path().L(MENU_W, MENU_H).L(0, MENU_H).Z(),
                      GRASS_L))
    near = [(x, HORIZON + 6 - 8 * math.sin(x / 90.0 + 1)) for x in range(0, MENU_W + 1, 60)]
    items.append(fill(smooth(near, closed=False) + Path().L(MENU_W, MENU_H).L(0, MENU_H).Z(),
                      GRASS))
    for _ in range(30):
        x, y = rnd.uniform(60, MENU_W - 60), rnd.uniform(HORIZON + 40, MENU_H - 40)
        items.append(fill(ellipse(x, y, rnd.uniform(30, 60), rnd.uniform(10, 18)), GRASS_L, 0.45))
    for _ in range(70):
        x, y = rnd.uniform(20, MENU_W - 20), rnd.uniform(HORIZON + 30, MENU_H - 20)
        items.append(line(Path().M(x - 3, y).L(x - 4, y - 5).M(x, y).L(x, y - 7)
                          .M(x + 3, y).L(x + 5, y - 5), GRASS_D, 1.2, 0.8))
    path = smooth([(120, 300), (300, 290), (480, 330), (620, 300), (840, 330)], closed=False)
    items.append(line(path, WOOD_L, 24, 0.55))
    cx, cy, rx, ry = MENU_POND
    items += [outlined(ellipse(cx, cy, rx + 6, ry + 5), STONE_L, STONE_D, 1.6),
              fill(ellipse(cx, cy, rx, ry), SKY),
              fill(ellipse(cx - 14, cy - 6, rx * 0.45, ry * 0.28), WHITE, 0.5)]
    for _ in range(40):
        x, y = rnd.uniform(20, MENU_W - 20), rnd.uniform(HORIZON + 40, MENU_H - 20)
        items.append(fill(circle(x, y, 2.2), rnd.choice((WHITE, GOLD, RED, CREAM))))
    return items


def menu_pages():
    items = words("Woolhaven", 46, 240, 76, WOOL, OUT, 8)
    items += words("the old map", 14, 240, 100, CREAM, OUT, 3)
    # the level page
    x0 = PAGE_W
    items += make_home.board(x0 + 60, 40, 360, 190)
    items += words("choose a level", 16, x0 + 240, 76, WOOD_D, None, 0)
    items.append(outlined(rrect(x0 + 206, 100, 68, 44, 8), WOOD_D, OUT, 1.4))
    # the info page
    y0 = PAGE_H
    items += make_home.board(40, y0 + 30, 400, 150)
    items += words("About", 22, 240, y0 + 66, WOOD_D, None, 0)
    for i, text in enumerate(["The old map of Woolhaven. Choose a level",
                              "and press play: the prototype field opens,",
                              "whichever level you choose."]):
        items += words(text, 11, 240, y0 + 96 + 18 * i, OUT, None, 0, regular=True)
    items += words("the maker", 11, 240, y0 + 266, WOOL, OUT, 2.4)
    for inst, symbol, x, y, glyph in MENU_BUTTONS:
        if glyph:
            items += ui.socket(x, y, BUTTON_RADIUS[symbol] * 0.72, make_home.GLYPHS[glyph])
    return items


def menu_map():
    return menu_meadow() + menu_pages()


def menu_barrier():
    ring = rrect(0, 0, MENU_W, MENU_H) + rrect(RIM, RIM, MENU_W - 2 * RIM, MENU_H - 2 * RIM)
    items = [Item(ring, fill="#ff3030", opacity=0.35, evenodd=True)]
    for x, y, w, h in MENU_BLOCKS:
        items.append(Item(rrect(x, y, w, h, 12), fill="#ff3030", opacity=0.35))
    cx, cy, rx, ry = MENU_POND
    items.append(Item(ellipse(cx, cy, rx + 10, ry + 10), fill="#ff3030", opacity=0.35))
    return items


def level0_art():
    doc = document("Woolhaven old world map: map, buttons and wanderers")
    for symbol in ("Large_", "Medium_", "Small_", "Back_", "Logo_"):
        hit = art.hit_area(circle(0, 0, BUTTON_RADIUS[symbol]))
        sets_and_actor(doc, symbol, [("D", symbol + "IDL_frames")], hit)
    for symbol in ("Home_", "Levels_", "Nums_", "Bush2_", "Rock1_", "Shroom_"):
        doc.symbol(symbol + "D", [Use(symbol + "IDL_frames", name="clip")])
    doc.symbol("Speaker_DL", [Use("Speaker_IDL_frames", name="clip")])
    sets_and_actor(doc, "World_", [("D", [art.world_badge(k) for k in range(2)])])
    sets_and_actor(doc, "Sheep1_", [("DL", [art.sheep_walk(k) for k in range(4)])],
                   art.hit_area(rrect(-16, -24, 32, 24)))
    sets_and_actor(doc, "Dog1_", [("DL", [art.dog_side(k) for k in range(6)]),
                                  ("UL", [art.dog_away(k) for k in range(6)])],
                   art.hit_area(rrect(-24, -26, 44, 26)))
    sets_and_actor(doc, "Cloud_", [("DL", [make_home.cloud_frame(k) for k in range(3)])],
                   art.hit_area(rrect(-22, -52, 44, 34)))
    doc.symbol("Marker", [line(Path().M(-6, 0).L(6, 0).M(0, -6).L(0, 6), RED, 1.0)])
    doc.symbol("MenuMap", menu_map())
    doc.symbol("MenuBarrier", menu_barrier())
    return doc


def level0_stage():
    doc = document("Woolhaven old world map: stage")
    at = MENU_AT
    items = [placed(at, "MenuMap", (0, 0), "map_map"), placed(at, "MenuBarrier", (0, 0), "barrier")]
    items += [placed(at, "Marker", p, name) for name, p in MARKERS.items()]
    items += [placed(at, symbol, (x, y)) for symbol, x, y in MENU_SCENERY + WANDERERS]
    items += [placed(at, symbol, (x, y), inst) for inst, symbol, x, y, _ in MENU_BUTTONS]
    items += [placed(at, "Nums_", (x, y), name) for name, x, y in DIGITS]
    items += [placed(at, "World_", WORLD, "worlds"), placed(at, "Speaker_", SPEAKER, "speaker")]
    doc.root = items
    return doc


def level0_manifest():
    classes = {"Back_": "MenuBack", "Large_": "MenuLarge", "Logo_": "MenuLogo",
               "Medium_": "MenuMedium", "Small_": "MenuSmall", "Speaker_": "MenuSpeaker",
               "Home_": "MenuHomeIcon", "Levels_": "MenuLevelsIcon", "Nums_": "MenuNums",
               "World_": "MenuWorld", "Bush2_": "MenuBush2", "Rock1_": "MenuRock1",
               "Shroom_": "MenuShroom", "Cloud_": "MenuCloud", "Dog1_": "MenuDog",
               "Sheep1_": "MenuSheep"}
    return screen_manifest("PrototypeMenuScreen", classes)


def check_menu():
    from svglib import bounds
    b = bounds(menu_map())
    assert b[0] >= 0 and b[1] >= 0 and b[2] <= MENU_W and b[3] <= MENU_H, b
    for inst, symbol, x, y, _ in MENU_BUTTONS:
        r = BUTTON_RADIUS[symbol]
        px, py = x % PAGE_W, y % PAGE_H
        assert r <= px <= PAGE_W - r and r <= py <= PAGE_H - r, inst
    assert PAGE_W * 2 >= 704


def level0_package():
    check_menu()
    return {
        "package.json": manifest_bytes(level0_manifest()),
        "art.svg": level0_art().text().encode(),
        "stage.svg": level0_stage().text().encode(),
    }


# ---------------------------------------------------------------------------------------------


PACKAGES = {"legacy": legacy_package, "level1": level1_package, "level_0": level0_package}


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=RESSOURCES, help="the folder the packages go in")
    ap.add_argument("--check", action="store_true",
                    help="compare with the committed packages instead of writing")
    a = ap.parse_args(argv)
    failed = False
    for name, make in PACKAGES.items():
        files = make()
        folder = os.path.join(a.out, name)
        if a.check:
            for file, how in differences(files, folder):
                print("%s/%s: %s" % (name, file, how))
                failed = True
            continue
        for file, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, file)), exist_ok=True)
            with open(os.path.join(folder, file), "wb") as f:
                f.write(data)
    if a.check and not failed:
        print("the legacy packages match their generator")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
