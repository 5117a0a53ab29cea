"""The level generator: what a description with hazards, forms and a sound set makes, the pen's
fences, and the faults of a description, each reported with its place."""

import json
import os
import random
import re
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import make_level  # noqa: E402
import svglib  # noqa: E402

LEVEL_1 = os.path.join(make_level.DESCRIPTIONS, "level_1.json")
with open(os.path.join(ROOT, "ressources", "common", "package.json")) as f:
    COMMON = json.load(f)


def level_1():
    with open(LEVEL_1) as f:
        return json.load(f)


class Generated(unittest.TestCase):
    """A description is written to a temporary level_7.json and built into a temporary folder."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def write(self, d, name="level_7.json"):
        path = os.path.join(self.tmp.name, name)
        with open(path, "w") as f:
            json.dump(d, f)
        return path

    def build(self, d):
        out = os.path.join(self.tmp.name, "out")
        self.assertEqual(make_level.main([self.write(d), "--out", out]), 0)
        return os.path.join(out, "level_7")


class HazardsFormsAndSounds(Generated):
    def test_placed_bound_with_their_forms_and_the_sound_set_carried(self):
        d = level_1()
        d["hazards"] = [["Wolf_", 500, 400], ["Bomb_", 200, 300], ["Wolf_", 600, 100]]
        d["forms"]["Wolf_"] = "dropping"
        d["sounds"] = ["WolfBark", "Fuse", "DogWhimper"]
        folder = self.build(d)
        with open(os.path.join(folder, "package.json")) as f:
            manifest = json.load(f)
        # The hazards come after the scenery, sorted; the form goes where the description says.
        self.assertEqual(list(manifest["classes"])[-2:], ["Bomb_", "Wolf_"])
        self.assertEqual(manifest["classes"]["Wolf_"], {"class": "Wolf_", "form": "dropping"})
        self.assertEqual(manifest["classes"]["Bomb_"], {"class": "Bomb_"})
        self.assertEqual(manifest["classes"]["Hound_"], {"class": "Hound_", "form": "level"})
        # The sound set in the order every level creates it (TeethChomp, DogWhimper, WolfBark,
        # LightningStorm, Fuse), each file a copy of the common package's.
        self.assertEqual(list(manifest["sounds"]), ["DogWhimper", "WolfBark", "Fuse"])
        for name, file in manifest["sounds"].items():
            self.assertEqual(file, COMMON["sounds"][name])
            with open(os.path.join(folder, file), "rb") as a, \
                    open(os.path.join(ROOT, "ressources", "common", file), "rb") as b:
                self.assertEqual(a.read(), b.read())
        # Placed in map units less the map's offset on the stage (260, 160), after the sheep
        # and before the dog.
        with open(os.path.join(folder, "stage.svg")) as f:
            stage = f.read()
        hrefs = re.findall(r'<use href="#([^"]+)"', stage)
        first = hrefs.index("Sheep_") + len(d["sheep"])
        self.assertEqual(hrefs[first:first + 4], ["Wolf_", "Bomb_", "Wolf_", "Hound_"])
        self.assertIn('  <use href="#Wolf_" x="240" y="240"/>\n', stage)

    def test_a_level_without_hazard_sounds_lists_no_sounds(self):
        folder = self.build(level_1())
        with open(os.path.join(folder, "package.json")) as f:
            self.assertNotIn("sounds", json.load(f))
        self.assertEqual(sorted(os.listdir(folder)), ["cast.svg", "package.json", "stage.svg"])

    def test_check_lists_the_files_that_differ(self):
        d = level_1()
        folder = self.build(d)
        with open(os.path.join(folder, "stage.svg"), "a") as f:
            f.write(" ")
        with open(os.path.join(folder, "left_over.wav"), "w") as f:
            f.write("x")
        made = make_level.package_files(make_level.load(self.write(d), COMMON["sounds"]), COMMON)
        self.assertEqual(make_level.differences(made, folder),
                         [("stage.svg", "differs"), ("left_over.wav", "not made by the generator")])
        self.assertEqual(
            make_level.main([self.write(d), "--out", os.path.dirname(folder), "--check"]), 1)


class Carried(Generated):
    def test_bound_in_its_form_and_drawn_but_not_placed(self):
        d = level_1()
        d["hazards"] = [["Wolf_", 500, 400]]
        d["carried"] = ["Cloud_"]
        d["forms"].update({"Wolf_": "standard", "Cloud_": "dropping"})
        folder = self.build(d)
        with open(os.path.join(folder, "package.json")) as f:
            classes = json.load(f)["classes"]
        # Sorted in with the hazards it stands beside.
        self.assertEqual(list(classes)[-2:], ["Cloud_", "Wolf_"])
        self.assertEqual(classes["Cloud_"], {"class": "Cloud_", "form": "dropping"})
        with open(os.path.join(folder, "stage.svg")) as f:
            self.assertNotIn('href="#Cloud_"', f.read())

    def test_faults(self):
        table = [
            (["Bomb_", "Bomb_"], 'carried[1]: "Bomb_" is listed twice'),
            (["Wolf_"], 'carried[0]: "Wolf_" is placed'),
            (["Tree1_"], 'carried[0]: "Tree1_" is placed'),
            (["Heart_"], 'carried[0]: "Heart_" is placed'),
            (["Dragon_"], 'carried[0]: "Dragon_" is drawn neither by the level nor by the common'),
            ("Bomb_", "carried: expected a list"),
        ]
        for carried, message in table:
            with self.subTest(carried=carried):
                d = level_1()
                d["hazards"] = [["Wolf_", 500, 400]]
                d["forms"]["Wolf_"] = "standard"
                d["carried"] = carried
                with self.assertRaises(make_level.DescriptionError) as e:
                    make_level.load(self.write(d), COMMON["sounds"])
                self.assertIn(message, str(e.exception))


def assert_inside(test, items, w, h):
    """The drawing lies inside the map's rectangle (to rounding)."""
    x0, y0, x1, y1 = svglib.bounds(items)
    test.assertGreater(min(x0, y0), -1e-6)
    test.assertLess(max(x1 - w, y1 - h), 1e-6)


class GroundInsideTheMap(unittest.TestCase):
    def test_tufts_and_flowers_stay_inside_a_small_map(self):
        g = {"color": "#79b94a", "tufts": {"count": 400, "colors": ["#84c454"]},
             "flowers": {"count": 400, "colors": ["#ffffff"]}, "tracks": []}
        for seed in range(5):
            with self.subTest(seed=seed):
                assert_inside(self, make_level.art.ground(g, 704, 320, random.Random(seed)),
                              704, 320)


def walls_at(borders, x, y):
    """Whether (x, y) lies in the walls: the even-odd fill of a shape made of polygons."""
    polys = [p for p in re.split(r"\s*M\s*", borders) if p]
    inside = False
    for p in polys:
        nums = [float(v) for v in re.findall(r"-?[\d.]+", p)]
        inside ^= make_level.art.point_in(list(zip(nums[0::2], nums[1::2])), x, y)
    return inside


class RiversAndBridges(Generated):
    """A river from the top border to the bottom one, the pen on its far side."""

    def level(self, *bridges):
        d = level_1()
        d["walls"] = [{"kind": "river", "points": [[500, -20], [540, 300], [500, 660]],
                       "width": 60}]
        d["walls"] += [dict(kind="bridge", x=x, y=y, width=w, height=h) for x, y, w, h in bridges]
        return d

    def borders(self, d):
        with open(os.path.join(self.build(d), "cast.svg")) as f:
            return re.search(r'<path d="([^"]+)"[^>]* data-name="borders"', f.read()).group(1)

    def test_the_river_blocks_and_the_deck_opens_it(self):
        borders = self.borders(self.level((440, 280, 160, 40)))
        table = [
            # (x, y, in the walls)
            (520, 150, True), (535, 260, True), (520, 500, True),  # the water
            (535, 295, False), (450, 300, False), (590, 300, False),  # on the deck, its ends
            (520, 20, True), (520, 625, True),  # the border where the river meets it
            (400, 150, False), (700, 500, False),  # the banks
        ]
        for x, y, wall in table:
            with self.subTest(x=x, y=y):
                self.assertEqual(walls_at(borders, x, y), wall)

    def test_the_river_stops_at_the_border(self):
        # Cut off where the border begins, so the river and the border never overlap (their
        # shape is filled even-odd) and leave no gap at the river's ends.
        borders = self.borders(self.level())
        river = re.split(r"\s*M\s*", borders)[-1]
        ys = [float(v) for v in re.findall(r"-?[\d.]+", river)][1::2]
        self.assertEqual((min(ys), max(ys)), (30, 610))

    def test_faults(self):
        river = {"kind": "river", "points": [[500, 100], [540, 300]], "width": 60}
        table = [
            ([dict(river, points=[[300, 100], [500, 100], [300, 140]])],
             "walls[0]: it turns by more than 90 degrees at point 1"),
            ([dict(river, points=[[300, 100], [300, 100]])], "two points in a row are the same"),
            ([dict(river, points=[[300, 100]])], "walls[0]: a band needs two points or more"),
            ([dict(river, width=8)], "walls[0]: a river is at least 12 wide"),
            ([dict(river, points=[[5, 100], [5, 300]], width=20)],
             "walls[0]: the river lies in the border"),
            ([{"kind": "bridge", "x": 440, "y": 180, "width": 160, "height": 40}, river],
             "walls[0]: the bridge crosses no river listed before it"),
            ([river, {"kind": "bridge", "x": 500, "y": 180, "width": 60, "height": 40}],
             "walls[1]: an end of the bridge stands in the water"),
        ]
        for walls, message in table:
            with self.subTest(message=message):
                d = level_1()
                d["walls"] = walls
                with self.assertRaises(make_level.DescriptionError) as e:
                    make_level.load(self.write(d), COMMON["sounds"])
                self.assertIn(message, str(e.exception))


class Kinds(Generated):
    def test_every_border_and_wall_kind_is_drawn_inside_the_map(self):
        walls = [{"kind": "hedge", "x": 100, "y": 400, "width": 200, "height": 24},
                 {"kind": "hedge", "x": 330, "y": 300, "width": 24, "height": 120},
                 {"kind": "fence", "x": 600, "y": 300, "width": 10, "height": 150},
                 {"kind": "rocks", "x": 200, "y": 150, "rx": 40, "ry": 30},
                 {"kind": "river", "points": [[680, 650], [700, 500], [900, 450], [1010, 450]],
                  "width": 50},
                 {"kind": "bridge", "x": 780, "y": 420, "width": 40, "height": 110}]
        self.assertEqual(sorted(make_level.art.WALL_ART), sorted(
            {w["kind"] for w in walls} | {"pond", "stone_wall"}))
        for kind in make_level.art.BORDER_ART:
            for w, h, width in [(1000, 640, 30), (704, 320, 26), (850, 333, 41)]:
                with self.subTest(kind=kind, size=(w, h, width)):
                    d = level_1()
                    d["map"] = {"width": w, "height": h, "border": {"kind": kind, "width": width}}
                    d["ground"]["tracks"], d["sheep"], d["scenery"] = [], [[100, 100]], []
                    d["pen"] = {"x": 500, "y": 100, "width": 100, "height": 100, "fence": 10,
                                "fences": [{"side": "left"}]}
                    d["hero"] = [150, 150]
                    d["walls"] = walls if w == 1000 else []
                    assert_inside(self, make_level.map_items(
                        make_level.load(self.write(d), COMMON["sounds"])), w, h)

    def test_a_picture_past_the_map_edge_is_refused(self):
        table = [
            (setting(["walls", 0], {"kind": "pond", "x": 60, "y": 300, "rx": 60, "ry": 40}),
             "walls[0]: its picture (-6..126, 254..346) reaches past the edge of the 1000 x 640"),
            (setting(["ground", "tracks", 0], [[5, 300], [100, 300], [200, 300], [300, 300]]),
             "ground.tracks[0]: its picture (-8..313"),
            (setting(["map", "border", "width"], 20), "map.border: its picture"),
        ]
        for change, message in table:
            with self.subTest(message=message):
                d = level_1()
                change(d)
                with self.assertRaises(make_level.DescriptionError) as e:
                    make_level.load(self.write(d), COMMON["sounds"])
                self.assertIn(message, str(e.exception))


class PenFences(unittest.TestCase):
    def test_sides_gates_and_corners(self):
        pen = {"x": 100, "y": 50, "width": 200, "height": 100, "fence": 10}
        table = [
            # (fences, rectangles (x, y, w, h))
            ([{"side": "bottom"}, {"side": "left", "gate": [80, 120]}],
             [(90, 150, 210, 10), (90, 50, 10, 30), (90, 120, 10, 30)]),
            ([{"side": "top", "gate": [150, 200]}, {"side": "right"}],
             [(100, 40, 50, 10), (200, 40, 110, 10), (300, 50, 10, 100)]),
            # Both horizontal fences reach over the corners of both vertical ones.
            ([{"side": "left"}, {"side": "right"}, {"side": "top"}, {"side": "bottom"}],
             [(90, 50, 10, 100), (300, 50, 10, 100), (90, 40, 220, 10), (90, 150, 220, 10)]),
            # A gate at the end of a side leaves one piece.
            ([{"side": "left", "gate": [50, 90]}], [(90, 90, 10, 60)]),
        ]
        for fences, want in table:
            with self.subTest(fences=fences):
                self.assertEqual(make_level.pen_fences(dict(pen, fences=fences)), want)


def parent(d, path):
    for k in path[:-1]:
        d = d[k]
    return d


def removing(*path):
    return lambda d: parent(d, path).pop(path[-1])


def setting(path, value):
    return lambda d: parent(d, path).__setitem__(path[-1], value)


class Faults(Generated):
    def test_each_fault_is_reported_with_its_place(self):
        table = [
            (removing("seed"), 'the key "seed" is missing'),
            (setting(["sheep_count"], 3), 'unknown key "sheep_count"'),
            (setting(["map", "width"], "wide"), "map.width: expected a number"),
            (setting(["seed"], 1.5), "seed: expected a whole number"),
            (setting(["hero"], [1, 2, 3]), "hero: expected a list of 2"),
            (setting(["sheep", 1], [1200, 100]),
             "sheep[1]: (1200, 100) lies outside the 1000 x 640 map"),
            (setting(["hazards"], [["Wolf_", 10, -5]]), "hazards[0]: (10, -5) lies outside"),
            (setting(["scenery", 0], ["Tree1_", 70]), "scenery[0]: expected a list of 3"),
            (setting(["walls", 0, "kind"], "lake"),
             "walls[0].kind: expected one of bridge, fence, hedge, pond, river, rocks, "
             "stone_wall"),
            (setting(["walls", 0], {"kind": "river", "points": [[1, 2, 3]], "width": 4}),
             "walls[0].points[0]: expected a list of 2"),
            (setting(["walls", 1, "radius"], 4), 'walls[1]: unknown key "radius"'),
            (removing("walls", 0, "ry"), 'walls[0]: the key "ry" is missing'),
            (setting(["map", "border", "kind"], "moat"),
             "map.border.kind: expected one of fence, hedge, snowbank, stone_wall"),
            (setting(["pen", "fences", 1, "side"], "front"),
             "pen.fences[1].side: expected one of bottom, left, right, top"),
            (setting(["pen", "fences", 1, "gate"], [20, 170]),
             "pen.fences[1].gate: expected from < to within 30..230"),
            (setting(["ground", "flowers", "colors"], []), "ground.flowers: expected a count"),
            (setting(["map", "border", "width"], 320), "map: the border leaves no room"),
            (setting(["ground", "tracks", 0], [[1, 2], [3, 4]]),
             "ground.tracks[0]: expected a start point and three points"),
            (setting(["forms", "Wolf_"], "dropping"), 'forms.Wolf_: the level binds no symbol'),
            (setting(["sounds"], ["Wolfbark"]),
             'sounds[0]: "Wolfbark" is not a sound of the common package'),
            (setting(["sounds"], ["Fuse", "Fuse"]), 'sounds[1]: "Fuse" is listed twice'),
            (setting(["sounds"], ["Fuse", "Blip"]),
             'sounds[1]: "Blip" is no hazard sound: expected one of TeethChomp, DogWhimper, '
             'WolfBark, LightningStorm, Fuse'),
        ]
        for change, message in table:
            with self.subTest(message=message):
                d = level_1()
                change(d)
                with self.assertRaises(make_level.DescriptionError) as e:
                    make_level.load(self.write(d), COMMON["sounds"])
                self.assertIn("level_7.json: ", str(e.exception))
                self.assertIn(message, str(e.exception))

    def test_bad_files(self):
        def at(name):
            return os.path.join(self.tmp.name, name)
        with open(at("level_8.json"), "w") as f:
            f.write('{"seed": 1,')
        # Files that are no small regular files are refused unread: a pipe used to block the
        # generator for ever, a link to /dev/zero or a huge file to be read whole.
        os.mkfifo(at("level_10.json"))
        os.symlink("/dev/zero", at("level_11.json"))
        for name, size in [("level_12.json", 4 << 30), ("level_13.json", (1 << 20) + 1)]:
            with open(at(name), "wb") as f:
                f.truncate(size)  # sparse
        os.mkdir(at("level_14.json"))
        for path, message in [
                (self.write(level_1(), "first.json"), "is named level_N.json"),
                (at("level_8.json"), "level_8.json: "),
                (at("level_9.json"), "level_9.json: is missing"),
                (at("level_10.json"), "level_10.json: is not a regular file"),
                (at("level_11.json"), "level_11.json: is not a regular file"),
                (at("level_12.json"), "level_12.json: is larger than 1 MiB"),
                (at("level_13.json"), "level_13.json: is larger than 1 MiB"),
                (at("level_14.json"), "level_14.json: is a folder")]:
            with self.subTest(path=path):
                with self.assertRaises(make_level.DescriptionError) as e:
                    make_level.load(path, COMMON["sounds"])
                self.assertIn(message, str(e.exception))

    def test_a_bad_description_writes_nothing_and_fails(self):
        d = level_1()
        d["seed"] = "one"
        out = os.path.join(self.tmp.name, "out")
        self.assertEqual(make_level.main([self.write(d), "--out", out]), 1)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
