"""The art a level package draws for itself: its cast (the dog, the sheep, the spare heart) and
the pieces of its map picture (ground, border, pen, walls), on the drawing kit of tools/art.

Each piece of map art that a description names by "kind" is a table entry here: a new look of
border or wall is a new function and a new row, and the generator stays as it is. A cast kind
drawn here is a symbol-drawing function in CAST_ART; kinds not listed there (the scenery and the
hazards) come from an included package.

Drawings face left with their origin at the body's middle. The level packages keep the
spelling they were first made with: ellipses with the control distance 0.5523, closed outlines
without a line cap, the data-name of a hit area after its fill, and the straight strokes of the
map (straw, mortar) with the stroke first.
"""

import functools
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "art"))

import svglib  # noqa: E402
from svglib import Group, Item, Path, Use, fill, line, poly, rrect  # noqa: E402

OUTLINE = "#2b1d14"
ellipse = functools.partial(svglib.ellipse, k=0.5523)
NAME_AFTER_FILL = ("d", "fill", "name", "rule", "stroke", "opacity")


def outline(path, color, edge, sw=1.5):
    """A filled shape with a round-joined edge."""
    return Item(path, fill=color, stroke=edge, sw=sw, cap="butt")


def hit_area(name, path, color, opacity=0.35, evenodd=False):
    """A collision shape: a named filled path that the game reads and hides in play."""
    return Item(path, fill=color, opacity=opacity, evenodd=evenodd, name=name,
                order=NAME_AFTER_FILL)


def stroke(path, color, sw, order=("d", "stroke", "fill")):
    """A plain straight stroke, square-ended."""
    return Item(path, stroke=color, sw=sw, cap="butt", join="miter", order=order)


def cast_symbols(doc, prefix, sets, extra=()):
    """The frames of each animation set (key, frames), then the set symbols PREFIX+KEY, then the
    placeable symbol PREFIX: the idle drawing `clip` and any hit area the class reads."""
    for key, frames in sets:
        doc.symbol(prefix + key + "_frames", frames=frames)
    for key, _ in sets:
        doc.symbol(prefix + key, [Use(prefix + key + "_frames", name="clip")])
    doc.symbol(prefix, [Use(prefix + "IDL_frames", name="clip")] + list(extra))


# ---------------------------------------------------------------------------------------------
# The dog: a black and white collie.


def dog(phase, tint=None, squash=1.0, alpha=1.0):
    body = tint or "#3b2a20"
    chest = "#f4efe6"
    items = []
    for lx, ph in [(-9, 0.0), (-4, math.pi), (8, math.pi), (13, 0.0)]:
        swing = 4 * math.sin(phase + ph)
        leg = poly([(lx - 2, 4), (lx + 2, 4), (lx + 2 + swing, 14 * squash),
                    (lx - 2 + swing, 14 * squash)])
        items.append(outline(leg, "#2e211a", OUTLINE, 1))
    wag = 6 * math.sin(phase * 2)
    tail = (Path().M(16, -3).C(24, -8, 27, -10 + wag, 30, -14 + wag).L(28, -10 + wag)
            .C(25, -8 + wag, 22, -2, 17, 2).Z())
    items += [
        outline(tail, body, OUTLINE, 1),
        outline(ellipse(2, -1 * squash, 17, 9 * squash), body, OUTLINE, 1.5),
        fill(ellipse(-8, 2 * squash, 7, 5 * squash), chest),
        outline(ellipse(-17, -8 * squash, 8, 7), body, OUTLINE, 1.5),
        outline(ellipse(-24, -5 * squash, 5, 3.4), chest, OUTLINE, 1),
        fill(ellipse(-28.5, -6 * squash, 1.8, 1.6), "#111111"),
        outline(poly([(-14, -14), (-9, -20), (-10, -10)]), body, OUTLINE, 1),
        fill(ellipse(-19, -10 * squash, 1.4, 1.4), "#111111"),
    ]
    return [Group(items, opacity=alpha)] if alpha < 1 else items


def dog_symbols(doc, form):
    def dying(i):
        puff = Item(ellipse(0, -4, 10 + 7 * i, 7 + 5 * i), fill="#ffffff",
                    opacity=0.15 + 0.12 * i)
        return dog(0, tint="#7a6a60", squash=1 - 0.18 * i, alpha=1 - 0.18 * i) + [puff]

    # The hit area `barrier` is the dog's reach.
    reach = hit_area("barrier", rrect(-24, -20, 48, 38), "#ff00ff", 0.4)
    cast_symbols(doc, "Hound_", [
        ("IDL", [dog(2 * math.pi * i / 8) for i in range(8)]),
        ("HRT", [dog(0, tint=t) for t in ["#3b2a20", "#b8322a", "#e0533f"]]),
        ("DIE", [dying(i) for i in range(5)]),
        ("WIN", [dog(i * math.pi / 2) for i in range(2)]),
    ], [reach])


# ---------------------------------------------------------------------------------------------
# The sheep: a woolly white cloud with a dark face.


def sheep(i):
    bob = [0, -1][i % 2]
    items = [fill(rrect(lx - 1.5, 4, 3, 9), "#2a2a2a") for lx in (-8, -3, 6, 11)]
    puffs = [(-8, -4, 7), (0, -7, 8), (8, -4, 7), (-4, 2, 7), (6, 2, 7), (12, -1, 5)]
    for px, py, r in puffs:
        items.append(outline(ellipse(px, py + bob, r, r * 0.9), "#fbfbf5", "#8c8778", 1.2))
    items += [
        outline(ellipse(-16, -4 + bob, 5.5, 6.5, -15), "#2f2a28", OUTLINE, 1),
        fill(ellipse(-19, -5 + bob, 1.2, 1.2), "#ffffff"),
        fill(ellipse(-12, -10 + bob, 3, 1.6, 30), "#2f2a28"),
    ]
    return items


def sheep_symbols(doc, form):
    # A wandering sheep is contact-tested like a hazard, so it carries a hit area.
    extra = [hit_area("barrier", rrect(-14, -10, 28, 20), "#ff00ff", 0.4)] \
        if form.startswith("wandering") else []
    cast_symbols(doc, "Sheep_", [("IDL", [sheep(i) for i in range(2)])], extra)


# ---------------------------------------------------------------------------------------------
# The spare heart: a red heart on little legs; caught, it swells and fades.


def heart_shape(s, dy=0.0):
    d = (Path().M(0, 8 * s + dy).C(-14 * s, -2 * s + dy, -7 * s, -14 * s + dy, 0, -5 * s + dy)
         .C(7 * s, -14 * s + dy, 14 * s, -2 * s + dy, 0, 8 * s + dy).Z())
    return [outline(d, "#e0313c", "#7a1218", 1.5),
            fill(ellipse(-5 * s, -6 * s + dy, 2.5 * s, 1.6 * s, -30), "#ffb3b8")]


def heart_run(i):
    step = 3 * math.sin(2 * math.pi * i / 4)
    return [fill(poly([(-4, 6), (-2, 6), (-3 + step, 13), (-5 + step, 13)]), "#7a1218"),
            fill(poly([(2, 6), (4, 6), (3 - step, 13), (1 - step, 13)]), "#7a1218")
            ] + heart_shape(1.0, -abs(step) * 0.5)


def heart_symbols(doc, form):
    cast_symbols(doc, "Heart_", [
        ("IDL", [heart_run(i) for i in range(4)]),
        ("WIN", [[Group(heart_shape(1 + 0.3 * i), opacity=1 - 0.2 * i)] for i in range(4)]),
    ], [hit_area("barrier", rrect(-12, -12, 24, 24), "#ff00ff", 0.4)])


# The cast a level draws itself, in the order its symbols are written; the generator draws the
# entries of the kinds the level binds, each given the form the level binds it in ("" for none).
CAST_ART = {"Hound_": dog_symbols, "Sheep_": sheep_symbols, "Heart_": heart_symbols}


# ---------------------------------------------------------------------------------------------
# Map art. `rnd` is the level's one random source, drawn from in the order the map is painted.


def ground(g, w, h, rnd):
    """The grass with its tufts, worn tracks and flowers."""
    items = [fill(rrect(0, 0, w, h), g["color"])]
    tufts = g["tufts"]
    for _ in range(tufts["count"]):  # lighter and darker tufts of grass
        x, y = rnd.uniform(40, w - 40), rnd.uniform(40, h - 40)
        rx, ry = rnd.uniform(18, 46), rnd.uniform(10, 24)
        # Moved in to lie inside the map: the map picture is as large as what it draws.
        x, y = min(max(x, rx), w - rx), min(max(y, ry), h - ry)
        items.append(fill(ellipse(x, y, rx, ry), rnd.choice(tufts["colors"])))
    for t in g["tracks"]:
        p = Path().M(*t[0])
        for k in range(1, len(t), 3):
            p.C(*t[k], *t[k + 1], *t[k + 2])
        items.append(line(p, "#c9b27a", 26, opacity=0.7, join="miter"))
    flowers = g["flowers"]
    for _ in range(flowers["count"]):
        x, y = rnd.uniform(50, w - 50), rnd.uniform(50, h - 50)
        items.append(fill(ellipse(x, y, 2.2, 2.2), rnd.choice(flowers["colors"])))
    return items


def border_ring(w, h, width):
    """The border's collision shape: the map's rectangle less the inside (even-odd)."""
    return rrect(0, 0, w, h) + rrect(width, width, w - 2 * width, h - 2 * width)


def hedge(w, h, width):
    """A hedge of round bushes, kept inside the map's rectangle."""
    items = [Item(border_ring(w, h, width), fill="#3f7a2c", evenodd=True)]
    for i in range(0, w - 25, 26):
        for yy in (width * 0.5, h - width * 0.5):
            items.append(outline(ellipse(i + 13, yy, 12.5, 12.5), "#4d8d35", "#2f5e22", 1))
    for j in range(0, h - 25, 26):
        for xx in (width * 0.5, w - width * 0.5):
            items.append(outline(ellipse(xx, j + 13, 12.5, 12.5), "#4d8d35", "#2f5e22", 1))
    return items


BORDER_ART = {"hedge": hedge}


def pen_floor(x, y, w, h, rnd):
    """Trodden straw."""
    items = [fill(rrect(x, y, w, h), "#d8c17c")]
    for _ in range(30):
        sx, sy = rnd.uniform(x + 8, x + w - 8), rnd.uniform(y + 8, y + h - 8)
        items.append(stroke(poly([(sx, sy), (sx + rnd.uniform(-8, 8), sy + rnd.uniform(-4, 4))],
                                 closed=False), "#b89d55", 2))
    return items


def fence(x, y, w, h):
    """A wooden fence with a post every 24 units."""
    items = [outline(rrect(x, y, w, h), "#a2703f", "#5a3a1c", 1.5)]
    if w > h:
        for k in range(int(x), int(x + w), 24):
            items.append(outline(rrect(k, y - 3, 6, h + 6), "#7d5128", "#4a2f16", 1))
    else:
        for k in range(int(y), int(y + h), 24):
            items.append(outline(rrect(x - 3, k, w + 6, 6), "#7d5128", "#4a2f16", 1))
    return items


# Walls inside the map: kind -> (its picture, its collision shape), both from the wall's entry.

def pond_art(e):
    cx, cy, rx, ry = e["x"], e["y"], e["rx"], e["ry"]
    return [fill(ellipse(cx, cy, rx + 6, ry + 6), "#b9a26b"),
            outline(ellipse(cx, cy, rx, ry), "#4f9fd6", "#2f6d9a", 2),
            fill(ellipse(cx - 25, cy - 12, 18, 6), "#8cc8ef")]


def pond_shape(e):
    return ellipse(e["x"], e["y"], e["rx"], e["ry"])


def stone_wall_art(e):
    x, y, w, h = e["x"], e["y"], e["width"], e["height"]
    items = [outline(rrect(x, y, w, h), "#9a968c", "#5c5a54", 2)]
    for k in range(int(y) + 10, int(y + h), 20):
        items.append(stroke(poly([(x, k), (x + w, k)], closed=False), "#6f6c64", 1.5,
                            order=("d", "stroke")))
    return items


def stone_wall_shape(e):
    return rrect(e["x"], e["y"], e["width"], e["height"])


# kind -> (picture, collision shape, the entry's numeric keys)
WALL_ART = {
    "pond": (pond_art, pond_shape, ("x", "y", "rx", "ry")),
    "stone_wall": (stone_wall_art, stone_wall_shape, ("x", "y", "width", "height")),
}
