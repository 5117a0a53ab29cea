"""The hazards of the levels: wolves, storm clouds, spiky creatures, wandering mines, snapping
traps and bombs, with the animation sets each plays.

Drawings face left with their origin at the body's middle, like the level's own cast, and stand
on a soft shadow. The dark ones (the storm cloud, the spiky creature, the mine and the bomb) carry
a light rim round their dark outline, so they read on night and moor grounds as well as on
meadow and snow. Each kind is a row of HAZARDS: its sets (key -> frames) and the extra children
of its placeable symbol (the hit area `barrier`, and the bomb's blast area `barrier2`). Sizes are
design units; the art is drawn again at every device factor, so lines stay at least 1 unit wide.
"""

import math

from palette import *  # noqa: F401,F403
from svglib import (Item, Path, circle, ellipse, fill, line, outlined, poly, rrect, scale,
                    smooth, star, tf, translate)

WOLF = "#8b9096"
WOLF_D = "#5a6067"
WOLF_L = "#d4d7d9"
EYE = "#f6d04d"
STORM = "#5f6873"
STORM_L = "#8c96a1"
STORM_D = "#3e454e"
BOLT = "#ffe45c"
SPIKE = "#8d4fb5"
SPIKE_D = "#5a2d78"
SPIKE_L = "#c89be3"
IRON = "#9ba1a7"
IRON_D = "#4b5056"
IRON_L = "#c5c9cc"
METAL = "#3d434b"
BOMB = "#2c3038"
FIRE = "#f7931e"
FIRE_L = "#ffd54a"
SMOKE = "#6d6a66"
SCORCH = "#2f2a25"


RIM = CREAM
RIM_W = 1.5  # how far the rim shows beyond a dark outline


def rim(path, sw):
    """The light rim round a shape whose dark outline is `sw` wide; drawn before the shape."""
    return line(path, RIM, sw + 2 * RIM_W, 0.9)


def shadow(w, dy=0.0):
    return fill(ellipse(0, dy, w / 2, w * 0.16), SHADOW, 0.22)


def hit_area(name, path):
    """A collision shape the game reads and hides in play."""
    return Item(path, fill="#ff3030", opacity=0.35, name=name)


# ---------------------------------------------------------------------------------------------
# The wolf: grey, long-legged, a bushy tail; it lunges with its jaws open when it strikes.


def wolf(phase, lunge=0.0, jaw=0.0):
    """phase: the walk cycle; lunge 0..1 leans the body forward; jaw 0..1 opens the mouth."""
    dx = -9 * lunge
    items = [shadow(58, 14)]
    for lx, ph in [(-12, 0.0), (-6, math.pi), (10, math.pi), (16, 0.0)]:
        swing = 4 * math.sin(phase + ph) * (1 - lunge)
        leg = Path().M(lx + dx * 0.5, 2).L(lx + swing + dx * 0.3, 14)
        items.append(line(leg, OUT, 5.0))
        items.append(line(leg, WOLF_D, 3.4))
    wag = 3 * math.sin(phase)
    tail = smooth([(18, -4), (26, -6 + wag), (34, -2 + wag), (30, 2 + wag * 0.5), (20, 2)])
    items.append(outlined(tail, WOLF, OUT, 1.4))
    items.append(fill(ellipse(31, -1 + wag, 3, 2.2), WOLF_L))
    body = smooth([(-16 + dx, -6), (-4 + dx, -10), (12, -9), (21, -5), (19, 3), (4, 5),
                   (-12 + dx, 4)])
    items.append(outlined(body, WOLF, OUT, 1.6))
    items.append(fill(smooth([(-6 + dx, -8), (8, -8), (16, -6), (4, -4)]), WOLF_D, 0.6))
    items.append(fill(smooth([(-13 + dx, 1), (-2 + dx, 3), (8, 3), (-4 + dx, 5)]), WOLF_L, 0.8))
    hx = -20 + dx * 1.6
    # The head: the skull and the upper jaw, then the lower jaw that drops as it bites.
    low = 3 + 8 * jaw
    lower = poly([(hx + 2, -3), (hx - 12, -3 + low * 0.6), (hx - 11, -1 + low), (hx + 3, 1)])
    items.append(outlined(lower, WOLF_D, OUT, 1.1))
    if jaw > 0.2:
        items.append(fill(poly([(hx + 1, -3), (hx - 11, -4), (hx - 10, -3 + low * 0.8)]),
                          RED_D))
        for k in range(3):
            tx = hx - 9 + k * 3.2
            items.append(fill(poly([(tx, -4), (tx + 1.6, -4), (tx + 0.8, -1.6)]), WHITE))
    head = smooth([(hx + 6, -12), (hx - 1, -14), (hx - 8, -9), (hx - 14, -6), (hx - 13, -3),
                   (hx - 2, -2), (hx + 6, -3)])
    items.append(outlined(head, WOLF, OUT, 1.4))
    items.append(fill(circle(hx - 13.5, -5.2, 1.5), BLACK))
    items.append(outlined(ellipse(hx - 4, -9.5, 1.8, 1.3), EYE, OUT, 0.6))
    items.append(fill(circle(hx - 4.4, -9.6, 0.7), BLACK))
    for ex in (hx + 1, hx + 5):
        items.append(outlined(poly([(ex - 2, -12), (ex + 1, -19), (ex + 3, -11)]), WOLF, OUT,
                              1.1))
    if lunge > 0.5:
        for k, (sx, sy) in enumerate([(-4, -12), (-6, -6), (-4, 0)]):
            ln = 4 + 2 * k % 3
            items.append(line(Path().M(hx - 16 + sx, sy).L(hx - 16 + sx - ln, sy), WHITE, 1.4,
                              0.9))
    return items


def wolf_sets():
    walk = [wolf(2 * math.pi * i / 6) for i in range(6)]
    strike = [wolf(0, l, j) for l, j in [(0.3, 0.2), (0.6, 0.6), (0.9, 1.0), (1.0, 0.5)]]
    return {"IDL": walk, "WIN": strike}


# ---------------------------------------------------------------------------------------------
# The storm cloud: it floats high over its shadow and strikes the ground below with lightning.

CLOUD_TOP = -34


def cloud(k, glow=0.0):
    """k: the drift phase; glow lights the cloud from inside when it strikes."""
    items = [fill(ellipse(0, 8, 26, 6.5), SHADOW, 0.3)]
    top = CLOUD_TOP + math.sin(k * math.pi / 2) * 1.2
    puffs = [(-18, top + 4, 9), (-8, top - 4, 12), (6, top - 5, 11), (18, top + 2, 9),
             (2, top + 6, 12), (-10, top + 7, 9)]
    puffs = [(x + math.sin(k * 1.3 + i) * 0.8, y, r + math.cos(k + i) * 0.5)
             for i, (x, y, r) in enumerate(puffs)]
    # All rims, then all outlines, then all fills, so the puffs merge into one cloud.
    for cx, cy, r in puffs:
        items.append(rim(Path(circle(cx, cy, r).cmds), 3.0))
    for cx, cy, r in puffs:
        items.append(line(Path(circle(cx, cy, r).cmds), OUT, 3.0))
    for cx, cy, r in puffs:
        items.append(fill(circle(cx, cy, r), STORM))
    items.append(fill(ellipse(-6, top - 7, 11, 5), STORM_L, 0.8))
    items.append(fill(ellipse(2, top + 12, 18, 4), STORM_D, 0.7))
    if glow:
        items.append(fill(ellipse(0, top + 2, 20, 11), BOLT, 0.35 * glow))
    return items


def rain(k):
    items = []
    for i, x in enumerate((-16, -7, 3, 12, 19)):
        y = CLOUD_TOP + 16 + ((k * 5 + i * 7) % 18)
        items.append(line(Path().M(x, y).L(x - 1.5, y + 4.5), SKY_D, 1.4, 0.8))
    return items


def bolt(scale_, dx=0.0):
    pts = [(2, 0), (-4, 12), (1, 12), (-5, 26), (-1, 26), (-6, 40), (8, 20), (3, 20), (8, 8),
           (4, 8), (7, 0)]
    return [(dx + x * scale_, CLOUD_TOP + 10 + y * scale_ * 0.98) for x, y in pts]


def cloud_sets():
    drift = [cloud(k) + rain(k) for k in range(4)]
    strike = []
    for k, (reach, flash) in enumerate([(0.3, 0.2), (0.6, 0.5), (1.0, 1.0), (1.0, 0.9),
                                        (1.0, 0.7), (1.0, 0.9), (0.8, 0.6), (0.5, 0.3)]):
        items = cloud(k, glow=flash)
        pts = bolt(1.0)
        if reach < 1.0:
            pts = [(x, min(y, CLOUD_TOP + 10 + 40 * reach)) for x, y in pts]
        items.append(fill(circle(-5, 8, 10 * flash + 2), BOLT, 0.45 * flash))
        items.append(outlined(poly(pts), BOLT, OUT, 1.0))
        items.append(fill(poly([(x * 0.5 + 1, y) for x, y in pts]), WHITE, 0.8))
        if flash > 0.5:
            items.append(outlined(star(-5, 8, 9, 4, 8), FIRE_L, OUT, 0.8))
        strike.append(items)
    return {"IDL": drift, "WIN": strike}


# ---------------------------------------------------------------------------------------------
# The spiky creature: a round purple ball of quills on little feet; striking, it bristles.


def spikey(k, bristle=0.0):
    items = [shadow(34, 12)]
    step = math.sin(k * math.pi / 2) * 2.5
    feet = [ellipse(fx + s, 11, 4, 2.4) for fx, s in ((-7, step), (6, -step))]
    outer = 17 + 7 * bristle
    quills = star(0, 0, outer, 11, 11, rot=-90 + k * 4)
    items += [rim(foot, 1.0) for foot in feet] + [rim(quills, 1.3)]
    for foot in feet:
        items.append(outlined(foot, SPIKE_D, OUT, 1.0))
    items.append(outlined(quills, SPIKE_D, OUT, 1.3))
    if bristle:
        tips = [(math.cos(math.radians(-90 + k * 4 + i * 360 / 11)) * outer,
                 math.sin(math.radians(-90 + k * 4 + i * 360 / 11)) * outer) for i in range(11)]
        for tx, ty in tips:
            items.append(fill(circle(tx, ty, 1.6 + bristle), WHITE, 0.9))
    items.append(outlined(circle(0, 1, 11), SPIKE, OUT, 1.3))
    items.append(fill(ellipse(-3, -4, 6, 3.5), SPIKE_L, 0.7))
    face = -7
    items.append(fill(ellipse(face, 3, 5, 4), "#f2d9c4"))
    items.append(fill(circle(face - 4, 2.5, 1.4), BLACK))
    brow = 1.5 * bristle
    for ex in (face - 1, face + 4):
        items.append(outlined(ellipse(ex, -3, 2.2, 2.6), WHITE, OUT, 0.7))
        items.append(fill(circle(ex - 0.8, -2.6, 1.0), BLACK))
        items.append(line(Path().M(ex - 2.5, -6.5 + brow * (1 if ex < face else -1))
                          .L(ex + 2.5, -6.5 - brow * (1 if ex < face else -1)), OUT, 1.1))
    return items


def spikey_sets():
    walk = [spikey(k) for k in range(4)]
    strike = [spikey(k, b) for k, b in enumerate((0.4, 1.0, 1.0, 0.6))]
    return {"IDL": walk, "WIN": strike}


# ---------------------------------------------------------------------------------------------
# The wandering mine: a riveted iron ball on three little legs with a blinking lamp; it
# explodes in a ball of fire and leaves a scorched patch with its bolts.


def mine(k):
    items = [shadow(30, 11)]
    legs = [Path().M(lx, 4).L(lx + math.sin(k * math.pi / 2 + i * 2) * 2, 11)
            for i, lx in enumerate((-8, 0, 8))]
    spikes = []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        spikes.append(Path().M(math.cos(a) * 10, math.sin(a) * 10 - 1)
                      .L(math.cos(a) * 15, math.sin(a) * 15 - 1))
    items += [rim(leg, 3.0) for leg in legs] + [rim(spike, 3.4) for spike in spikes]
    items.append(rim(circle(0, -1, 11), 1.4))
    for leg in legs:
        items.append(line(leg, OUT, 3.0))
        items.append(line(leg, IRON_D, 1.6))
    for spike in spikes:
        items.append(line(spike, OUT, 3.4))
        items.append(line(spike, IRON, 1.8))
    items.append(outlined(circle(0, -1, 11), METAL, OUT, 1.4))
    items.append(fill(ellipse(-4, -5, 4.5, 3), IRON_L, 0.45))
    for i in range(6):
        a = math.radians(i * 60)
        items.append(fill(circle(math.cos(a) * 7.5, math.sin(a) * 7.5 - 1, 0.9), IRON_L))
    lit = k % 2 == 0
    items.append(outlined(circle(0, -12, 3.2), RED if lit else RED_D, OUT, 0.9))
    if lit:
        items.append(fill(circle(0, -12, 6), RED, 0.3))
        items.append(fill(circle(-1, -13, 1.1), WHITE, 0.9))
    return items


def fireball(r, heat):
    """An explosion of radius r; heat 1 is white-hot, 0 a dying red."""
    items = [fill(circle(0, 0, r * 1.15), FIRE, 0.35 + 0.3 * heat)]
    items.append(outlined(star(0, 0, r, r * 0.68, 9, rot=-80), FIRE, RED_D, 1.2))
    items.append(fill(star(0, 0, r * 0.7, r * 0.45, 7, rot=-60), FIRE_L))
    if heat > 0.5:
        items.append(fill(circle(0, 0, r * 0.35), WHITE, heat * 0.9))
    return items


def smoke(r, alpha):
    items = []
    for i in range(6):
        a = math.radians(i * 60 + 20)
        items.append(fill(circle(math.cos(a) * r * 0.6, math.sin(a) * r * 0.5 - r * 0.3,
                                 r * 0.45), SMOKE, alpha))
    return items


def scorch(r, bolts=True):
    items = [fill(ellipse(0, 4, r, r * 0.55), SCORCH, 0.75),
             fill(ellipse(-r * 0.2, 3, r * 0.55, r * 0.3), "#4a4036", 0.8)]
    for i in range(7):
        a = math.radians(i * 51 + 10)
        items.append(line(Path().M(math.cos(a) * r * 0.5, 4 + math.sin(a) * r * 0.3)
                          .L(math.cos(a) * r * 1.1, 4 + math.sin(a) * r * 0.6), SCORCH, 1.5, 0.8))
    if bolts:
        for bx, by in ((-5, 2), (4, 6), (7, 0)):
            items.append(outlined(circle(bx, by, 1.6), IRON, OUT, 0.6))
    return items


def mine_sets():
    idle = [mine(k) for k in range(4)]
    die = [mine(0) + [fill(circle(0, -1, 18), WHITE, 0.8)]]
    die += [fireball(r, heat) for r, heat in ((14, 1.0), (20, 0.9), (26, 0.75), (30, 0.55))]
    die += [scorch(16) + fireball(26, 0.25) + smoke(26, 0.5)]
    die += [scorch(16) + smoke(r, a) for r, a in ((30, 0.4), (34, 0.25), (36, 0.12))]
    die += [scorch(16)]
    return {"IDL": idle, "DIE": die}


# ---------------------------------------------------------------------------------------------
# The snapping trap: an iron jaw trap on a wooden plate. Its first frame is the armed trap, jaws
# open flat; the snap closes them and springs them open again.


def jaw(y_open, upper):
    """One jaw with its teeth, y_open 0 (shut) .. 1 (open flat)."""
    s = -1 if upper else 1
    depth = 4 + 6 * y_open
    items = []
    arc = smooth([(-16, 0), (-10, s * depth), (0, s * (depth + 2)), (10, s * depth), (16, 0)],
                 closed=False)
    items.append(line(arc, OUT, 4.2))
    items.append(line(arc, IRON, 2.6))
    for i in range(7):
        tx = -12 + i * 4
        base = s * (depth * (1 - (tx / 16) ** 2) + 0.5)
        tip = base - s * (3 + 1.2 * (1 - y_open))
        items.append(outlined(poly([(tx - 1.5, base), (tx + 1.5, base), (tx, tip)]), WHITE, OUT,
                              0.6))
    return items


def trap(y_open, snap=False):
    items = [shadow(44, 10)]
    items.append(outlined(rrect(-20, -9, 40, 18, 4), WOOD, OUT, 1.4))
    items.append(line(Path().M(-16, -3).L(16, -3), WOOD_D, 1.0, 0.6))
    items.append(line(Path().M(-16, 3).L(16, 3), WOOD_D, 1.0, 0.6))
    items.append(outlined(circle(0, 0, 4.5), IRON_D, OUT, 1.0))
    items.append(fill(circle(-1, -1, 1.4), IRON_L))
    items += jaw(y_open, True) + jaw(y_open, False)
    for sx in (-17, 17):
        items.append(outlined(circle(sx, 0, 2.6), IRON, OUT, 0.9))
    if snap:
        items.append(outlined(star(0, -10, 8, 3.5, 6), WHITE, OUT, 0.8))
        for k in (-1, 1):
            items.append(line(Path().M(k * 20, -12).L(k * 25, -16), WHITE, 1.4))
    return tf(items, scale(1.3))


def trap_sets():
    return {"IDL": [trap(1.0), trap(0.6), trap(0.25), trap(0.06, True), trap(0.0, True),
                    trap(0.0, True)]}


# ---------------------------------------------------------------------------------------------
# The bomb: a round black bomb with a fuse. Its first frame is the bomb at rest, fuse unlit; lit,
# the spark fizzes and the bomb glows and shakes; its blast fills its blast area and leaves a
# crater.

BLAST_RX, BLAST_RY = 58, 46  # the blast area about the bomb's middle


def bomb(k, lit):
    """k 0..1: how far the fuse has burnt (the glow and shake grow with it)."""
    shake = math.sin(k * 37.0) * 1.2 * k if lit else 0.0
    items = [shadow(30, 13)]
    fuse = smooth([(shake, -12), (3 + shake, -18), (9, -19), (12, -24)], closed=False)
    items += tf([rim(circle(0, 2, 12), 1.5), rim(rrect(-4, -13, 8, 5, 1.2), 1.1)],
                translate(shake, 0))
    items.append(rim(fuse, 3.0))
    body = [outlined(circle(0, 2, 12), BOMB, OUT, 1.5),
            fill(ellipse(-4, -3, 4.5, 3), IRON_L, 0.5),
            fill(circle(-6, -4, 1.3), WHITE, 0.8),
            outlined(rrect(-4, -13, 8, 5, 1.2), IRON_D, OUT, 1.1)]
    if lit:
        body.append(fill(circle(0, 2, 12), RED, 0.45 * k))
    items += tf(body, translate(shake, 0))
    items.append(line(fuse, OUT, 3.0))
    items.append(line(fuse, WOOD_L, 1.6))
    if lit:
        r = 4 + 2.5 * abs(math.sin(k * 29.0))
        items.append(fill(circle(12, -24, r + 3), FIRE_L, 0.35))
        items.append(outlined(star(12, -24, r, r * 0.45, 6, rot=k * 200), FIRE_L, FIRE, 0.8))
        items.append(fill(circle(12, -24, 1.6), WHITE))
    return tf(items, scale(1.2))


def blast_ring(f, alpha):
    return Item(ellipse(0, 0, BLAST_RX * f, BLAST_RY * f), stroke=WHITE, sw=3.0,
                opacity=alpha)


def crater():
    return [fill(ellipse(0, 4, 26, 15), SCORCH, 0.7), fill(ellipse(0, 4, 14, 8), "#1c1915"),
            fill(ellipse(-3, 2, 6, 3), "#4a4036", 0.8)] + scorch(20, bolts=False)


def bomb_sets():
    fuse_frames = 14
    idle = [bomb(0, False)] + [bomb(i / (fuse_frames - 1), True) for i in range(1, fuse_frames)]
    die = [[fill(circle(0, 0, 22), WHITE, 0.95)]]
    die += [fireball(r, heat) + [blast_ring(f, 0.9)]
            for r, heat, f in ((18, 1.0, 0.4), (26, 0.95, 0.55), (34, 0.85, 0.7),
                               (40, 0.7, 0.85), (44, 0.6, 1.0))]
    die += [crater() + fireball(38, 0.3) + smoke(40, 0.5)]
    die += [crater() + smoke(r, a) for r, a in ((44, 0.4), (48, 0.25), (50, 0.12))]
    die += [crater()]
    return {"IDL": idle, "DIE": die}


# ---------------------------------------------------------------------------------------------
# The kinds: class -> (sets, extra children of the placeable symbol).

HAZARDS = {
    "Wolf_": (wolf_sets, [hit_area("barrier", rrect(-26, -14, 48, 28))]),
    "Cloud_": (cloud_sets, [hit_area("barrier", rrect(-24, -6, 48, 22))]),
    "Spikey_": (spikey_sets, [hit_area("barrier", rrect(-14, -14, 28, 28))]),
    "Mine_": (mine_sets, [hit_area("barrier", rrect(-12, -12, 24, 24))]),
    "Trap_": (trap_sets, [hit_area("barrier", rrect(-20, -10, 40, 20))]),
    "Bomb_": (bomb_sets, [hit_area("barrier", rrect(-14, -12, 28, 28)),
                          hit_area("barrier2", ellipse(0, 0, BLAST_RX, BLAST_RY))]),
}

# The sets each kind plays there and back ("pR"/"rR") need two frames or more; once ("pA"), one.
LEAST_FRAMES = {("Wolf_", "IDL"): 2, ("Wolf_", "WIN"): 2, ("Cloud_", "IDL"): 2,
                ("Cloud_", "WIN"): 2, ("Spikey_", "IDL"): 2, ("Spikey_", "WIN"): 2,
                ("Mine_", "IDL"): 2, ("Mine_", "DIE"): 2, ("Trap_", "IDL"): 2,
                ("Bomb_", "IDL"): 2, ("Bomb_", "DIE"): 2}


def hazard_sets():
    """[(class, {key: frames}, extra children)] in a fixed order, checked for frame counts."""
    out = []
    for cls, (sets_of, extra) in HAZARDS.items():
        sets = sets_of()
        for (kind, key), least in LEAST_FRAMES.items():
            if kind == cls:
                assert len(sets[key]) >= least, (cls, key)
        out.append((cls, sets, extra))
    return out
