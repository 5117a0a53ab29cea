#!/usr/bin/env python3
"""Writes ressources/home: the home screen's package.

The home map is 1440 x 640 design units, four pages of 720 x 320 in a two-by-two grid:

    home page (title, play, info, quit, music)   | level page (level choice, clock, score, load)
    info page (about, maker's page, reset)        | social page (web panel, scores, invite)

Each page's buttons stand inside its left 427 units, so a 4:3 screen shows all of them; wider
screens (up to 2.2:1, 704 units) see more of the meadow beside them. The map is centred on the
design stage, as the screen expects: its top-left corner is at (-480, -160).

    python3 tools/home/make_home.py [--preview DIR]
"""

import json
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import ui_art as ui  # noqa: E402
import ttf  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import (Document, Group, Item, Path, Use, bounds, circle, ellipse, fill, line,  # noqa: E402
                    outlined, poly, rrect, scale, smooth, tf, translate)

OUT_DIR = os.path.join(ROOT, "ressources", "home")

MAP_W, MAP_H = 1440, 640
PAGE_W, PAGE_H = 720, 320
MAP_X, MAP_Y = (480 - MAP_W) / 2, (320 - MAP_H) / 2  # the map's top-left on the design stage
HORIZON = 112  # the top pages show sky above this line

PAGES = {"marker_home": (0, 0), "marker_play": (PAGE_W, 0), "marker_info": (0, PAGE_H),
         "marker_score": (PAGE_W, PAGE_H)}
BOOK = (PAGE_W + 75, PAGE_H + 40)
# The markers of pages on the map's top or left edge lie a little beyond it, so the camera meets
# the map's bound there and the page lands exactly on the screen's corner.
EDGE = 8
MARKERS = {name: (x - EDGE if x == 0 else x, y - EDGE if y == 0 else y)
           for name, (x, y) in PAGES.items()}  # the web panel's top-left corner (340 x 240 units)

# ----------------------------------------------------------------------------------------------
# Layout, in map units: every named instance and where it stands.


def page(name, x, y):
    px, py = PAGES[name]
    return px + x, py + y


BUTTONS = [
    # (instance, symbol, page, x, y, glyph under a plain ring button or None)
    ("BTN_play", "Large_", "marker_home", 213, 182, "play"),
    ("BTN_info", "Small_", "marker_home", 112, 262, "info"),
    ("BTN_home", "Medium_", "marker_home", 314, 262, "quit"),
    ("BTN_minus", "Small_", "marker_play", 122, 92, "minus"),
    ("BTN_plus", "Small_", "marker_play", 304, 92, "plus"),
    ("BTN_load", "Large_", "marker_play", 213, 268, "play"),
    ("BTN_back_1", "Back_", "marker_play", 40, 280, None),
    ("BTN_book", "Book_", "marker_play", 386, 280, None),
    ("BTN_logo", "Logo_", "marker_info", 128, 214, None),
    ("BTN_reset", "Reset_", "marker_info", 298, 214, None),
    ("BTN_back_3", "Back_", "marker_info", 40, 280, None),
    ("BTN_return", "Back_", "marker_score", 38, 160, None),
    ("BTN_score", "Score_", "marker_score", 185, 178, None),
    ("BTN_invite", "Invite", "marker_score", 305, 178, None),
]

RING_RADIUS = {"Large_": 24, "Medium_": 20, "Small_": 16}

LEVEL_NUMBER = [("numA", 201, 92), ("numB", 225, 92)]
CLOCK_ROW = [("clock%d" % i, 124 + 15 * i, 150) for i in range(4)]
SCORE_ROW = [("score%d" % i, 262 + 15 * i, 150) for i in range(4)]
TOTAL_ROW = [("total%d" % i, 150 + 25 * i, 202) for i in range(6)]
SPEAKER = page("marker_home", 398, 30)

SCENERY = [
    # home page: the farmhouse and its garden, right of the buttons
    ("Home_", "marker_home", 512, 262), ("Tree1_", "marker_home", 446, 196),
    ("Tree2_", "marker_home", 676, 200), ("Bush1_", "marker_home", 640, 300),
    ("Bush2_", "marker_home", 30, 306), ("Shroom_", "marker_home", 460, 300),
    ("Peg_", "marker_home", 408, 300),
    # level page
    ("Levels_", "marker_play", 520, 150), ("Tree2_", "marker_play", 640, 200),
    ("Rock1_", "marker_play", 470, 290), ("Bush1_", "marker_play", 600, 300),
    ("Log_", "marker_play", 690, 270),
    # info page
    ("Sign_", "marker_info", 480, 110), ("Youtube_", "marker_info", 580, 150),
    ("Tree1_", "marker_info", 660, 120), ("Rock3_", "marker_info", 470, 300),
    ("Shroom_", "marker_info", 620, 300), ("Bush2_", "marker_info", 455, 215),
    # social page
    ("Board_", "marker_score", 520, 140), ("Tree1_", "marker_score", 640, 190),
    ("Rock2_", "marker_score", 470, 300), ("Bush1_", "marker_score", 690, 120),
    ("Peg_", "marker_score", 20, 60),
]

WANDERERS = [
    ("Hound_", 560, 380), ("Sheep_", 520, 480), ("Sheep_", 600, 540), ("Sheep_", 1240, 460),
    ("Sheep_", 1180, 250), ("Cloud_", 620, 560), ("Cloud_", 1330, 400),
]

# Where wanderers may not stand, in map units: the map's rim, the sky over the top pages, the
# pond and the button areas of each page.
RIM = 18
BLOCKS = [
    (0, 0, MAP_W, HORIZON + 30),  # sky and hills of the top pages
    (80, 150, 270, 140),  # home page buttons
    (750, 130, 380, 180),  # level page board and buttons
    (30, 330, 380, 290),  # info page board and buttons
    (730, 350, 420, 260),  # social page panel and buttons
]
POND = (1290, 560, 50, 24)  # centre x, centre y, radii (on the social page's meadow)


# ----------------------------------------------------------------------------------------------
# The wanderers' art, drawn facing left about the point where they stand.


def sheep_frame(k):
    bob = (0, -1.0, 0, -1.0)[k]
    legs = ((-9, 0), (-3, 0), (5, 0), (11, 0))
    swing = (2.5, -2.5, -2.5, 2.5)
    items = [fill(ellipse(0, 0, 17, 4), SHADOW, 0.22)]
    for i, (lx, _) in enumerate(legs):
        dx = swing[k] if i % 2 == 0 else -swing[k]
        items.append(outlined(rrect(lx - 1.8 + dx * 0.4, -9, 3.6, 9, 1.6), BLACK, BLACK, 0.6))
    body = smooth([(-14, -14 + bob), (-10, -21 + bob), (-2, -24 + bob), (6, -23 + bob),
                   (13, -20 + bob), (16, -13 + bob), (12, -7 + bob), (3, -6 + bob),
                   (-6, -6 + bob), (-13, -8 + bob)], tension=1.0)
    items.append(outlined(body, WOOL, OUT, 1.6))
    for cx, cy, r in ((-6, -19, 4), (2, -21, 4.5), (9, -17, 4), (0, -13, 4)):
        items.append(line(Path(circle(cx, cy + bob, r).cmds), WOOL_SH, 1.0, 0.8))
    head = ellipse(-17, -17 + bob, 5.5, 4.6, rot=-15)
    items.append(outlined(head, BLACK, OUT, 1.2))
    items.append(outlined(ellipse(-15, -22 + bob, 2.6, 1.6, rot=-30), BLACK, OUT, 0.8))
    items.append(fill(circle(-19, -18.5 + bob, 1.1), WHITE))
    items.append(outlined(smooth([(-15, -22 + bob), (-11, -25 + bob), (-9, -21 + bob)],
                                 closed=False), WOOL, OUT, 1.0))
    return items


def dog_frame(k):
    phase = 2 * math.pi * k / 6.0
    bob = -1.0 * abs(math.sin(phase))
    items = [fill(ellipse(0, 0, 21, 4.5), SHADOW, 0.22)]
    for i, lx in enumerate((-11, -5, 8, 14)):
        a = math.sin(phase + (0 if i in (0, 3) else math.pi)) * 3.2
        leg = Path().M(lx, -10 + bob).L(lx + a, -1)
        items.append(line(leg, OUT, 4.4))
        items.append(line(leg, "#3b2a20" if i < 2 else "#3b2a20", 3.0))
        items.append(fill(ellipse(lx + a - 0.8, -0.8, 2.4, 1.3), WOOL))
    tail = smooth([(16, -17 + bob), (22, -22 + bob + math.sin(phase) * 2), (25, -27 + bob)],
                  closed=False)
    items.append(line(tail, OUT, 5.0))
    items.append(line(tail, "#3b2a20", 3.4))
    body = smooth([(-14, -17 + bob), (-4, -20 + bob), (10, -20 + bob), (18, -16 + bob),
                   (16, -9 + bob), (4, -8 + bob), (-10, -8 + bob), (-16, -11 + bob)])
    items.append(outlined(body, "#3b2a20", OUT, 1.4))
    chest = smooth([(-16, -11 + bob), (-12, -16 + bob), (-7, -12 + bob), (-10, -8 + bob)])
    items.append(fill(chest, WOOL))
    head = smooth([(-13, -20 + bob), (-17, -27 + bob), (-23, -27 + bob), (-30, -22 + bob),
                   (-29, -19 + bob), (-21, -17 + bob), (-15, -15 + bob)])
    items.append(outlined(head, "#3b2a20", OUT, 1.3))
    items.append(fill(smooth([(-22, -24 + bob), (-30, -22 + bob), (-29, -19 + bob),
                              (-22, -19 + bob)]), WOOL))
    items.append(fill(circle(-30, -21.5 + bob, 1.4), BLACK))
    items.append(fill(circle(-21, -24 + bob, 1.2), BLACK))
    ear = poly([(-16, -26 + bob), (-13, -31 + bob), (-12, -24 + bob)])
    items.append(outlined(ear, "#3b2a20", OUT, 1.0))
    items.append(outlined(rrect(-17, -18.5 + bob, 6, 2.4, 1), RED, OUT, 0.6))
    return items


def cloud_frame(k):
    puff = (0.0, 1.0, 2.0)[k]
    top = -42
    items = [fill(ellipse(0, 0, 22, 5), SHADOW, 0.16)]
    # Overlapping puffs: all outlines first, then all fills, so they merge into one cloud.
    puffs = [(-14, top + 4, 9 + puff * 0.3), (-4, top - 3, 11 + puff * 0.5),
             (8, top - 1, 10 - puff * 0.3), (16, top + 5, 8 + puff * 0.4),
             (0, top + 6, 10)]
    for cx, cy, r in puffs:
        items.append(line(Path(circle(cx, cy, r).cmds), OUT, 3.2))
    for cx, cy, r in puffs:
        items.append(fill(circle(cx, cy, r), "#8d959c"))
    items.append(fill(ellipse(-5, top - 5, 9, 5), STONE_L, 0.7))
    items.append(fill(ellipse(6, top + 11, 16, 3), STONE_D, 0.6))
    for i, dx in enumerate((-12, -2, 9)):
        dy = ((k + i) % 3) * 4
        items.append(line(Path().M(dx, top + 17 + dy).L(dx - 1.5, top + 21 + dy), SKY_D, 1.6))
    if k == 2:
        bolt = poly([(3, top + 12), (-2, top + 21), (2, top + 21), (-1, top + 29),
                     (7, top + 18), (3, top + 18), (6, top + 12)])
        items.append(outlined(bolt, GOLD, OUT, 0.8))
    return items


def wanderer_sets():
    sheep = [sheep_frame(k) for k in range(4)]
    dog = [dog_frame(k) for k in range(6)]
    cloud = [cloud_frame(k) for k in range(3)]
    hit = {
        "Sheep_": Item(rrect(-16, -24, 32, 24), fill="#ff3030", opacity=0.35, name="barrier"),
        "Hound_": Item(rrect(-24, -26, 44, 26), fill="#ff3030", opacity=0.35, name="barrier"),
        "Cloud_": Item(rrect(-22, -52, 44, 34), fill="#ff3030", opacity=0.35, name="barrier"),
    }
    return [("Sheep_", sheep, hit["Sheep_"]), ("Hound_", dog, hit["Hound_"]),
            ("Cloud_", cloud, hit["Cloud_"])]


# ----------------------------------------------------------------------------------------------
# The map art


def words(text, size, x, y, color=WOOL, outline=OUT, sw=None, regular=False):
    font = ttf.DEJAVU if regular else ttf.DEJAVU_BOLD
    return ui.text_items(text, size, color, outline, sw if sw is not None else size * 0.16, x, y,
                         font=font)


def glyph_quit(s, c):
    door = rrect(-0.5 * s, -0.6 * s, 0.62 * s, 1.2 * s, 0.06 * s)
    inner = rrect(-0.36 * s, -0.46 * s, 0.34 * s, 0.92 * s, 0.04 * s)
    arrow = poly([(0.02 * s, -0.12 * s), (0.36 * s, -0.12 * s), (0.36 * s, -0.34 * s),
                  (0.7 * s, 0), (0.36 * s, 0.34 * s), (0.36 * s, 0.12 * s), (0.02 * s, 0.12 * s)])
    return [fill(door + inner, c, evenodd=True), fill(arrow, c)]


GLYPHS = {"play": ui.glyph_play, "info": ui.glyph_info, "plus": ui.glyph_plus,
          "minus": ui.glyph_minus, "quit": glyph_quit}


def board(x, y, w, h):
    return [fill(rrect(x + 2, y + 4, w, h, 10), SHADOW, 0.25),
            outlined(rrect(x, y, w, h, 10), WOOD, OUT, 2.0),
            outlined(rrect(x + 6, y + 6, w - 12, h - 12, 7), CREAM, WOOD_D, 1.4)]


def meadow():
    items = []
    # The top pages: hills against the sky, then the meadow.
    far = [(0, HORIZON + 6)]
    for i in range(0, 25):
        x = i * 60
        far.append((x, HORIZON - 18 - 14 * math.sin(i * 1.3) - 8 * math.sin(i * 0.55)))
    far += [(MAP_W, HORIZON + 6), (MAP_W, MAP_H), (0, MAP_H)]
    items.append(fill(smooth(far[1:-3], closed=False) + Path().L(MAP_W, MAP_H).L(0, MAP_H).Z(),
                      GRASS_L))
    near = [(i * 80, HORIZON + 4 - 10 * math.sin(i * 0.9 + 1)) for i in range(0, 19)]
    p = smooth(near, closed=False)
    p.L(MAP_W, MAP_H).L(0, MAP_H).Z()
    items.append(fill(p, GRASS))
    # Lighter patches and tufts over the meadow.
    for i in range(40):
        x = 80 + (i * 211) % (MAP_W - 160)
        y = HORIZON + 40 + (i * 97) % (MAP_H - HORIZON - 60)
        items.append(fill(ellipse(x, y, 40 + (i % 5) * 9, 12 + (i % 3) * 4), GRASS_L, 0.45))
    for i in range(90):
        x = 12 + (i * 157 + 31) % (MAP_W - 24)
        y = HORIZON + 30 + (i * 61) % (MAP_H - HORIZON - 40)
        tuft = Path().M(x - 3, y).L(x - 4, y - 5).M(x, y).L(x, y - 7).M(x + 3, y).L(x + 5, y - 5)
        items.append(line(tuft, GRASS_D, 1.2, 0.8))
    # The sandy path that joins the four pages.
    path = smooth([(150, 330), (330, 300), (520, 330), (760, 318), (980, 330), (1180, 300),
                   (1380, 335)], closed=False)
    items.append(line(path, WOOD_L, 26, 0.55))
    loop = smooth([(560, 160), (600, 240), (640, 360), (700, 470), (820, 520)], closed=False)
    items.append(line(loop, WOOD_L, 20, 0.45))
    # The pond on the social page's meadow.
    cx, cy, rx, ry = POND
    items.append(outlined(ellipse(cx, cy, rx + 6, ry + 5), STONE_L, STONE_D, 1.6))
    items.append(fill(ellipse(cx, cy, rx, ry), SKY))
    items.append(fill(ellipse(cx - 14, cy - 6, rx * 0.45, ry * 0.28), WHITE, 0.5))
    # Flowers.
    for i in range(60):
        x = (i * 263 + 77) % MAP_W
        y = HORIZON + 50 + (i * 131) % (MAP_H - HORIZON - 70)
        c = (WHITE, GOLD, RED, CREAM)[i % 4]
        items.append(fill(circle(x, y, 2.2), c))
        items.append(fill(circle(x, y, 0.9), GOLD_D))
    # A fence along the map's lower edge.
    for x in range(10, MAP_W - 10, 46):
        items.append(outlined(rrect(x, MAP_H - 30, 7, 26, 2), WOOD, OUT, 1.2))
    items.append(outlined(rrect(1, MAP_H - 24, MAP_W - 2, 5, 2), WOOD_L, OUT, 1.0))
    items.append(outlined(rrect(1, MAP_H - 14, MAP_W - 2, 5, 2), WOOD_L, OUT, 1.0))
    return items


def home_page():
    x0, y0 = PAGES["marker_home"]
    items = []
    items += words("Woolhaven", 52, x0 + 213, y0 + 84, WOOL, OUT, 9)
    items += words("herd them home", 15, x0 + 213, y0 + 110, CREAM, OUT, 3.5)
    return items


def level_page():
    x0, y0 = PAGES["marker_play"]
    items = board(x0 + 70, y0 + 16, 286, 228)
    items += words("choose a level", 16, x0 + 213, y0 + 48, WOOD_D, None, 0, regular=False)
    items.append(outlined(rrect(x0 + 180, y0 + 72, 66, 40, 8), WOOL, WOOD_D, 1.4))
    items += tf(ui.clock_icon(0), scale(0.62), translate(x0 + 104, y0 + 150))
    items += tf(ui.trophy_picture(11), translate(x0 + 243, y0 + 150))
    items += words("time", 10, x0 + 147, y0 + 170, WOOD_D, None, 0, regular=True)
    items += words("score", 10, x0 + 285, y0 + 170, WOOD_D, None, 0, regular=True)
    items += words("total", 11, x0 + 116, y0 + 206, WOOD_D, None, 0, regular=True)
    return items


def info_page():
    x0, y0 = PAGES["marker_info"]
    items = board(x0 + 40, y0 + 20, 346, 150)
    items += words("About", 24, x0 + 213, y0 + 56, WOOD_D, None, 0)
    lines = ["Guide every sheep into the pen", "before the clock runs out.",
             "Mind the wolves, the storms and the traps!"]
    for i, t in enumerate(lines):
        items += words(t, 12, x0 + 213, y0 + 88 + 20 * i, OUT, None, 0, regular=True)
    items += words("the maker", 11, x0 + 128, y0 + 254, WOOL, OUT, 2.4)
    items += words("start over", 11, x0 + 298, y0 + 254, WOOL, OUT, 2.4)
    return items


def social_page():
    x0, y0 = PAGES["marker_score"]
    bx, by = BOOK
    items = board(bx, by, 340, 240)
    items += words("friends and scores", 18, bx + 170, by + 44, WOOD_D, None, 0)
    items += words("high scores", 11, x0 + 185, y0 + 222, WOOD_D, None, 0, regular=True)
    items += words("invite", 11, x0 + 305, y0 + 222, WOOD_D, None, 0, regular=True)
    return items


def sockets():
    items = []
    for inst, sym, pg, x, y, glyph in BUTTONS:
        if glyph:
            mx, my = page(pg, x, y)
            items += ui.socket(mx, my, RING_RADIUS[sym] * 0.72, GLYPHS[glyph])
    return items


def map_art():
    return meadow() + home_page() + level_page() + info_page() + social_page() + sockets()


def barrier_items():
    frame = rrect(0, 0, MAP_W, MAP_H) + rrect(RIM, RIM, MAP_W - 2 * RIM, MAP_H - 2 * RIM)
    items = [Item(frame, fill="#ff3030", opacity=0.35, evenodd=True)]
    for x, y, w, h in BLOCKS:
        if w > 0 and h > 0:
            items.append(Item(rrect(x, y, w, h, 12), fill="#ff3030", opacity=0.35))
    cx, cy, rx, ry = POND
    items.append(Item(ellipse(cx, cy, rx + 10, ry + 10), fill="#ff3030", opacity=0.35))
    return items


# ----------------------------------------------------------------------------------------------
# The sky tile: soft blue with light cloud puffs; it repeats seamlessly.


def sky_png(path, size=128):
    top, bottom = (0x9c, 0xd8, 0xf2), (0xc8, 0xea, 0xf8)
    puffs = [(30, 40, 22, 9), (94, 88, 28, 10), (70, 20, 14, 6)]
    rows = []
    for y in range(size):
        t = 0.5 - 0.5 * math.cos(2 * math.pi * y / size)  # periodic, so the tile repeats
        base = [round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)]
        row = bytearray([0])
        for x in range(size):
            w = 0.0
            for cx, cy, rx, ry in puffs:
                for ox in (-size, 0, size):
                    for oy in (-size, 0, size):
                        dx, dy = (x - cx - ox) / rx, (y - cy - oy) / ry
                        d = dx * dx + dy * dy
                        if d < 1.0:
                            w = max(w, (1.0 - d) * 0.8)
            c = [round(base[i] + (255 - base[i]) * w) for i in range(3)]
            row += bytes(c + [255])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ----------------------------------------------------------------------------------------------
# The stage and the manifest


def stage_items():
    def at(mx, my):
        return MAP_X + mx, MAP_Y + my

    items = [Use("HomeMap", name="map_map", x=MAP_X, y=MAP_Y),
             Use("HomeBarrier", name="barrier", x=MAP_X, y=MAP_Y)]
    for name, (px, py) in MARKERS.items():
        items.append(Use("Marker", name=name, x=MAP_X + px, y=MAP_Y + py))
    items.append(Use("Marker", name="marker_book", x=MAP_X + BOOK[0], y=MAP_Y + BOOK[1]))
    for sym, pg, x, y in SCENERY:
        items.append(Use(sym, x=at(*page(pg, x, y))[0], y=at(*page(pg, x, y))[1]))
    for sym, x, y in WANDERERS:
        items.append(Use(sym, x=at(x, y)[0], y=at(x, y)[1]))
    for inst, sym, pg, x, y, _ in BUTTONS:
        sx, sy = at(*page(pg, x, y))
        items.append(Use(sym, name=inst, x=sx, y=sy))
    for name, x, y in LEVEL_NUMBER + TOTAL_ROW:
        sx, sy = at(*page("marker_play", x, y))
        items.append(Use("Nums_", name=name, x=sx, y=sy))
    for name, x, y in CLOCK_ROW + SCORE_ROW:
        sx, sy = at(*page("marker_play", x, y))
        items.append(Use("Numsmall_", name=name, x=sx, y=sy))
    sx, sy = at(*SPEAKER)
    items.append(Use("Speaker_", name="speaker", x=sx, y=sy))
    return items


def manifest():
    classes = {}
    for cls in ("Large_", "Medium_", "Small_", "Back_", "Book_", "Invite", "Logo_", "Reset_",
                "Nums_", "Numsmall_", "Speaker_"):
        classes[cls] = {"class": cls}
    classes["Score_"] = {"class": "Score_", "form": "button"}
    for sym in sorted({s for s, _, _, _ in SCENERY}):
        classes[sym] = {"class": sym}
    classes["Hound_"] = {"class": "HomeHound"}
    classes["Sheep_"] = {"class": "HomeSheep"}
    classes["Cloud_"] = {"class": "HomeCloud"}
    return {"screen": "HomeScreen", "stage": "stage.svg", "library": ["art.svg"],
            "include": ["common"], "bitmaps": {"Sky": "sky.png"}, "classes": classes}


def check_layout():
    # The map art lies inside the barrier's rectangle, from its origin.
    b = bounds(map_art())
    assert b[0] >= 0 and b[1] >= 0 and b[2] <= MAP_W and b[3] <= MAP_H, b
    # Every page's buttons lie inside its left 427 units (a 4:3 screen) and on the page.
    for inst, sym, pg, x, y, _ in BUTTONS:
        r = RING_RADIUS.get(sym, 22)
        assert r <= x <= 427 - r and r <= y <= PAGE_H - r, inst
    bx, by = BOOK
    assert bx + 340 <= PAGE_W * 2 and by + 240 <= MAP_H
    # The map covers the widest screen (2.2:1 is 704 units wide) on every page.
    assert PAGE_W >= 704 and PAGE_H >= 320


def main(argv):
    check_layout()
    os.makedirs(OUT_DIR, exist_ok=True)
    doc = Document("Woolhaven home map")
    doc.width, doc.height = 480, 320
    for prefix, frames, hit in wanderer_sets():
        doc.anim_set(prefix + "IDL", frames)
        doc.symbol(prefix, [Use(prefix + "IDL_frames", name="clip"), hit])
    # A marker is a placeholder: the screen hides it and reads only its position.
    doc.symbol("Marker", [line(Path().M(-6, 0).L(6, 0).M(0, -6).L(0, 6), RED, 1.0)])
    doc.symbol("HomeMap", map_art())
    doc.symbol("HomeBarrier", barrier_items())
    doc.write(os.path.join(OUT_DIR, "art.svg"))

    stage = Document("Woolhaven home stage")
    stage.root = stage_items()
    stage.write(os.path.join(OUT_DIR, "stage.svg"))

    sky_png(os.path.join(OUT_DIR, "sky.png"))
    with open(os.path.join(OUT_DIR, "package.json"), "w") as f:
        json.dump(manifest(), f, indent=2)
        f.write("\n")

    if len(argv) > 2 and argv[1] == "--preview":
        preview(argv[2])


def preview(folder):
    """The whole map with the barrier over it, and the wanderers' frames."""
    os.makedirs(folder, exist_ok=True)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (MAP_W, MAP_H),
           '<rect width="%d" height="%d" fill="%s"/>' % (MAP_W, MAP_H, SKY)]
    out += [i.svg() for i in map_art()]
    out += [i.svg() for i in barrier_items()]
    for name, (px, py) in list(PAGES.items()) + [("book", BOOK)]:
        out.append('<rect x="%d" y="%d" width="427" height="320" fill="none" stroke="#f00"/>'
                   % (px, py) if name != "book" else
                   '<rect x="%d" y="%d" width="340" height="240" fill="none" stroke="#00f"/>'
                   % (px, py))
    out.append("</svg>")
    with open(os.path.join(folder, "map.svg"), "w") as f:
        f.write("\n".join(out))
    from svglib import contact_sheet
    contact_sheet(os.path.join(folder, "wanderers.svg"),
                  [(p, [tf(fr, translate(0, 20)) for fr in frames])
                   for p, frames, _ in wanderer_sets()])


if __name__ == "__main__":
    main(sys.argv)
