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
    items += [track(t) for t in g["tracks"]]
    flowers = g["flowers"]
    for _ in range(flowers["count"]):
        x, y = rnd.uniform(50, w - 50), rnd.uniform(50, h - 50)
        items.append(fill(ellipse(x, y, 2.2, 2.2), rnd.choice(flowers["colors"])))
    return items


def track(t):
    """A worn path: a start point, then two controls and an end per curve."""
    p = Path().M(*t[0])
    for k in range(1, len(t), 3):
        p.C(*t[k], *t[k + 1], *t[k + 2])
    return line(p, "#c9b27a", 26, opacity=0.7, join="miter")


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


def spaced(length, r, step):
    """Centres of things of radius r laid along a length, about step apart, the first and the
    last touching its ends."""
    n = max(1, int(round((length - 2 * r) / step)))
    return [r + (length - 2 * r) * i / n for i in range(n + 1)] if length > 2 * r else [length / 2]


def ring_sides(w, h, width):
    """The border's four strips (x, y, w, h): top and bottom the whole width, the sides between."""
    return [(0, 0, w, width), (0, h - width, w, width), (0, width, width, h - 2 * width),
            (w - width, width, width, h - 2 * width)]


def stone_wall_border(w, h, width):
    """A dry stone wall: two courses of stones laid along each side, the joints staggered."""
    items = [Item(border_ring(w, h, width), fill="#8e8a80", evenodd=True)]
    greys = ("#a8a397", "#9a968c", "#b3aea2")
    course = width / 2
    for x, y, sw, sh in ring_sides(w, h, width):
        along = sw >= sh
        length = sw if along else sh
        for row in range(2):
            at, i = -14.0 * row, 0
            while at < length:
                a0, a1 = max(at, 0), min(at + 28, length)
                s0, s1 = a0 + 1, a1 - 1
                if s1 - s0 > 2:
                    r = (x + s0, y + row * course + 1, s1 - s0, course - 2) if along else \
                        (x + row * course + 1, y + s0, course - 2, s1 - s0)
                    items.append(outline(rrect(*r, 3), greys[(i + row) % 3], "#5c5a54", 1))
                at, i = at + 28, i + 1
    return items


def fence_border(w, h, width):
    """A verge of long grass with a post-and-rail fence along its middle."""
    items = [Item(border_ring(w, h, width), fill="#5f8a3c", evenodd=True)]
    rails, posts = [], []
    for x, y, sw, sh in ring_sides(w, h, width):
        along = sw >= sh
        length = sw if along else sh
        for k in (0.3, 0.62):
            r = (x + 0.5, y + width * k, sw - 1, 3) if along else (x + width * k, y, 3, sh)
            rails.append(outline(rrect(*r), "#a2703f", "#5a3a1c", 1))
        for c in spaced(length, 4, 40):
            r = (x + c - 3, y + width * 0.15, 6, width * 0.7) if along else \
                (x + width * 0.15, y + c - 3, width * 0.7, 6)
            posts.append(outline(rrect(*r, 1), "#7d5128", "#4a2f16", 1))
    return items + rails + posts


def snowbank(w, h, width):
    """Banked snow: white drifts along each side over a blue-grey shade."""
    items = [Item(border_ring(w, h, width), fill="#d5e2ec", evenodd=True)]
    r = width * 0.46
    for x, y, sw, sh in ring_sides(w, h, width):
        along = sw >= sh
        for c in spaced(sw if along else sh, r, r * 1.5):
            cx, cy = (x + c, y + width * 0.48) if along else (x + width * 0.48, y + c)
            items.append(outline(ellipse(cx, cy, r - 0.5, r * 0.92), "#f7fbfd", "#c3d3df", 1))
    return items


BORDER_ART = {"hedge": hedge, "stone_wall": stone_wall_border, "fence": fence_border,
              "snowbank": snowbank}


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


# Walls inside the map. Each is drawn from its entry and the site (the map's size, its border and
# every wall entry, for walls that depend on others), and each gives its collision shape. A wall
# whose entry makes no sense raises a ValueError that the generator reports with its place.

NUM = "number"  # the generator's schema: a number, a point, a list of points
POINTS = ("list", [NUM, NUM])
RECT = {"x": NUM, "y": NUM, "width": NUM, "height": NUM}


class Site:
    def __init__(self, width, height, border, walls):
        self.width, self.height, self.border, self.walls = width, height, border, walls

    def inside(self):
        """The rectangle (x0, y0, x1, y1) inside the border."""
        b = self.border
        return b, b, self.width - b, self.height - b


def pond_art(e, site=None):
    cx, cy, rx, ry = e["x"], e["y"], e["rx"], e["ry"]
    return [fill(ellipse(cx, cy, rx + 6, ry + 6), "#b9a26b"),
            outline(ellipse(cx, cy, rx, ry), "#4f9fd6", "#2f6d9a", 2),
            fill(ellipse(cx - 25, cy - 12, 18, 6), "#8cc8ef")]


def pond_shape(e, site=None):
    return ellipse(e["x"], e["y"], e["rx"], e["ry"])


def stone_wall_art(e, site=None):
    x, y, w, h = e["x"], e["y"], e["width"], e["height"]
    items = [outline(rrect(x, y, w, h), "#9a968c", "#5c5a54", 2)]
    for k in range(int(y) + 10, int(y + h), 20):
        items.append(stroke(poly([(x, k), (x + w, k)], closed=False), "#6f6c64", 1.5,
                            order=("d", "stroke")))
    return items


def rect_shape(e, site=None):
    return rrect(e["x"], e["y"], e["width"], e["height"])


stone_wall_shape = rect_shape


def hedge_row_art(e, site=None):
    """A clipped hedge: round bushes along the row's length on a dark green base."""
    x, y, w, h = e["x"], e["y"], e["width"], e["height"]
    r = min(w, h) / 2
    items = [outline(rrect(x, y, w, h, r * 0.6), "#3f7a2c", "#2f5e22", 1)]
    for c in spaced(max(w, h), r, r * 1.4):
        cx, cy = (x + c, y + r) if w >= h else (x + r, y + c)
        items.append(outline(ellipse(cx, cy, r * 0.94, r * 0.94), "#4d8d35", "#2f5e22", 1))
    return items


def fence_art(e, site=None):
    return fence(e["x"], e["y"], e["width"], e["height"])


def rocks_art(e, site=None):
    """A heap of boulders filling the ellipse."""
    cx, cy, rx, ry = e["x"], e["y"], e["rx"], e["ry"]
    items = [outline(ellipse(cx, cy, rx, ry), "#7f7a6f", "#4f4c46", 1.5)]
    for sx, sy, kx, ky in [(-0.38, 0.12, 0.55, 0.62), (0.36, 0.18, 0.52, 0.58),
                           (0.0, -0.3, 0.55, 0.55)]:
        x, y = cx + sx * rx, cy + sy * ry
        items += [outline(ellipse(x, y, kx * rx, ky * ry), "#a39d90", "#5c5a54", 1.2),
                  fill(ellipse(x - 0.2 * kx * rx, y - 0.35 * ky * ry, 0.3 * kx * rx,
                               0.18 * ky * ry), "#c4bfb3")]
    return items


# Plane geometry of the walls that are polygons: rivers, and the bridges that cut them.

def band(points, width):
    """The outline of a band `width` wide along a polyline: mitred bends, square ends."""
    if len(points) < 2:
        raise ValueError("a band needs two points or more")
    hw = width / 2
    dirs = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = math.hypot(bx - ax, by - ay)
        if n == 0:
            raise ValueError("two points in a row are the same")
        dirs.append(((bx - ax) / n, (by - ay) / n))
    left, right = [], []
    for i, (px, py) in enumerate(points):
        d0, d1 = dirs[max(i - 1, 0)], dirs[min(i, len(dirs) - 1)]
        mx, my = -d0[1] - d1[1], d0[0] + d1[0]  # the sum of both sides' normals
        m2 = mx * mx + my * my
        if m2 < 2:  # |m| = 2 cos(half the turn)
            raise ValueError("it turns by more than 90 degrees at point %d" % i)
        ox, oy = mx * 2 * hw / m2, my * 2 * hw / m2
        left.append((px + ox, py + oy))
        right.append((px - ox, py - oy))
    outline_ = left + right[::-1]
    if crosses_itself(outline_):
        raise ValueError("its bends are too tight for its width: its outline crosses itself")
    return outline_


def crosses_itself(pts):
    def side(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])

    n = len(pts)
    edges = [(pts[i], pts[(i + 1) % n]) for i in range(n)]
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            (a, b), (c, d) = edges[i], edges[j]
            if side(a, b, c) * side(a, b, d) < 0 and side(c, d, a) * side(c, d, b) < 0:
                return True
    return False


def clip_polygon(pts, x0, y0, x1, y1):
    """The part of a polygon inside the rectangle [x0, x1] x [y0, y1] (Sutherland-Hodgman)."""
    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    for inside, cross in [(lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))]:
        out = []
        for i, p in enumerate(pts):
            q = pts[i - 1]
            if inside(p) != inside(q):
                out.append(cross(q, p))
            if inside(p):
                out.append(p)
        pts = out
    return pts


def area(pts):
    return abs(sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1]))) / 2


def point_in(pts, x, y):
    """Even-odd: whether (x, y) lies inside the polygon."""
    inside = False
    for (ax, ay), (bx, by) in zip(pts, pts[-1:] + pts[:-1]):
        if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
            inside = not inside
    return inside


def river_outline(e, site, wider=0):
    """The river's band, cut off where the border begins: the border holds it."""
    pts = clip_polygon(band(e["points"], e["width"] + wider), *site.inside())
    if area(pts) == 0:
        raise ValueError("the river lies in the border")
    return pts


def river_art(e, site):
    if e["width"] < 12:
        raise ValueError("a river is at least 12 wide")
    items = [fill(poly(river_outline(e, site, 10)), "#b9a26b"),
             fill(poly(river_outline(e, site)), "#2f6d9a"),
             fill(poly(river_outline(e, site, -4)), "#4f9fd6")]
    # Ripples along the middle, where they stand clear of the border.
    x0, y0, x1, y1 = site.inside()
    k = 0
    for (ax, ay), (bx, by) in zip(e["points"], e["points"][1:]):
        n = math.hypot(bx - ax, by - ay)
        ux, uy = (bx - ax) / n, (by - ay) / n
        for t in range(30, int(n) - 30, 70):
            off = (k % 2 - 0.5) * e["width"] * 0.4
            sx, sy = ax + ux * t - uy * off, ay + uy * t + ux * off
            ex, ey = sx + ux * 18, sy + uy * 18
            k += 1
            if all(x0 + 4 < x < x1 - 4 and y0 + 4 < y < y1 - 4 for x, y in [(sx, sy), (ex, ey)]):
                items.append(line(poly([(sx, sy), (ex, ey)], closed=False), "#8cc8ef", 2))
    return items


def river_shape(e, site):
    return poly(river_outline(e, site))


def bridge_cuts(e, site):
    """The pieces of the rivers listed before the bridge that its deck covers. Added to the even-odd
    shape of the walls, each piece opens the river where the deck lies."""
    x0, y0, x1, y1 = e["x"], e["y"], e["x"] + e["width"], e["y"] + e["height"]
    before = site.walls[:next(i for i, w in enumerate(site.walls) if w is e)]
    rivers = [river_outline(r, site) for r in before if r["kind"] == "river"]
    cuts = [c for c in (clip_polygon(r, x0, y0, x1, y1) for r in rivers) if area(c) > 0]
    if not cuts:
        raise ValueError("the bridge crosses no river listed before it")
    # The deck spans its longer side; both its ends stand on the banks.
    if e["width"] >= e["height"]:
        ends = [(x, y0 + (y1 - y0) * i / 8) for x in (x0, x1) for i in range(9)]
    else:
        ends = [(x0 + (x1 - x0) * i / 8, y) for y in (y0, y1) for i in range(9)]
    if any(point_in(r, x, y) for r in rivers for x, y in ends):
        raise ValueError("an end of the bridge stands in the water; the deck must reach both "
                         "banks")
    return cuts


def bridge_art(e, site):
    bridge_cuts(e, site)
    x, y, w, h = e["x"], e["y"], e["width"], e["height"]
    items = [outline(rrect(x + 0.75, y + 0.75, w - 1.5, h - 1.5), "#b58a52", "#5a3a1c", 1.5)]
    along = w >= h
    for k in range(8, int(w if along else h) - 4, 9):  # the planks, across the span
        p = [(x + k, y + 5), (x + k, y + h - 5)] if along else [(x + 5, y + k), (x + w - 5, y + k)]
        items.append(stroke(poly(p, closed=False), "#8a6236", 1.2, order=("d", "stroke")))
    for r in ([(x, y, w, 5), (x, y + h - 5, w, 5)] if along else
              [(x, y, 5, h), (x + w - 5, y, 5, h)]):  # the rails along it
        items.append(outline(rrect(*r, 1.5), "#7d5128", "#4a2f16", 1))
    return items


def bridge_shape(e, site):
    p = Path()
    for c in bridge_cuts(e, site):
        p += poly(c)
    return p


ELLIPSE = {"x": NUM, "y": NUM, "rx": NUM, "ry": NUM}

# kind -> (picture, collision shape, the entry's keys with their types)
WALL_ART = {
    "pond": (pond_art, pond_shape, ELLIPSE),
    "stone_wall": (stone_wall_art, rect_shape, RECT),
    "hedge": (hedge_row_art, rect_shape, RECT),
    "fence": (fence_art, rect_shape, RECT),
    "rocks": (rocks_art, pond_shape, ELLIPSE),
    "river": (river_art, river_shape, {"points": POINTS, "width": NUM}),
    "bridge": (bridge_art, bridge_shape, RECT),
}
