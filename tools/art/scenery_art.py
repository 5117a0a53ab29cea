"""Scenery: the still decorations placed on the home and level maps.

Each piece stands on its origin (0, 0): the point where it touches the ground, so that sorting
by y puts a tree in front of whatever stands behind it. Everything is drawn upwards from there.
"""

import math

from palette import *  # noqa: F401,F403
from svglib import (Path, arc, circle, ellipse, fill, line, outlined, poly, rotate, rrect,
                    smooth, star, tf, translate, scale)
from ui_art import sheep_head, text_items


def ground_shadow(w, h=None):
    return fill(ellipse(0, 0, w / 2, (h or w * 0.18)), SHADOW, 0.2)


def blob(cx, cy, rx, ry, bumps, wobble=0.16, phase=0.0):
    """A leafy outline: an ellipse with `bumps` round lobes."""
    pts = []
    n = bumps * 2
    for i in range(n):
        a = 2 * math.pi * i / n + phase
        k = 1.0 + (wobble if i % 2 == 0 else -wobble * 0.3)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth(pts)


def tree1():
    """A round leafy tree."""
    items = [ground_shadow(46, 8)]
    trunk = poly([(-5, 0), (-4, -26), (-9, -34), (-2, -30), (0, -38), (2, -30), (9, -35), (4, -26),
                  (5, 0)])
    items.append(outlined(trunk, WOOD, OUT, 1.8))
    items.append(line(Path().M(1, -4).L(1.5, -22), WOOD_D, 1.4, 0.7))
    items.append(outlined(blob(0, -58, 30, 26, 9, 0.1), LEAF, OUT, 2.0))
    items.append(fill(blob(2, -52, 24, 18, 6, 0.1, 0.4), LEAF_D, 0.35))
    items.append(fill(blob(-8, -66, 14, 11, 5, 0.12), GRASS_L, 0.7))
    for x, y in ((-14, -50), (10, -62), (16, -46), (-2, -72)):
        items.append(outlined(circle(x, y, 2.6), RED, OUT, 0.8))
    return items


def tree2():
    """A pine tree."""
    items = [ground_shadow(40, 7)]
    items.append(outlined(rrect(-4.5, -16, 9, 16, 2), WOOD, OUT, 1.8))
    tiers = [(-14, 26, 22), (-34, 21, 20), (-52, 15, 18)]
    for base, half, hgt in tiers:
        p = smooth([(-half, base), (-half * 0.4, base - hgt * 0.5), (0, base - hgt - 10),
                    (half * 0.4, base - hgt * 0.5), (half, base), (0, base + 3)], tension=0.5)
        items.append(outlined(p, LEAF_D, OUT, 1.8))
        items.append(fill(smooth([(-half * 0.7, base - 2), (-half * 0.2, base - hgt * 0.6),
                                  (0, base - hgt - 6), (-half * 0.05, base - 1)], tension=0.5),
                          GRASS, 0.55))
    return items


def bush(flowers):
    items = [ground_shadow(44, 6)]
    items.append(outlined(blob(0, -13, 22, 14, 6, 0.14), LEAF, OUT, 1.8))
    items.append(fill(blob(3, -9, 17, 8, 5, 0.1, 0.5), LEAF_D, 0.35))
    items.append(fill(blob(-7, -19, 9, 5, 4, 0.12), GRASS_L, 0.7))
    if flowers:
        for x, y in ((-12, -14), (-3, -22), (8, -17), (15, -10), (2, -9)):
            items.append(outlined(star(x, y, 3.4, 1.8, points=5, rot=18), WOOL, OUT, 0.7))
            items.append(fill(circle(x, y, 1.2), GOLD))
    else:
        for x, y in ((-11, -12), (-4, -20), (7, -15), (13, -8), (0, -8), (-15, -7)):
            items.append(outlined(circle(x, y, 2.2), RED, OUT, 0.7))
            items.append(fill(circle(x - 0.7, y - 0.7, 0.7), WHITE, 0.8))
    return items


def rock1():
    items = [ground_shadow(42, 6)]
    body = smooth([(-19, 0), (-20, -10), (-12, -22), (2, -27), (14, -20), (20, -8), (18, 0)],
                  tension=0.8)
    items.append(outlined(body, STONE, OUT, 1.8))
    items.append(fill(smooth([(-14, -4), (-14, -12), (-7, -19), (2, -21), (-3, -13), (-6, -5)],
                             tension=0.8), STONE_L, 0.8))
    items.append(fill(smooth([(4, -2), (14, -6), (17, -2)], tension=0.8), STONE_D, 0.6))
    items.append(line(Path().M(6, -18).L(9, -12).L(7, -7), STONE_D, 1.2))
    items.append(fill(blob(-6, -1.5, 8, 2.2, 4), GRASS, 0.9))
    return items


def rock2():
    """Three flat stones."""
    items = [ground_shadow(40, 5)]
    for x, y, rx, ry, c in ((-9, -4, 9, 5, STONE), (8, -3, 11, 6, STONE), (-1, -9, 7, 4.5,
                                                                           STONE_L)):
        items.append(outlined(ellipse(x, y, rx, ry), c, OUT, 1.5))
        items.append(fill(ellipse(x - rx * 0.25, y - ry * 0.3, rx * 0.45, ry * 0.3), WHITE, 0.35))
    return items


def rock3():
    """A tall standing stone with moss."""
    items = [ground_shadow(28, 5)]
    body = smooth([(-12, 0), (-13, -18), (-7, -32), (3, -35), (11, -25), (12, -8), (11, 0)],
                  tension=0.8)
    items.append(outlined(body, STONE_D, OUT, 1.8))
    items.append(fill(smooth([(-9, -4), (-10, -18), (-5, -28), (1, -30), (-3, -16)],
                             tension=0.8), STONE, 0.9))
    items.append(fill(blob(-2, -31, 8, 3.4, 4), GRASS, 0.95))
    items.append(fill(blob(4, -1, 9, 2.5, 4), GRASS, 0.95))
    return items


def log():
    items = [ground_shadow(60, 5)]
    body = rrect(-27, -16, 50, 15, 6)
    items.append(outlined(body, WOOD, OUT, 1.8))
    for y in (-12, -8, -4):
        items.append(line(Path().M(-22, y).L(14, y + 0.5), WOOD_D, 1.0, 0.6))
    items.append(outlined(ellipse(22, -8.5, 6, 7.5), WOOD_L, OUT, 1.6))
    items.append(line(Path(ellipse(22, -8.5, 3.6, 4.6).cmds), WOOD_D, 0.9))
    items.append(fill(circle(22, -8.5, 1.2), WOOD_D))
    items.append(outlined(smooth([(-10, -16), (-9, -22), (-5, -25), (-6, -19)], tension=0.6),
                          LEAF, OUT, 1.0))
    return items


def peg():
    """A wooden fence peg with a loop of rope."""
    items = [ground_shadow(16, 3.5)]
    body = Path().M(-4.5, 0).L(-4.5, -24).C(-4.5, -29, 4.5, -29, 4.5, -24).L(4.5, 0).Z()
    items.append(outlined(body, WOOD_L, OUT, 1.6))
    items.append(line(Path().M(1, -3).L(1, -22), WOOD, 1.2, 0.8))
    items.append(line(Path().M(-5, -17).C(-9, -14, -9, -9, -5, -8), GOLD_D, 1.8))
    items.append(outlined(rrect(-5.5, -19, 11, 3.5, 1.5), GOLD, OUT, 0.9))
    return items


def shroom():
    items = [ground_shadow(30, 4)]
    for x, h, r, s in ((-6, 18, 11, 1.0), (9, 10, 6.5, 0.65)):
        items.append(outlined(rrect(x - 3.5 * s, -h, 7 * s, h, 3 * s), WOOL, OUT, 1.4))
        cap = Path().M(x - r, -h + 1).C(x - r, -h - r * 1.2, x + r, -h - r * 1.2, x + r, -h + 1)
        cap.C(x + r * 0.5, -h + 3, x - r * 0.5, -h + 3, x - r, -h + 1).Z()
        items.append(outlined(cap, RED, OUT, 1.5))
        for dx, dy, rr in ((-0.45, -0.55, 0.17), (0.2, -0.8, 0.14), (0.5, -0.35, 0.12)):
            items.append(fill(circle(x + dx * r, -h + dy * r, rr * r), WOOL))
    items.append(fill(blob(0, -1, 14, 2.4, 5), GRASS, 0.9))
    return items


def signboard(w, h, post_h, legs=1):
    """A board on posts; returns the items and the board's centre."""
    items = [ground_shadow(w * 0.7, 5)]
    xs = [0] if legs == 1 else [-w * 0.32, w * 0.32]
    for x in xs:
        items.append(outlined(rrect(x - 3, -post_h, 6, post_h, 1.5), WOOD_D, OUT, 1.5))
    cy = -post_h + 4 - h / 2
    items.append(outlined(rrect(-w / 2, cy - h / 2, w, h, 4), WOOD, OUT, 1.8))
    items.append(line(Path(rrect(-w / 2 + 3, cy - h / 2 + 3, w - 6, h - 6, 2).cmds), WOOD_L, 1.0,
                      0.8))
    for dx in (-w / 2 + 5, w / 2 - 5):
        items.append(fill(circle(dx, cy - h / 2 + 5, 1.3), WOOD_D))
        items.append(fill(circle(dx, cy + h / 2 - 5, 1.3), WOOD_D))
    return items, cy


def sign():
    """A signpost with two arrow boards."""
    items = [ground_shadow(30, 5)]
    items.append(outlined(rrect(-3, -50, 6, 50, 1.5), WOOD_D, OUT, 1.6))
    right = poly([(-14, -47), (14, -47), (22, -40.5), (14, -34), (-14, -34)])
    left = poly([(14, -30), (-14, -30), (-22, -23.5), (-14, -17), (14, -17)])
    for b, c in ((right, WOOD), (left, WOOD_L)):
        items.append(outlined(b, c, OUT, 1.6))
    items.append(line(Path().M(-9, -40.5).L(9, -40.5), WOOD_D, 1.6))
    items.append(line(Path().M(-9, -23.5).L(9, -23.5), WOOD_D, 1.6))
    items.append(fill(blob(0, -1, 10, 2.5, 4), GRASS, 0.9))
    return items


def board():
    """A notice board on two legs with a few pinned papers."""
    items, cy = signboard(56, 34, 44, legs=2)
    for x, y, rot, c in ((-14, cy - 2, -6, WOOL), (3, cy - 4, 4, CREAM), (16, cy + 3, -3, WOOL)):
        paper = rrect(-6, -7, 12, 14, 1).transformed(rotate(rot)).transformed(translate(x, y))
        items.append(outlined(paper, c, OUT, 0.9))
        items.append(fill(circle(x, y - 5.5, 1.3), RED))
        for k in range(3):
            items.append(line(Path().M(x - 3.5, y - 2 + 3 * k).L(x + 3.5, y - 2 + 3 * k), STONE_D,
                              0.8, 0.8))
    return items


def levels():
    """The level page's board that reads "LEVELS"."""
    items, cy = signboard(84, 28, 44, legs=2)
    items += text_items("LEVELS", 15, WOOL, OUT, 3.0, 0, cy + 5.5)
    items.append(outlined(star(36, cy - 12, 5, 2.3), GOLD, OUT, 1.0))
    return items


def home():
    """The farmhouse of the home page."""
    items = [fill(ellipse(0, 0, 56, 9), SHADOW, 0.2)]
    # chimney
    items.append(outlined(rrect(20, -76, 10, 22, 1.5), RED_D, OUT, 1.6))
    items.append(outlined(rrect(18, -79, 14, 5, 1.5), STONE, OUT, 1.4))
    for i, (x, y, r) in enumerate(((28, -86, 3.5), (33, -94, 4.5), (30, -104, 5.5))):
        items.append(fill(circle(x, y, r), WOOL, 0.75 - 0.15 * i))
    # walls
    items.append(outlined(rrect(-40, -46, 80, 46, 2), WOOL, OUT, 2.0))
    items.append(fill(rrect(-38, -10, 76, 9, 1), WOOL_SH, 0.8))
    for y in (-38, -30, -22, -14):
        items.append(line(Path().M(-38, y).L(38, y), WOOL_SH, 0.9, 0.9))
    # roof
    roof = Path().M(-50, -44).L(-8, -80).C(-4, -83, 4, -83, 8, -80).L(50, -44)
    roof.C(51, -40, 48, -38, 45, -39).L(0, -72).L(-45, -39).C(-48, -38, -51, -40, -50, -44).Z()
    items.append(outlined(Path().M(-45, -42).L(0, -79).L(45, -42).Z(), RED, OUT, 1.8))
    items.append(outlined(roof, RED_D, OUT, 1.8))
    for k in range(1, 5):
        y = -42 - k * 7
        half = 45 - k * 8.5
        items.append(line(Path().M(-half, y).L(half, y), RED_D, 1.0, 0.6))
    # round window in the gable
    items.append(outlined(circle(0, -56, 6), SKY, OUT, 1.4))
    items.append(line(Path().M(-6, -56).L(6, -56).M(0, -62).L(0, -50), OUT, 1.0))
    # door
    door = Path().M(-8, 0).L(-8, -24).C(-8, -31, 8, -31, 8, -24).L(8, 0).Z()
    items.append(outlined(door, WOOD, OUT, 1.6))
    items.append(line(Path().M(0, -29).L(0, 0), WOOD_D, 1.0))
    items.append(fill(circle(4.5, -12, 1.2), GOLD))
    # windows with flower boxes
    for x in (-26, 26):
        items.append(outlined(rrect(x - 8, -36, 16, 14, 1.5), SKY, OUT, 1.4))
        items.append(line(Path().M(x, -36).L(x, -22).M(x - 8, -29).L(x + 8, -29), OUT, 1.0))
        items.append(fill(rrect(x - 6.5, -34.5, 5, 4, 1), WHITE, 0.6))
        items.append(outlined(rrect(x - 10, -22, 20, 5, 1.5), WOOD, OUT, 1.2))
        for dx in (-6, 0, 6):
            items.append(outlined(circle(x + dx, -23.5, 2), RED if dx else GOLD, OUT, 0.7))
    # step and grass tufts
    items.append(outlined(rrect(-11, -2.5, 22, 4, 1.5), STONE, OUT, 1.2))
    items.append(fill(blob(-30, -1, 10, 2.5, 4), GRASS, 0.95))
    items.append(fill(blob(31, -1, 9, 2.5, 4), GRASS, 0.95))
    return items


def youtube():
    """A little television on a post, showing a sheep: the board of the video page."""
    items = [ground_shadow(34, 5)]
    items.append(outlined(rrect(-3, -28, 6, 28, 1.5), WOOD_D, OUT, 1.5))
    # antenna
    items.append(line(Path().M(0, -56).L(-9, -68).M(0, -56).L(10, -67), OUT, 1.4))
    items.append(fill(circle(-9, -68, 1.6), RED))
    items.append(fill(circle(10, -67, 1.6), RED))
    items.append(outlined(rrect(-22, -58, 44, 32, 6), WOOD, OUT, 1.8))
    items.append(outlined(rrect(-17, -53, 28, 22, 4), SKY, OUT, 1.4))
    items += tf(sheep_head(7.5), translate(-3, -44))
    items.append(fill(rrect(-15, -52, 8, 4, 1.5), WHITE, 0.45))
    items.append(outlined(circle(16, -49, 2.3), GOLD, OUT, 0.8))
    items.append(outlined(circle(16, -40, 2.3), GOLD, OUT, 0.8))
    items.append(fill(blob(0, -1, 10, 2.5, 4), GRASS, 0.9))
    return items


SCENERY = {
    "Bush1_": lambda: bush(False),
    "Bush2_": lambda: bush(True),
    "Home_": home,
    "Levels_": levels,
    "Rock1_": rock1,
    "Rock2_": rock2,
    "Rock3_": rock3,
    "Shroom_": shroom,
    "Sign_": sign,
    "Youtube_": youtube,
    "Log_": log,
    "Peg_": peg,
    "Tree1_": tree1,
    "Tree2_": tree2,
    "Board_": board,
}
