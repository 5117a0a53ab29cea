#!/usr/bin/env python3
"""Writes ressources/intro: the logo animation `LogoMov` and the stage that places it as `logo`.

64 frames (two seconds at 32 frames a second) on a 480 x 320 meadow: a wool cloud puffs up, the
letters of "Woolhaven" pop onto it one by one, the sheepdog leaps over the hill and lands
wagging its tail while two sheep graze behind. Every frame covers exactly (0, 0)-(480, 320) and
nothing reaches outside it, so each captured frame is the same size with the origin at its
top-left corner.

    python3 tools/art/make_intro.py [--preview DIR]
"""

import json
import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ttf  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from scenery_art import blob  # noqa: E402
from svglib import (Document, Item, Path, Use, bounds, circle, ellipse, fill, line,  # noqa: E402
                    outlined, rotate, rrect, scale, smooth, star, tf, translate)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "ressources", "intro")

W, H = 480, 320
FRAMES = 64
TITLE = "Woolhaven"
TITLE_SIZE = 62
TITLE_BASE = 128
CREST = 262  # height of the front hill's top where the dog lands
DOG = 1.45  # the dog's size against the drawing below


def hill(crest):
    """A hill from a crest line running from x 0 to x 480, filled down to the bottom edge."""
    return smooth(crest, closed=False, tension=0.6).L(W, H).L(0, H).Z()


def backdrop():
    items = [fill(rrect(0, 0, W, H), SKY)]
    # sun
    items.append(fill(circle(410, 58, 44), GOLD_L, 0.35))
    items.append(outlined(circle(410, 58, 28), GOLD, GOLD_D, 2.0))
    # far hills
    items.append(fill(hill([(0, 210), (90, 176), (200, 196), (320, 168), (430, 188), (480, 180)]),
                      GRASS_L))
    items.append(fill(hill([(0, 238), (120, 214), (260, 232), (380, 210), (480, 226)]), GRASS))
    # a fence along the middle hill
    for i in range(11):
        x = 300 + i * 17
        y = 222 + 4 * math.sin(i * 0.6)
        items.append(outlined(rrect(x - 2, y - 14, 4, 16, 1), WOOD_L, OUT, 1.0))
    items.append(line(smooth([(296, 214), (380, 212), (478, 216)], closed=False), WOOD, 2.0,
                      cap="butt"))
    items.append(line(smooth([(296, 220), (380, 218), (478, 222)], closed=False), WOOD, 2.0,
                      cap="butt"))
    return items


def foreground():
    crest = [(0, 276), (70, 268), (160, 266), (250, CREST), (340, 266), (420, 272), (480, 268)]
    items = [fill(hill(crest), LEAF),
             line(smooth([(1.5, 276)] + crest[1:-1] + [(478.5, 268)], closed=False, tension=0.6),
                  GRASS_D, 2.0, cap="butt"),
             fill(hill([(0, 292), (120, 286), (260, 290), (400, 284), (480, 290)]), LEAF_D, 0.35)]
    for x, y, c in ((40, 290), (96, 300), (180, 296), (330, 298), (400, 290), (452, 302),
                    (250, 306)) and ((40, 290, WOOL), (96, 300, GOLD), (180, 296, WOOL),
                                     (330, 298, GOLD), (400, 290, WOOL), (452, 302, RED),
                                     (250, 306, WOOL)):
        items.append(outlined(star(x, y, 4.2, 2.0, rot=10), c, OUT, 0.8))
        items.append(fill(circle(x, y, 1.3), GOLD_D if c != GOLD else WOOD))
    return items


def wool_cloud():
    """The fluffy cloud that carries the title, about its own centre: a ring of puffs drawn as
    one outline pass under one fill pass, so the puffs merge into a single woolly shape."""
    puffs = [(0, 0, 190, 46, "e")]
    n = 18
    for i in range(n):
        a = 2 * math.pi * i / n
        puffs.append((178 * math.cos(a), 40 * math.sin(a), 26 + 6 * (i % 2), 0, "c"))
    def shape(x, y, r, ry, kind, dx=0.0, dy=0.0):
        if kind == "e":
            return ellipse(x + dx, y + dy, r, ry)
        return circle(x + dx, y + dy, r)
    items = [fill(shape(*p, dx=4, dy=8), SHADOW, 0.12) for p in puffs]
    items += [outlined(shape(*p), WOOL_SH, WOOL_SH, 6.0) for p in puffs]
    items += [fill(shape(*p), WOOL) for p in puffs]
    items.append(fill(ellipse(-50, -22, 110, 14), WHITE, 0.7))
    return items


CLOUD_C = (240, TITLE_BASE - 22)


def letters():
    """Each letter of the title as (symbol items, centre)."""
    out = []
    glyphs = ttf.text_commands(TITLE, TITLE_SIZE, 240, TITLE_BASE, anchor="middle", spacing=1.0)
    for cmds, cx in glyphs:
        p = Path(cmds)
        items = [fill(p.transformed(translate(2.5, 4)), GRASS_D, 0.55),
                 outlined(p, OUT, OUT, 7.0),
                 fill(p, WOOL)]
        out.append((items, (cx, TITLE_BASE - TITLE_SIZE * 0.36)))
    return out


def pop(t):
    """Scale of a popping piece, t frames after it starts (0 before)."""
    if t < 0:
        return 0.0
    seq = (0.25, 0.6, 1.0, 1.18, 1.1, 1.0, 0.96, 1.0)
    return seq[t] if t < len(seq) else 1.0


# ----------------------------------------------------------------------------------------------
# The sheepdog, side view, facing right; origin on the ground under its middle.


def dog(pose, phase=0.0, wag=0.0, tongue=False):
    """pose: "run" (legs cycle by phase), "leap" (stretched), "land" (squashed), "stand"."""
    items = []
    bob = 0.0
    if pose == "run":
        bob = -3 * abs(math.sin(phase))
    squash = 0.88 if pose == "land" else 1.0
    hip_b, hip_f = (-20, -24), (19, -23)
    leg = 22
    if pose == "run":
        angles_f = (35 * math.sin(phase), 35 * math.sin(phase + 0.7))
        angles_b = (35 * math.sin(phase + math.pi), 35 * math.sin(phase + math.pi + 0.7))
    elif pose == "leap":
        angles_f = (-65, -50)
        angles_b = (60, 48)
    elif pose == "land":
        angles_f = (-12, 8)
        angles_b = (14, -6)
    else:
        angles_f = (-4, 6)
        angles_b = (5, -5)

    def legs(hip, angles, far):
        out = []
        for a, k in zip(angles, (0, 1)):
            if (k == 0) != far:
                continue
            r = math.radians(a)
            fx = hip[0] - leg * math.sin(-r)
            fy = hip[1] + leg * math.cos(r)
            col = "#3b3029" if far else BLACK
            out.append(line(Path().M(hip[0], hip[1]).L(fx, fy), OUT, 9.0))
            out.append(line(Path().M(hip[0], hip[1]).L(fx, fy), col, 6.5))
            out.append(fill(ellipse(fx + 1.5, fy - 1, 4.5, 3), WOOL))
        return out

    # far legs
    items += legs(hip_b, angles_b, True) + legs(hip_f, angles_f, True)
    # tail
    ta = math.radians(-35 + wag)
    tx, ty = -30 - 18 * math.cos(ta), -30 + 18 * math.sin(ta) - 10
    tail = Path().M(-26, -30).C(-34, -32, tx + 4, ty + 6, tx, ty)
    items.append(line(tail, OUT, 10.0))
    items.append(line(tail, BLACK, 7.5))
    items.append(fill(circle(tx, ty, 4.2), WOOL))
    # body
    items.append(outlined(ellipse(0, -31, 29, 14), BLACK, OUT, 2.0))
    items.append(fill(smooth([(-14, -22), (6, -19), (22, -22), (16, -18), (-6, -17.5)]), WOOL))
    items.append(fill(ellipse(20, -30, 9, 11), WOOL))
    # near legs
    items += legs(hip_b, angles_b, False) + legs(hip_f, angles_f, False)
    # head
    head = [outlined(circle(31, -48, 13), BLACK, OUT, 2.0),
            outlined(ellipse(42, -43, 10, 6.5, rot=8), WOOL, OUT, 1.6),
            fill(smooth([(30, -61), (34, -58), (36, -48), (33, -45), (29, -50)]), WOOL),
            fill(ellipse(51, -44.5, 3.4, 2.8), BLACK),
            fill(circle(35.5, -52, 2.6), WHITE),
            fill(circle(36.3, -52, 1.5), BLACK),
            outlined(smooth([(20, -57), (27, -62), (26, -52), (20, -47)], tension=0.6), BLACK, OUT,
                     1.6),
            line(Path().M(17, -40).C(22, -34, 28, -34, 31, -37), RED, 3.4)]
    if tongue:
        head.append(outlined(ellipse(43, -36.5, 3, 4.5), "#e8727a", OUT, 1.0))
    items += head
    return tf(items, scale(1.0, squash), translate(0, bob))


def sheep(facing=-1):
    """A small grazing sheep, side view; origin on the ground."""
    items = [fill(ellipse(0, 0, 15, 3), SHADOW, 0.2)]
    for x in (-8, -3, 5, 9):
        items.append(line(Path().M(x, -8).L(x, 0), BLACK, 3.0))
    items.append(outlined(blob(0, -13, 14, 9, 7, 0.14), WOOL, OUT, 1.5))
    items.append(outlined(ellipse(15, -13, 5, 4, rot=25), BLACK, OUT, 1.0))
    items.append(fill(circle(16.5, -14.5, 0.9), WHITE))
    items.append(outlined(ellipse(11.5, -16.5, 3, 1.5, rot=-30), BLACK, OUT, 0.8))
    return tf(items, scale(-facing, 1))


# ----------------------------------------------------------------------------------------------


def dog_at(f):
    """The dog's pose and place in frame f: hidden behind the hill, leaping, landing, standing."""
    start, land = 14, 30
    x0, y0 = 150, 318
    x1, y1 = 262, CREST + 1
    if f < start:
        return None
    if f < land:
        t = (f - start) / float(land - start)
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t - 150 * t * (1 - t) * 1.6
        rot = -25 + 40 * t
        return tf(dog("leap"), rotate(rot, 0, -30), scale(DOG), translate(x, y))
    if f < land + 3:
        return tf(dog("land"), scale(DOG), translate(x1, y1))
    wag = 28 * math.sin((f - land) * 1.1)
    return tf(dog("stand", wag=wag, tongue=True), scale(DOG), translate(x1, y1))


def check_inside(f, frame, parts):
    """Every frame must cover exactly the stage: the backdrop, and nothing outside it."""
    x0, y0, x1, y1 = W, H, 0, 0
    for it in frame:
        if isinstance(it, Use):
            b = bounds(parts[it.symbol])
            b = (it.x + b[0] * it.sx, it.y + b[1] * it.sy, it.x + b[2] * it.sx, it.y + b[3] * it.sy)
        else:
            b = bounds([it])
        x0, y0, x1, y1 = min(x0, b[0]), min(y0, b[1]), max(x1, b[2]), max(y1, b[3])
    if x0 < 0 or y0 < 0 or x1 > W or y1 > H:
        raise SystemExit("frame %d reaches outside the stage: %r" % (f, (x0, y0, x1, y1)))


def main(argv):
    doc = Document("Woolhaven intro logo")
    parts = {"LogoBackdrop": backdrop(), "LogoForeground": foreground(),
             "LogoCloud": tf(wool_cloud(), translate(*CLOUD_C)), "LogoSheep": sheep()}
    lets = letters()
    for i, (items, _) in enumerate(lets):
        parts["LogoLetter%d" % (i + 1)] = items
    for name, items in parts.items():
        doc.symbol(name, items)

    frames = []
    for f in range(FRAMES):
        fr = [Use("LogoBackdrop")]
        # two sheep grazing on the middle hill, nodding now and then
        for sx, sy, phase in ((90, 222, 0.0), (176, 229, 2.0)):
            dy = -1.5 if math.sin(f * 0.35 + phase) > 0.6 else 0.0
            fr.append(Use("LogoSheep", x=sx, y=sy + dy))
        s = (0.3, 0.6, 0.85, 1.0, 1.06, 1.03, 1.0)[f] if f < 7 else 1.0
        cx, cy = CLOUD_C
        fr.append(Use("LogoCloud", x=cx - s * cx, y=cy - s * cy, sx=s))
        for i, (_, (lx, ly)) in enumerate(lets):
            s = pop(f - 4 - 2 * i)
            if s > 0:
                fr.append(Use("LogoLetter%d" % (i + 1), x=lx - s * lx, y=ly - s * ly, sx=s))
        # a twinkle running over the title once it has landed
        if f >= 34:
            k = (f - 34) % 15
            tx = 70 + k * 24
            r = 11.0 if k % 2 else 8.0
            fr.append(outlined(star(tx, 70 + 8 * math.sin(k), r, r * 0.3, points=4, rot=0),
                               WHITE, GOLD_D, 1.4))
        d = dog_at(f)
        if d:
            fr += d
        fr.append(Use("LogoForeground"))
        check_inside(f, fr, parts)
        frames.append(fr)
    doc.symbol("LogoMov", frames=frames)
    doc.write(os.path.join(OUT_DIR, "logo.svg"))

    stage = Document("Woolhaven intro stage")
    stage.root = [Use("LogoMov", name="logo")]
    stage.write(os.path.join(OUT_DIR, "stage.svg"))

    with open(os.path.join(OUT_DIR, "package.json"), "w") as fh:
        json.dump({"screen": "IntroScreen", "stage": "stage.svg", "library": ["logo.svg"]}, fh,
                  indent=2)
        fh.write("\n")

    if len(argv) > 2 and argv[1] == "--preview":
        preview(argv[2])


def preview(folder):
    """Renders a few frames by keeping one frame group visible at a time."""
    import re
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(OUT_DIR, "logo.svg")) as fh:
        text = fh.read()
    for f in (0, 6, 12, 20, 26, 31, 45, 63):
        t = re.sub(r'<g data-frame="(\d+)">',
                   lambda m: '<g data-frame="%s"%s>' % (
                       m.group(1), "" if int(m.group(1)) == f + 1 else ' display="none"'), text)
        t = t.replace("</svg>", '<use href="#LogoMov"/></svg>')
        path = os.path.join(folder, "intro%02d.svg" % f)
        with open(path, "w") as fh:
            fh.write(t)
        subprocess.run(["rsvg-convert", path, "-o", path[:-4] + ".png"], check=True)


if __name__ == "__main__":
    main(sys.argv)
