#!/usr/bin/env python3
"""Builds ressources/level_1: the first level of Woolhaven, a meadow with five sheep to pen.

Writes package.json, stage.svg (the placed objects) and cast.svg (the dog, the sheep, the spare
heart, the map picture and the collision shapes). The level's sounds are the shared ones of the
"common" package; level 1 places no hazards, so it lists no hazard sounds of its own. Python 3
standard library only; run it again after changing the layout below.

Coordinates: the map is MAP_W x MAP_H design units with its top-left corner at its own origin.
Setup centres it on the 480 x 320 stage, so a map point (mx, my) is the stage point
(mx - (MAP_W - 480) / 2, my - (MAP_H - 320) / 2).
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "ressources", "level_1")

MAP_W, MAP_H = 1000, 640  # wider than the widest screen (2.2:1 is 704 x 320 design units)
OFF_X, OFF_Y = (MAP_W - 480) / 2, (MAP_H - 320) / 2
WALL = 30  # the hedge around the meadow

# The pen in the top-right corner: fenced below and to the left, open on the left side.
PEN = (770, WALL, MAP_W - WALL - 770, 230 - WALL)  # x, y, w, h of the pen floor
PEN_GATE = (100, 170)  # y range of the opening in the left fence
FENCE = 10
POND = (300, 470, 80, 45)  # centre x, centre y, rx, ry
STONE_WALL = (520, 300, 24, 170)  # x, y, w, h

HERO = (420, 330)
SHEEP = [(300, 160), (600, 230), (640, 560), (880, 470)]
SCENERY = [
    ("Tree1_", 70, 90), ("Tree2_", 420, 70), ("Tree1_", 930, 330), ("Tree2_", 60, 400),
    ("Bush1_", 210, 600), ("Bush1_", 700, 80), ("Rock2_", 560, 620), ("Rock3_", 380, 560),
    ("Log_", 800, 600), ("Peg_", 760, 250), ("Peg_", 960, 250), ("Rock2_", 650, 300),
    ("Tree2_", 970, 600), ("Bush1_", 330, 250),
]


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rect_path(x, y, w, h):
    return "M %s %s L %s %s L %s %s L %s %s Z" % (
        f(x), f(y), f(x + w), f(y), f(x + w), f(y + h), f(x), f(y + h))


def ellipse_path(cx, cy, rx, ry, rot=0.0):
    k = 0.5523
    pts = [(rx, 0), (rx, k * ry), (k * rx, ry), (0, ry), (-k * rx, ry), (-rx, k * ry), (-rx, 0),
           (-rx, -k * ry), (-k * rx, -ry), (0, -ry), (k * rx, -ry), (rx, -k * ry), (rx, 0)]
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    q = [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]
    d = "M %s %s" % (f(q[0][0]), f(q[0][1]))
    for i in range(1, 13, 3):
        d += " C %s %s %s %s %s %s" % (f(q[i][0]), f(q[i][1]), f(q[i + 1][0]), f(q[i + 1][1]),
                                       f(q[i + 2][0]), f(q[i + 2][1]))
    return d + " Z"


def poly_path(points):
    return "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in points) + " Z"


def path(d, fill, stroke=None, width=1.5, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(width))
    return s + extra + "/>"


def symbol(name, body):
    return '<symbol id="%s" overflow="visible">\n%s\n</symbol>\n' % (name, body)


def frames(name, count, draw):
    body = "".join('  <g data-frame="%d">%s</g>\n' % (i + 1, draw(i)) for i in range(count))
    return symbol(name, body.rstrip("\n"))


def set_symbol(name):
    return symbol(name, '  <use href="#%s_frames" data-name="clip"/>' % name)


# ---------------------------------------------------------------------------------------------
# The dog: a black and white collie, drawn facing left, origin at the middle of its body.

OUTLINE = "#2b1d14"


def dog(phase, tint=None, squash=1.0, alpha=1.0):
    body = tint or "#3b2a20"
    chest = "#f4efe6"
    legs = []
    for i, (lx, ph) in enumerate([(-9, 0.0), (-4, math.pi), (8, math.pi), (13, 0.0)]):
        swing = 4 * math.sin(phase + ph)
        legs.append(poly_path([(lx - 2, 4), (lx + 2, 4), (lx + 2 + swing, 14 * squash),
                               (lx - 2 + swing, 14 * squash)]))
    wag = 6 * math.sin(phase * 2)
    tail = "M 16 -3 C 24 -8 27 %s 30 %s L 28 %s C 25 %s 22 -2 17 2 Z" % (
        f(-10 + wag), f(-14 + wag), f(-10 + wag), f(-8 + wag))
    g = "".join(path(l, "#2e211a", OUTLINE, 1) for l in legs)
    g += path(tail, body, OUTLINE, 1)
    g += path(ellipse_path(2, -1 * squash, 17, 9 * squash), body, OUTLINE, 1.5)
    g += path(ellipse_path(-8, 2 * squash, 7, 5 * squash), chest)
    g += path(ellipse_path(-17, -8 * squash, 8, 7), body, OUTLINE, 1.5)
    g += path(ellipse_path(-24, -5 * squash, 5, 3.4), chest, OUTLINE, 1)
    g += path(ellipse_path(-28.5, -6 * squash, 1.8, 1.6), "#111111")
    g += path(poly_path([(-14, -14), (-9, -20), (-10, -10)]), body, OUTLINE, 1)
    g += path(ellipse_path(-19, -10 * squash, 1.4, 1.4), "#111111")
    if alpha < 1:
        g = '<g opacity="%s">%s</g>' % (f(alpha), g)
    return g


def dog_symbols():
    out = frames("Hound_IDL_frames", 8, lambda i: dog(2 * math.pi * i / 8))
    out += frames("Hound_HRT_frames", 3,
                  lambda i: dog(0, tint=["#3b2a20", "#b8322a", "#e0533f"][i]))
    out += frames("Hound_DIE_frames", 5,
                  lambda i: dog(0, tint="#7a6a60", squash=1 - 0.18 * i, alpha=1 - 0.18 * i)
                  + path(ellipse_path(0, -4, 10 + 7 * i, 7 + 5 * i), "#ffffff", None, 1,
                         ' opacity="%s"' % f(0.15 + 0.12 * i)))
    out += frames("Hound_WIN_frames", 2, lambda i: dog(i * math.pi / 2))
    for key in ("IDL", "HRT", "DIE", "WIN"):
        out += set_symbol("Hound_" + key)
    # The actor: its drawing and its reach, the hit area `barrier` (hidden in play).
    out += symbol("Hound_", '  <use href="#Hound_IDL_frames" data-name="clip"/>\n  ' +
                  path(rect_path(-24, -20, 48, 38), "#ff00ff", None, 1,
                       ' data-name="barrier" opacity="0.4"'))
    return out


# ---------------------------------------------------------------------------------------------
# The sheep: a woolly white cloud with a dark face, facing left, origin at its middle.

def sheep(i):
    bob = [0, -1][i % 2]
    g = ""
    for lx in (-8, -3, 6, 11):
        g += path(rect_path(lx - 1.5, 4, 3, 9), "#2a2a2a")
    puffs = [(-8, -4, 7), (0, -7, 8), (8, -4, 7), (-4, 2, 7), (6, 2, 7), (12, -1, 5)]
    for px, py, r in puffs:
        g += path(ellipse_path(px, py + bob, r, r * 0.9), "#fbfbf5", "#8c8778", 1.2)
    g += path(ellipse_path(-16, -4 + bob, 5.5, 6.5, -15), "#2f2a28", OUTLINE, 1)
    g += path(ellipse_path(-19, -5 + bob, 1.2, 1.2), "#ffffff")
    g += path(ellipse_path(-12, -10 + bob, 3, 1.6, 30), "#2f2a28")
    return g


def sheep_symbols():
    out = frames("Sheep_IDL_frames", 2, sheep)
    out += set_symbol("Sheep_IDL")
    out += symbol("Sheep_", '  <use href="#Sheep_IDL_frames" data-name="clip"/>')
    return out


# ---------------------------------------------------------------------------------------------
# The spare heart: a red heart on little legs; caught, it swells and fades.

def heart_shape(s, dy=0.0):
    d = "M 0 %s C %s %s %s %s 0 %s C %s %s %s %s 0 %s Z" % (
        f(8 * s + dy), f(-14 * s), f(-2 * s + dy), f(-7 * s), f(-14 * s + dy), f(-5 * s + dy),
        f(7 * s), f(-14 * s + dy), f(14 * s), f(-2 * s + dy), f(8 * s + dy))
    return path(d, "#e0313c", "#7a1218", 1.5) + path(
        ellipse_path(-5 * s, -6 * s + dy, 2.5 * s, 1.6 * s, -30), "#ffb3b8")


def heart_run(i):
    step = 3 * math.sin(2 * math.pi * i / 4)
    legs = path(poly_path([(-4, 6), (-2, 6), (-3 + step, 13), (-5 + step, 13)]), "#7a1218")
    legs += path(poly_path([(2, 6), (4, 6), (3 - step, 13), (1 - step, 13)]), "#7a1218")
    return legs + heart_shape(1.0, -abs(step) * 0.5)


def heart_symbols():
    out = frames("Heart_IDL_frames", 4, heart_run)
    out += frames("Heart_WIN_frames", 4,
                  lambda i: '<g opacity="%s">%s</g>' % (f(1 - 0.2 * i), heart_shape(1 + 0.3 * i)))
    out += set_symbol("Heart_IDL") + set_symbol("Heart_WIN")
    out += symbol("Heart_", '  <use href="#Heart_IDL_frames" data-name="clip"/>\n  ' +
                  path(rect_path(-12, -12, 24, 24), "#ff00ff", None, 1,
                       ' data-name="barrier" opacity="0.4"'))
    return out


# ---------------------------------------------------------------------------------------------
# The map picture and its collision shapes.

def pen_fences():
    """The fences of the pen as rectangles (x, y, w, h) in map units."""
    px, py, pw, ph = PEN
    bottom = (px - FENCE, py + ph, pw + FENCE, FENCE)
    left_top = (px - FENCE, py, FENCE, PEN_GATE[0] - py)
    left_bottom = (px - FENCE, PEN_GATE[1], FENCE, py + ph - PEN_GATE[1])
    return [bottom, left_top, left_bottom]


def borders_path():
    d = rect_path(0, 0, MAP_W, MAP_H) + " " + rect_path(WALL, WALL, MAP_W - 2 * WALL,
                                                       MAP_H - 2 * WALL)
    return d


def map_symbol():
    rnd = random.Random(1)
    g = path(rect_path(0, 0, MAP_W, MAP_H), "#79b94a")
    for _ in range(70):  # lighter and darker tufts of grass
        x, y = rnd.uniform(40, MAP_W - 40), rnd.uniform(40, MAP_H - 40)
        g += path(ellipse_path(x, y, rnd.uniform(18, 46), rnd.uniform(10, 24)),
                  rnd.choice(["#84c454", "#6fae43", "#8ccb5a"]))
    # A worn track from the dog's start to the pen gate.
    g += ('<path d="M 420 340 C 480 300 520 240 620 200 C 700 170 740 140 790 135" fill="none" '
          'stroke="#c9b27a" stroke-width="26" stroke-linecap="round" opacity="0.7"/>')
    for _ in range(40):  # flowers
        x, y = rnd.uniform(50, MAP_W - 50), rnd.uniform(50, MAP_H - 50)
        g += path(ellipse_path(x, y, 2.2, 2.2), rnd.choice(["#fff7d6", "#f7d94c", "#f2a7c3"]))
    # The hedge around the meadow.
    g += path(borders_path(), "#3f7a2c", None, 1, ' fill-rule="evenodd"')
    # Round bushes along it, kept inside the map's rectangle.
    for i in range(0, MAP_W - 25, 26):
        for yy in (WALL * 0.5, MAP_H - WALL * 0.5):
            g += path(ellipse_path(i + 13, yy, 12.5, 12.5), "#4d8d35", "#2f5e22", 1)
    for j in range(0, MAP_H - 25, 26):
        for xx in (WALL * 0.5, MAP_W - WALL * 0.5):
            g += path(ellipse_path(xx, j + 13, 12.5, 12.5), "#4d8d35", "#2f5e22", 1)
    # The pen floor: trodden straw.
    px, py, pw, ph = PEN
    g += path(rect_path(px, py, pw, ph), "#d8c17c")
    for _ in range(30):
        x, y = rnd.uniform(px + 8, px + pw - 8), rnd.uniform(py + 8, py + ph - 8)
        g += '<path d="M %s %s L %s %s" stroke="#b89d55" stroke-width="2" fill="none"/>' % (
            f(x), f(y), f(x + rnd.uniform(-8, 8)), f(y + rnd.uniform(-4, 4)))
    # Wooden fences.
    for (x, y, w, h) in pen_fences():
        g += path(rect_path(x, y, w, h), "#a2703f", "#5a3a1c", 1.5)
        if w > h:
            for k in range(int(x), int(x + w), 24):
                g += path(rect_path(k, y - 3, 6, h + 6), "#7d5128", "#4a2f16", 1)
        else:
            for k in range(int(y), int(y + h), 24):
                g += path(rect_path(x - 3, k, w + 6, 6), "#7d5128", "#4a2f16", 1)
    # The pond.
    cx, cy, rx, ry = POND
    g += path(ellipse_path(cx, cy, rx + 6, ry + 6), "#b9a26b")
    g += path(ellipse_path(cx, cy, rx, ry), "#4f9fd6", "#2f6d9a", 2)
    g += path(ellipse_path(cx - 25, cy - 12, 18, 6), "#8cc8ef")
    # The old stone wall.
    x, y, w, h = STONE_WALL
    g += path(rect_path(x, y, w, h), "#9a968c", "#5c5a54", 2)
    for k in range(int(y) + 10, int(y + h), 20):
        g += '<path d="M %s %s L %s %s" stroke="#6f6c64" stroke-width="1.5"/>' % (
            f(x), f(k), f(x + w), f(k))
    return symbol("Map_level_1", g)


def barrier_symbol():
    cx, cy, rx, ry = POND
    x, y, w, h = STONE_WALL
    walls = borders_path() + " " + " ".join(rect_path(*r) for r in pen_fences())
    walls += " " + ellipse_path(cx, cy, rx, ry) + " " + rect_path(x, y, w, h)
    body = "  " + path(walls, "#ff0000", None, 1,
                       ' data-name="borders" fill-rule="evenodd" opacity="0.35"')
    body += "\n  " + path(rect_path(*PEN), "#0000ff", None, 1,
                          ' data-name="goal" opacity="0.35"')
    # Flying things keep to the sky above the meadow: they turn only at the map's very edge.
    air = rect_path(0, 0, MAP_W, MAP_H) + " " + rect_path(8, 8, MAP_W - 16, MAP_H - 16)
    body += "\n  " + path(air, "#00ff00", None, 1,
                          ' data-name="air" fill-rule="evenodd" opacity="0.35"')
    return symbol("Barrier_level_1", body)


# ---------------------------------------------------------------------------------------------
# The stage: every placed object, bottom first.

def use(sym, name, x, y):
    n = ' data-name="%s"' % name if name else ""
    return '  <use href="#%s"%s x="%s" y="%s"/>\n' % (sym, n, f(x), f(y))


def stage_svg():
    s = ""
    s += use("Map_level_1", "map_map", -OFF_X, -OFF_Y)
    s += use("Barrier_level_1", "barrier", -OFF_X, -OFF_Y)
    placed = [(n, None, x, y) for (n, x, y) in SCENERY]
    placed += [("Sheep_", None, x, y) for (x, y) in SHEEP]
    for sym, name, x, y in placed:
        s += use(sym, name, x - OFF_X, y - OFF_Y)
    s += use("Hound_", "hero", HERO[0] - OFF_X, HERO[1] - OFF_Y)
    s += use("Heart_", "heart", HERO[0] - OFF_X, HERO[1] - OFF_Y)
    s += use("Dpad_", "dpad", 80, 250)
    # The in-play display.
    s += use("Nums_", "health", 50, 24)
    s += use("Life_", "life", 26, 24)
    for i in range(4):
        s += use("Numsmall_", "clock%d" % i, 222 + 14 * i, 22)
    s += use("Clock_", "clock", 200, 24)
    s += use("Medium_", "btn_gear", 448, 30)
    s += use("Gear_", "ico_gear", 448, 30)
    s += use("Large_", "btn_action", 440, 280)
    s += use("Action_", "ico_action", 440, 283)
    # The pause (and end) panel.
    s += use("PauseBG_", "ico_pausebg", 240, 180)
    # The panel's art has a slot for each button: home, play, replay from the left.
    s += use("Medium_", "btn_home", 144, 213)
    s += use("Medium_", "btn_replay", 336, 213)
    s += use("Large_", "btn_play", 240, 213)
    s += use("Pause_", "ico_pause", 240, 145)
    s += use("Denied_", "no_play", 240, 213)
    # The score panel.
    s += use("ScoreBG_", "ico_scorebg", 240, 72)
    for i in range(4):
        s += use("Nums_", "score%d" % i, 230 + 24 * i, 72)
    s += use("Score_", "ico_score", 176, 72)
    return svg_doc(s, "Level 1: the placed objects. Made by tools/levels/make_level_1.py.")


def svg_doc(body, comment, defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- %s -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="480" height="320" viewBox="0 0 480 320">\n<defs>\n%s</defs>\n%s</svg>\n'
            % (comment, defs, body))


def cast_svg():
    defs = dog_symbols() + sheep_symbols() + heart_symbols() + map_symbol() + barrier_symbol()
    return svg_doc("", "Level 1: cast, map and collision shapes. Made by "
                   "tools/levels/make_level_1.py.", defs)


def manifest():
    classes = {
        "Hound_": {"class": "Hound_", "form": "level"},
        "Sheep_": {"class": "Sheep_", "form": "static"},
        "Heart_": {"class": "Heart_"},
        "Score_": {"class": "Score_", "form": "icon"},
    }
    for c in ["Large_", "Medium_", "Nums_", "Numsmall_", "Action_", "Clock_", "Denied_", "Gear_",
              "Pause_", "PauseBG_", "ScoreBG_", "Dpad_", "Life_"]:
        classes[c] = {"class": c}
    for c in sorted({n for (n, _, _) in SCENERY}):
        classes[c] = {"class": c}
    return {"screen": "LevelScreen", "stage": "stage.svg", "library": ["cast.svg"],
            "include": ["common"], "classes": classes}


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "stage.svg"), "w") as fp:
        fp.write(stage_svg())
    with open(os.path.join(OUT, "cast.svg"), "w") as fp:
        fp.write(cast_svg())
    m = manifest()
    with open(os.path.join(OUT, "package.json"), "w") as fp:
        json.dump(m, fp, indent=2)
        fp.write("\n")


if __name__ == "__main__":
    main()
