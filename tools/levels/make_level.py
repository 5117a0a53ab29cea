#!/usr/bin/env python3
"""Builds level packages from their descriptions (format: docs/level-descriptions.md).

    python3 tools/levels/make_level.py [DESCRIPTION.json ...] [--out DIR] [--check]

Each description tools/levels/descriptions/level_N.json becomes the package ressources/level_N:
package.json, stage.svg (the placed objects), cast.svg (the level's own cast, its map picture
and its collision shapes) and the WAV files of its hazard sound set. With no description named,
every description is built. --out writes the packages under DIR instead of ressources/; --check
writes nothing and compares what it would write with the committed packages, listing each file
that differs (exit status 1). Python 3 standard library only.

Coordinates in a description are map units, the map's top-left corner at its own origin. The
level screen centres the map on the 480 x 320 stage, so a map point (mx, my) is the stage point
(mx - (width - 480) / 2, my - (height - 320) / 2).
"""

import argparse
import functools
import glob
import json
import os
import random
import re
import stat
import sys

sys.dont_write_bytecode = True  # keep the tools free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
DESCRIPTIONS = os.path.join(HERE, "descriptions")
RESSOURCES = os.path.join(ROOT, "ressources")
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import level_art as art  # noqa: E402
import svglib  # noqa: E402
from svglib import Document, Use, rrect  # noqa: E402

# The instances every level's stage places by name, as the level screen and the package checker
# read them too.
with open(os.path.join(ROOT, "levels", "level_instances.json"), encoding="utf-8") as f:
    NAMED = json.load(f)["instances"]
# The level screen's display, the same in every level: (symbol, instance, stage x, stage y).
HUD = [(i["class"], i["name"], i["at"][0], i["at"][1]) for i in NAMED if "at" in i]
# The barrier's named shapes: the walls, the pen and the flyers' limits.
WALLS, PEN, AIR = next(i["shapes"] for i in NAMED if i["name"] == "barrier")
CAST = ["Hound_", "Sheep_", "Heart_"]  # the dog, the sheep and the spare heart
# The classes the display binds, in the manifest's order, with the form each needs.
HUD_CLASSES = [("Score_", "icon")] + [(c, None) for c in [
    "Large_", "Medium_", "Nums_", "Numsmall_", "Action_", "Clock_", "Denied_", "Gear_", "Pause_",
    "PauseBG_", "ScoreBG_", "Dpad_", "Life_"]]
# The hazard sounds in the order every level screen creates them; a level's manifest lists its
# own in this order, whatever order its description gives.
HAZARD_SOUNDS = ("TeethChomp", "DogWhimper", "WolfBark", "LightningStorm", "Fuse")
AIR_MARGIN = 8  # flying things turn only at the map's very edge
# The most the generator reads of each kind of file, as the game bounds them.
DESCRIPTION_LIMIT = 1024 * 1024
MANIFEST_LIMIT = 1024 * 1024
SVG_LIMIT = 16 * 1024 * 1024
SOUND_LIMIT = 64 * 1024 * 1024
SIDES = ("left", "right", "top", "bottom")


class DescriptionError(Exception):
    pass


# ---------------------------------------------------------------------------------------------
# Reading a description. Every key is required and unknown keys are errors, so a typing slip
# fails here with its place instead of making a different level.

NUM = "number"
POINT = [NUM, NUM]
PLACED = [str, NUM, NUM]  # [symbol, x, y]
SCHEMA = {
    "seed": int,
    "map": {"width": NUM, "height": NUM, "border": {"kind": str, "width": NUM}},
    "ground": {"color": str,
               "tufts": {"count": int, "colors": ("list", str)},
               "flowers": {"count": int, "colors": ("list", str)},
               "tracks": ("list", ("list", POINT))},
    "pen": {"x": NUM, "y": NUM, "width": NUM, "height": NUM, "fence": NUM,
            "fences": ("list", {"side": str, "?gate": POINT})},
    "walls": ("list", dict),
    "hero": POINT,
    "sheep": ("list", POINT),
    "hazards": ("list", PLACED),
    "scenery": ("list", PLACED),
    "?carried": ("list", str),
    "forms": ("map", str),
    "sounds": ("list", str),
}


def check(value, schema, where=""):
    """Raises a DescriptionError naming the place (`map.border.kind`, `sheep[2]`) of the first
    value that does not fit the schema."""
    at = where + ": " if where else ""

    def fail(what):
        raise DescriptionError("%sexpected %s" % (at, what))

    def key(k):
        return "%s.%s" % (where, k) if where else k

    if schema == NUM:
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            fail("a number")
    elif schema in (int, str, dict):
        if isinstance(value, bool) or not isinstance(value, schema):
            fail({int: "a whole number", str: "a text", dict: "an object"}[schema])
    elif isinstance(schema, list):
        if not isinstance(value, list) or len(value) != len(schema):
            fail("a list of %d" % len(schema))
        for i, (v, s) in enumerate(zip(value, schema)):
            check(v, s, "%s[%d]" % (where, i))
    elif isinstance(schema, tuple):
        kind, item = schema
        if kind == "list":
            if not isinstance(value, list):
                fail("a list")
            for i, v in enumerate(value):
                check(v, item, "%s[%d]" % (where, i))
        else:
            if not isinstance(value, dict):
                fail("an object")
            for k, v in value.items():
                check(v, item, key(k))
    else:
        if not isinstance(value, dict):
            fail("an object")
        keys = {k.lstrip("?"): k.startswith("?") for k in schema}
        for k in value:
            if k not in keys:
                raise DescriptionError("%sunknown key \"%s\"" % (at, k))
        for k, optional in keys.items():
            if k in value:
                check(value[k], schema[("?" if optional else "") + k], key(k))
            elif not optional:
                raise DescriptionError("%sthe key \"%s\" is missing" % (at, k))


def check_level(d, common_sounds):
    """What the types do not say: known kinds, places inside the map, fences and gates."""
    w, h = d["map"]["width"], d["map"]["height"]

    def inside(where, x, y):
        if not (0 <= x <= w and 0 <= y <= h):
            raise DescriptionError("%s: (%s, %s) lies outside the %s x %s map" % (
                where, x, y, w, h))

    def known(where, kind, table):
        if kind not in table:
            raise DescriptionError("%s: expected one of %s" % (where, ", ".join(sorted(table))))

    known("map.border.kind", d["map"]["border"]["kind"], art.BORDER_ART)
    if min(w, h) <= 2 * d["map"]["border"]["width"]:
        raise DescriptionError("map: the border leaves no room inside the map")
    for part in ("tufts", "flowers"):
        if d["ground"][part]["count"] < 0 or not d["ground"][part]["colors"]:
            raise DescriptionError("ground.%s: expected a count of 0 or more and one colour or "
                                   "more" % part)
    for i, t in enumerate(d["ground"]["tracks"]):
        if len(t) < 4 or (len(t) - 1) % 3:
            raise DescriptionError("ground.tracks[%d]: expected a start point and three points "
                                   "(two controls and an end) per curve" % i)
    p = d["pen"]
    inside("pen", p["x"], p["y"])
    inside("pen", p["x"] + p["width"], p["y"] + p["height"])
    for i, f in enumerate(p["fences"]):
        where = "pen.fences[%d]" % i
        known(where + ".side", f["side"], SIDES)
        if "gate" in f:
            lo, hi = side_span(p, f["side"])
            if not lo <= f["gate"][0] < f["gate"][1] <= hi:
                raise DescriptionError("%s.gate: expected from < to within %s..%s" % (
                    where, lo, hi))
    for i, e in enumerate(d["walls"]):
        where = "walls[%d]" % i
        known(where + ".kind", e.get("kind"), art.WALL_ART)
        check(e, dict({"kind": str}, **art.WALL_ART[e["kind"]][2]), where)
    check_drawing(d)
    inside("hero", *d["hero"])
    for i, s in enumerate(d["sheep"]):
        inside("sheep[%d]" % i, *s)
    for key in ("hazards", "scenery"):
        for i, (_, x, y) in enumerate(d[key]):
            inside("%s[%d]" % (key, i), x, y)
    placed = set(CAST) | {k for k, _, _ in d["hazards"] + d["scenery"]}
    carried = d.get("carried", [])
    for i, c in enumerate(carried):
        where = "carried[%d]" % i
        if c in placed:
            raise DescriptionError("%s: \"%s\" is placed; the level carries only symbols it does "
                                   "not place" % (where, c))
        if c in carried[:i]:
            raise DescriptionError("%s: \"%s\" is listed twice" % (where, c))
        if c not in art.CAST_ART and c not in common_symbols():
            raise DescriptionError("%s: \"%s\" is drawn neither by the level nor by the common "
                                   "package" % (where, c))
    bound = bindings(d, with_forms=False)
    for symbol in d["forms"]:
        if symbol not in bound:
            raise DescriptionError("forms.%s: the level binds no symbol \"%s\"" % (symbol, symbol))
    for i, s in enumerate(d["sounds"]):
        if s not in common_sounds:
            raise DescriptionError("sounds[%d]: \"%s\" is not a sound of the common package" % (
                i, s))
        if s not in HAZARD_SOUNDS:
            raise DescriptionError("sounds[%d]: \"%s\" is no hazard sound: expected one of %s" % (
                i, s, ", ".join(HAZARD_SOUNDS)))
        if s in d["sounds"][:i]:
            raise DescriptionError("sounds[%d]: \"%s\" is listed twice" % (i, s))


def size_text(n):
    for unit, size in (("MiB", 1024 * 1024), ("KiB", 1024)):
        if n >= size and n % size == 0:
            return "%d %s" % (n // size, unit)
    return "%d bytes" % n


def read_bounded(path, limit):
    """The bytes of the regular file `path` (links followed) of at most `limit` bytes. Opened
    without blocking, so a pipe put there cannot stall the generator; a device, pipe, folder or
    larger file raises an OSError saying so, unread."""
    try:
        named = os.stat(path)
    except FileNotFoundError:
        raise OSError("is missing")
    if stat.S_ISDIR(named.st_mode):
        raise OSError("is a folder, not a file")
    if not stat.S_ISREG(named.st_mode):
        raise OSError("is not a regular file (a device, a pipe or a socket)")
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_NOCTTY | os.O_CLOEXEC)
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            raise OSError("is not a regular file (a device, a pipe or a socket)")
        if os.fstat(fd).st_size > limit:
            raise OSError("is larger than %s" % size_text(limit))
        chunks, total = [], 0
        while True:
            chunk = os.read(fd, min(1 << 16, limit + 1 - total))
            if not chunk:
                return b"".join(chunks)
            chunks.append(chunk)
            total += len(chunk)
            if total > limit:
                raise OSError("is larger than %s" % size_text(limit))
    finally:
        os.close(fd)


def read_json(path, limit):
    return json.loads(read_bounded(path, limit).decode("utf-8"))


@functools.lru_cache(maxsize=None)
def common_symbols():
    """The symbols the common package's library draws."""
    manifest = read_json(os.path.join(RESSOURCES, "common", "package.json"), MANIFEST_LIMIT)
    library = manifest["library"]
    names = set()
    for name in library:
        svg = read_bounded(os.path.join(RESSOURCES, "common", name), SVG_LIMIT).decode("utf-8")
        names.update(re.findall(r'<symbol id="([^"]+)"', svg))
    return frozenset(names)


def site(d):
    return art.Site(d["map"]["width"], d["map"]["height"], d["map"]["border"]["width"],
                    d["walls"])


def check_drawing(d):
    """Every part of the map picture lies inside the map, since the picture is as large as what
    it draws, and every wall makes sense (its art raises a ValueError where it does not)."""
    w, h = d["map"]["width"], d["map"]["height"]
    border = d["map"]["border"]
    here = site(d)
    parts = [("map.border", art.BORDER_ART[border["kind"]](w, h, border["width"]))]
    parts += [("ground.tracks[%d]" % i, [art.track(t)])
              for i, t in enumerate(d["ground"]["tracks"])]
    parts += [("pen.fences", art.fence(*r)) for r in pen_fences(d["pen"])]
    for i, e in enumerate(d["walls"]):
        where = "walls[%d]" % i
        draw, shape, _ = art.WALL_ART[e["kind"]]
        try:
            parts.append((where, draw(e, here)))
            shape(e, here)
        except ValueError as err:
            raise DescriptionError("%s: %s" % (where, err))
    for where, items in parts:
        x0, y0, x1, y1 = svglib.bounds(items)
        if min(x0, y0) < -1e-6 or x1 > w + 1e-6 or y1 > h + 1e-6:
            raise DescriptionError("%s: its picture (%s..%s, %s..%s) reaches past the edge of "
                                   "the %s x %s map" % (where, svglib.num(x0), svglib.num(x1),
                                                        svglib.num(y0), svglib.num(y1), w, h))


def load(path, common_sounds):
    name = os.path.splitext(os.path.basename(path))[0]
    if not re.fullmatch(r"level_[1-9][0-9]*", name):
        raise DescriptionError("%s: a description is named level_N.json" % path)
    try:
        d = read_json(path, DESCRIPTION_LIMIT)
        check(d, SCHEMA)
        check_level(d, common_sounds)
    except (OSError, ValueError, DescriptionError) as e:
        raise DescriptionError("%s: %s" % (path, e))
    d["package"] = name
    d["number"] = int(name.split("_")[1])
    d["source"] = os.path.relpath(path, ROOT) if os.path.abspath(path).startswith(ROOT + os.sep) \
        else os.path.basename(path)
    return d


# ---------------------------------------------------------------------------------------------
# Geometry.


def side_span(pen, side):
    """The stretch of a pen side that a gate may open: y for left and right, x for the others."""
    if side in ("left", "right"):
        return pen["y"], pen["y"] + pen["height"]
    return pen["x"], pen["x"] + pen["width"]


def pen_fences(pen):
    """The pen's fences as rectangles (x, y, w, h) in the listed order, each side cut at its gate.
    Fences lie outside the pen floor; the top and bottom ones also cover the corners."""
    x, y, w, h, t = pen["x"], pen["y"], pen["width"], pen["height"], pen["fence"]
    sides = {f["side"] for f in pen["fences"]}
    x0 = x - (t if "left" in sides else 0)
    x1 = x + w + (t if "right" in sides else 0)
    out = []
    for f in pen["fences"]:
        s = f["side"]
        if s in ("left", "right"):
            fx = x - t if s == "left" else x + w
            pieces = [(fx, y, t, h)]
            if "gate" in f:
                g0, g1 = f["gate"]
                pieces = [(fx, y, t, g0 - y), (fx, g1, t, y + h - g1)]
        else:
            fy = y - t if s == "top" else y + h
            pieces = [(x0, fy, x1 - x0, t)]
            if "gate" in f:
                g0, g1 = f["gate"]
                pieces = [(x0, fy, g0 - x0, t), (g1, fy, x1 - g1, t)]
        out += [r for r in pieces if r[2] > 0 and r[3] > 0]
    return out


# ---------------------------------------------------------------------------------------------
# The package.


def map_items(d):
    w, h = d["map"]["width"], d["map"]["height"]
    border = d["map"]["border"]
    rnd = random.Random(d["seed"])
    items = art.ground(d["ground"], w, h, rnd)
    items += art.BORDER_ART[border["kind"]](w, h, border["width"])
    p = d["pen"]
    items += art.pen_floor(p["x"], p["y"], p["width"], p["height"], rnd)
    for r in pen_fences(p):
        items += art.fence(*r)
    here = site(d)
    for e in d["walls"]:
        items += art.WALL_ART[e["kind"]][0](e, here)
    return items


def barrier_items(d):
    w, h = d["map"]["width"], d["map"]["height"]
    p = d["pen"]
    walls = art.border_ring(w, h, d["map"]["border"]["width"])
    for r in pen_fences(p):
        walls += rrect(*r)
    here = site(d)
    for e in d["walls"]:
        walls += art.WALL_ART[e["kind"]][1](e, here)
    air = art.border_ring(w, h, AIR_MARGIN)
    return [art.hit_area(WALLS, walls, "#ff0000", evenodd=True),
            art.hit_area(PEN, rrect(p["x"], p["y"], p["width"], p["height"]), "#0000ff"),
            art.hit_area(AIR, air, "#00ff00", evenodd=True)]


def document(d, what):
    return Document("Level %d: %s" % (d["number"], what),
                    "Made by tools/levels/make_level.py from %s." % d["source"])


def cast_svg(d):
    doc = document(d, "cast, map and collision shapes")
    used = set(CAST) | {k for k, _, _ in d["hazards"]} | set(d.get("carried", []))
    for kind, draw in art.CAST_ART.items():
        if kind in used:
            draw(doc, d["forms"].get(kind, ""))
    doc.symbol("Map_" + d["package"], map_items(d), inline=True)
    doc.symbol("Barrier_" + d["package"], barrier_items(d))
    return doc.text()


def stage_svg(d):
    doc = document(d, "the placed objects")
    doc.indent, doc.empty_defs = "  ", True  # one instance to a line, placed by x and y
    ox, oy = (d["map"]["width"] - 480) / 2, (d["map"]["height"] - 320) / 2
    hx, hy = d["hero"]
    placed = ([("Map_" + d["package"], "map_map", 0, 0),
               ("Barrier_" + d["package"], "barrier", 0, 0)]
              + [(k, None, x, y) for k, x, y in d["scenery"]]
              + [("Sheep_", None, x, y) for x, y in d["sheep"]]
              + [(k, None, x, y) for k, x, y in d["hazards"]]
              + [("Hound_", "hero", hx, hy), ("Heart_", "heart", hx, hy)])
    doc.root = [Use(s, n, x - ox, y - oy, xy=True) for s, n, x, y in placed]
    doc.root += [Use(s, n, x, y, xy=True) for s, n, x, y in HUD]
    return doc.text()


def bindings(d, with_forms=True):
    """symbol -> manifest binding, in the manifest's order: the cast, the display, the scenery,
    the hazards with the carried symbols."""
    classes = {c: {"class": c} for c in CAST}
    for c, form in HUD_CLASSES:
        classes[c] = {"class": c, "form": form} if form else {"class": c}
    hazards = {k for k, _, _ in d["hazards"]} | set(d.get("carried", []))
    for c in sorted({k for k, _, _ in d["scenery"]}) + sorted(hazards):
        classes.setdefault(c, {"class": c})
    if with_forms:
        for symbol, form in d["forms"].items():
            classes[symbol]["form"] = form
    return classes


def package_files(d, common):
    """file name in the package -> bytes."""
    manifest = {"screen": "LevelScreen", "stage": "stage.svg", "library": ["cast.svg"],
                "include": ["common"]}
    files = {}
    if d["sounds"]:
        # The level carries the sounds of its hazard sound set, copied from the common package,
        # listed in the order the level screen creates them.
        manifest["sounds"] = {}
        for s in sorted(d["sounds"], key=HAZARD_SOUNDS.index):
            name = common["sounds"][s]
            files[name] = read_bounded(os.path.join(RESSOURCES, "common", name), SOUND_LIMIT)
            manifest["sounds"][s] = name
    manifest["classes"] = bindings(d)
    files["package.json"] = (json.dumps(manifest, indent=2) + "\n").encode()
    files["stage.svg"] = stage_svg(d).encode()
    files["cast.svg"] = cast_svg(d).encode()
    return files


def differences(files, folder):
    """(file, how) for each package file that differs from the folder's, is missing there, or
    lies there without being made."""
    out = []
    for name, data in sorted(files.items()):
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            out.append((name, "missing"))
            continue
        try:
            same = read_bounded(path, len(data)) == data
        except OSError:
            same = False  # larger than what is made, or no regular file
        if not same:
            out.append((name, "differs"))
    for base, _, names in os.walk(folder):
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(base, n), folder).replace(os.sep, "/")
            if rel not in files:
                out.append((rel, "not made by the generator"))
    return out


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("descriptions", nargs="*")
    ap.add_argument("--out", default=RESSOURCES, help="the folder the packages go in")
    ap.add_argument("--check", action="store_true",
                    help="compare with the committed packages instead of writing")
    a = ap.parse_args(argv)
    paths = a.descriptions or sorted(glob.glob(os.path.join(DESCRIPTIONS, "level_*.json")))
    common = read_json(os.path.join(RESSOURCES, "common", "package.json"), MANIFEST_LIMIT)
    failed = False
    for path in paths:
        try:
            d = load(path, common.get("sounds", {}))
        except DescriptionError as e:
            print("error: %s" % e, file=sys.stderr)
            failed = True
            continue
        files = package_files(d, common)
        folder = os.path.join(a.out, d["package"])
        if a.check:
            for name, how in differences(files, folder):
                print("%s/%s: %s (made from %s)" % (d["package"], name, how, d["source"]))
                failed = True
            continue
        for name, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    if a.check and not failed:
        print("%d level package(s) match their descriptions" % len(paths))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
