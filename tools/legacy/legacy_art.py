"""The legacy screens' own figures, drawn facing left about the point where they stand, on the
drawing kit of tools/art and the wanderers of tools/home: the prototype's hero in its four
direction lists, its wolf, coin and grass, and the old menu's dog walking away and its world
indicator. (The sheep, the dog seen from the side and the cloud are the home map's.)
"""

import copy
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))
sys.path.insert(0, os.path.join(HERE, "..", "home"))

import make_home  # noqa: E402
import ui_art as ui  # noqa: E402
from palette import *  # noqa: E402,F401,F403
from svglib import (Group, Item, Path, arc, circle, ellipse, fill, line, outlined,  # noqa: E402
                    poly, rrect, smooth, star, tf, translate)

DOG = "#3b2a20"
WOLF = "#6d7278"
WOLF_L = "#c9cdd1"

# The items of the home map's side-view dog (make_home.dog_frame) that make its face and chest:
# a dog walking away shows none of them.
DOG_FACE = (16, 18, 19, 20)
DOG_COLLAR = 22


def hit_area(path):
    """The named collision shape of a figure (hidden in play)."""
    return Item(path, fill="#ff3030", opacity=0.35, name="barrier")


def walk_phase(k, frames=6):
    phase = 2 * math.pi * k / frames
    return phase, -1.0 * abs(math.sin(phase))


def dog_side(k):
    return make_home.dog_frame(k)


def dog_away(k):
    """The side-view dog seen from behind: walking up and to the left."""
    items = make_home.dog_frame(k)
    assert len(items) == 23
    return [it for i, it in enumerate(items) if i not in DOG_FACE]


def facing_legs(phase, bob, xs, top, paws):
    """A shadow and two legs seen from the front or the back, lifted in turn."""
    items = [fill(ellipse(0, 0, 13, 4), SHADOW, 0.22)]
    for i, lx in enumerate(xs):
        lift = 2.5 * max(0.0, math.sin(phase + (0 if i == 0 else math.pi)))
        leg = Path().M(lx, top + bob).L(lx, -1 - lift)
        items += [line(leg, OUT, 4.6), line(leg, DOG, 3.2)]
        if paws:
            items.append(fill(ellipse(lx, -1.2 - lift, 2.6, 1.5), WOOL))
    return items


def dog_front(k):
    """The dog walking towards the viewer (down)."""
    phase, bob = walk_phase(k)
    items = facing_legs(phase, bob, (-5, 5), -10, True)
    items.append(outlined(ellipse(0, -14 + bob, 11, 8), DOG, OUT, 1.4))
    items.append(fill(ellipse(0, -12 + bob, 6, 5.5), WOOL))
    for side in (-1, 1):
        ear = poly([(side * 5, -31 + bob), (side * 10, -35 + bob), (side * 9, -27 + bob)])
        items.append(outlined(ear, DOG, OUT, 1.0))
    items.append(outlined(ellipse(0, -26 + bob, 9, 8), DOG, OUT, 1.3))
    items.append(fill(ellipse(0, -22 + bob, 5, 3.6), WOOL))
    items.append(fill(circle(0, -23.5 + bob, 1.5), BLACK))
    items += [fill(circle(-3.6, -28 + bob, 1.3), BLACK), fill(circle(3.6, -28 + bob, 1.3), BLACK)]
    items.append(outlined(rrect(-5, -18.5 + bob, 10, 2.4, 1), RED, OUT, 0.6))
    return items


def dog_back(k):
    """The dog walking away from the viewer (up)."""
    phase, bob = walk_phase(k)
    items = facing_legs(phase, bob, (-6, 6), -9, False)
    for side in (-1, 1):
        ear = poly([(side * 5, -31 + bob), (side * 10, -35 + bob), (side * 9, -27 + bob)])
        items.append(outlined(ear, DOG, OUT, 1.0))
    items.append(outlined(ellipse(0, -26 + bob, 9, 8), DOG, OUT, 1.3))
    items.append(outlined(ellipse(0, -14 + bob, 12, 9), DOG, OUT, 1.4))
    wag = 5 * math.sin(2 * phase)
    tail = smooth([(0, -12 + bob), (wag * 0.6, -20 + bob), (wag, -27 + bob)], closed=False)
    items += [line(tail, OUT, 5.0), line(tail, DOG, 3.4),
              fill(circle(wag, -27 + bob, 2.0), WOOL)]
    items.append(outlined(rrect(-5, -20.5 + bob, 10, 2.4, 1), RED, OUT, 0.6))
    return items


def recoloured(items, colours):
    """The items with their fills and strokes changed by `colours` (old -> new)."""
    out = []
    for it in items:
        it = copy.copy(it)
        it.fill = colours.get(it.fill, it.fill)
        it.stroke = colours.get(it.stroke, it.stroke)
        out.append(it)
    return out


def wolf_side(k):
    """A grey wolf walking to the left: the side-view dog in grey, pointed ears, no collar."""
    items = [it for i, it in enumerate(make_home.dog_frame(k)) if i != DOG_COLLAR]
    items = recoloured(items, {DOG: WOLF, WOOL: WOLF_L})
    _, bob = walk_phase(k)
    items.append(outlined(poly([(-19, -25 + bob), (-16, -35 + bob), (-13, -25 + bob)]), WOLF,
                          OUT, 1.0))
    items.append(fill(circle(-21, -24 + bob, 1.3), GOLD))
    return items


def wolf_bark(k):
    """The wolf's contact play: it stands and barks, more sound waves each frame."""
    items = wolf_side(0)
    items.append(outlined(poly([(-30, -20), (-24, -17), (-29, -16)]), RED_D, OUT, 0.8))
    for i in range(k):
        r = 6 + 5 * i
        items.append(line(arc(-32, -22, r, 150, 210), OUT, 2.4))
    return items


def coin(k, lift=0.0, alpha=1.0):
    """A gold coin turning about its upright axis, floating above its shadow."""
    width = 8 * abs(math.cos(math.pi * k / 6)) + 1.6
    cy = -12 - lift
    items = [fill(ellipse(0, 0, 7, 2.4), SHADOW, 0.22 * alpha),
             outlined(ellipse(0, cy, width, 8), GOLD, GOLD_D, 1.4),
             fill(ellipse(-width * 0.25, cy - 2.5, width * 0.35, 2.4), GOLD_L, 0.8)]
    if width > 5:
        items.append(outlined(star(0, cy, width * 0.5, width * 0.22), GOLD_L, GOLD_D, 0.6))
    return [Group(items, opacity=alpha)] if alpha < 1 else items


def sparkles(k, cx, cy, spread):
    items = []
    for i in range(4):
        a = math.radians(45 + 90 * i + 20 * k)
        d = spread * (0.5 + 0.25 * k)
        items.append(outlined(star(cx + d * math.cos(a), cy + d * math.sin(a), 3.2, 1.3),
                              GOLD_L, GOLD_D, 0.5))
    return items


def coin_taken(k):
    return coin(k, lift=5 * k, alpha=1 - 0.18 * k) + sparkles(k, 0, -12 - 5 * k, 10)


def sheep_walk(k):
    return make_home.sheep_frame(k)


def sheep_taken(k):
    """Touched, a sheep hops up and away with a sparkle."""
    body = tf(make_home.sheep_frame(0), translate(0, -5 * k))
    return [Group(body, opacity=1 - 0.17 * k)] + sparkles(k, 0, -20 - 5 * k, 16)


def grass_tuft():
    items = [fill(ellipse(0, 0, 12, 3), SHADOW, 0.18)]
    for i, (dx, h) in enumerate(((-8, 10), (-4, 14), (0, 17), (4, 13), (8, 9), (-1, 11))):
        blade = smooth([(dx, 0), (dx + 0.6 * (i - 2), -h * 0.6), (dx + 1.5 * (i - 2.5), -h)],
                       closed=False)
        items.append(line(blade, GRASS_D, 2.4))
        items.append(line(blade, GRASS_L if i % 2 else GRASS, 1.2))
    return items


def world_badge(k):
    """The world indicator: the meadow world (0) or the snowy hills (1)."""
    items = [fill(rrect(-25, -15, 54, 36, 8), SHADOW, 0.25),
             outlined(rrect(-27, -18, 54, 36, 8), SKY if k == 0 else "#c9def0", OUT, 1.6)]
    if k == 0:
        items += [outlined(circle(14, -8, 5), GOLD, GOLD_D, 1.0),
                  fill(smooth([(-26, 12), (-12, -4), (2, 6), (16, -2), (26, 12)], closed=False)
                       + Path().L(26, 17).L(-26, 17).Z(), GRASS)]
    else:
        peak = poly([(-24, 16), (-8, -10), (4, 4), (12, -4), (24, 16)])
        items += [fill(peak, STONE),
                  fill(poly([(-13, -2), (-8, -10), (-3, -3), (-8, 0)]), WHITE),
                  fill(poly([(8, 1), (12, -4), (16, 2)]), WHITE)]
    items += make_home.words("world %d" % (k + 1), 8, 0, 28, WOOL, OUT, 2.0)
    return items
