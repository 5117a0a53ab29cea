"""The level tools' own logic: the bot's lines read back, the placed objects counted, the curve's
table and plot, the contact sheet's grid, and the hazard sheet's grounds and page."""

import json
import os
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import difficulty_curve  # noqa: E402
import hazard_sheet  # noqa: E402
import shoot_levels  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"

BOT_LOG = """[ RUN      ] Levels/LevelBotOn.WinsOnEverySeed/level_2
levelbot level=2 clock=1900 used=1400,1390,1390 median=1390 hits=0 wins=3 seeds=3
levelbot level=22 clock=5000 used=3418,5000,3575 median=3575 hits=4 wins=2 seeds=3 lost=2
level 3: clock 1800, median time used 996
levelbot level=9 clock=1800 used=996 median=996 hits=0 seeds=1
[       OK ] Levels/LevelBotOn.WinsOnEverySeed/level_22 (903 ms)
"""


class BotLines(unittest.TestCase):
    def test_only_whole_levelbot_lines_are_read(self):
        bot = difficulty_curve.parse_bot_lines(BOT_LOG)
        self.assertEqual(sorted(bot), [2, 22])  # level 9's line lacks its wins
        self.assertEqual(
            bot[22],
            {"clock": 5000, "used": [3418, 5000, 3575], "median": 3575, "hits": 4, "wins": 2,
             "seeds": 3, "lost": [2]},
        )


class Curve(unittest.TestCase):
    """Two levels in a scratch ressources folder and descriptions folder."""

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.ressources = os.path.join(tmp.name, "ressources")
        self.descriptions = os.path.join(tmp.name, "descriptions")
        os.makedirs(self.descriptions)
        stages = {
            2: '<use href="#Sheep_" x="1"/><use x="2" href="#Sheep_"/><use href="#Tree1_"/>',
            22: '<use xlink:href="#Wolf_"/><use href="#Wolf_"/><use href="#Mine_"/>'
            '<use href="#Sheep_"/><use href="#Hound_" data-name="hero"/>',
        }
        for level, uses in stages.items():
            os.makedirs(os.path.join(self.ressources, f"level_{level}"))
            with open(os.path.join(self.ressources, f"level_{level}", "stage.svg"), "w") as f:
                f.write(f"<svg>{uses}</svg>")
        with open(os.path.join(self.descriptions, "level_22.json"), "w") as f:
            json.dump({"map": {"width": 1100, "height": 720}}, f)
        bot = difficulty_curve.parse_bot_lines(BOT_LOG)
        self.rows = difficulty_curve.gather(bot, self.ressources, self.descriptions)

    def test_rows_count_what_is_placed_and_the_share_of_the_clock(self):
        two, twenty_two = self.rows
        self.assertEqual((two["level"], two["sheep"], two["map"]), (2, 2, None))
        self.assertEqual(set(two["hazards"].values()), {0})
        self.assertEqual(twenty_two["sheep"], 1)
        self.assertEqual(twenty_two["hazards"]["Wolf_"], 2)
        self.assertEqual(twenty_two["hazards"]["Mine_"], 1)
        self.assertEqual(twenty_two["map"], (1100, 720))
        self.assertAlmostEqual(twenty_two["share"], 0.715)
        self.assertEqual(difficulty_curve.first_placed(self.rows), [(22, "Mine_"), (22, "Wolf_")])

    def test_table_rows_and_plot(self):
        lines = difficulty_curve.markdown(self.rows).splitlines()
        columns = lines[0].count("|")
        self.assertTrue(all(line.count("|") == columns for line in lines[1:4]))
        self.assertIn("| 2 | 19 | 2 |  |  |  |  |  |  | ? | ? | 13.90 | 73% | 74% | 0 | 3/3 | 0 |",
                      lines)
        # Level 22 lost on seed 2: its longest win is the longer of the other two.
        self.assertIn("| 22 | 50 | 1 | 2 |  |  | 1 |  |  | 1100 × 720 | 792 | 35.75 | 72% "
                      "| 72% | 4 | 2/3 | 1 (seed 2) |", lines)
        self.assertIn("its longest win 74% (level 2); 1 loss(es) in 6 game(s)", lines[-1])
        page = ET.fromstring(difficulty_curve.plot_svg(self.rows))
        dots = [c.get("fill") for c in page.iter(SVG + "circle")]
        self.assertEqual(dots, ["#2f6fb5", "#d03030"])  # level 22 was lost on a seed


class ContactSheet(unittest.TestCase):
    def test_pictures_in_a_grid_each_under_its_label(self):
        pictures = [(n, f"level_{n}_480x320.png") for n in (1, 2, 3, 12, 62)]
        page = ET.fromstring(shoot_levels.contact_sheet_svg(pictures))
        images = [(i.get("href"), int(i.get("x")), int(i.get("y")))
                  for i in page.iter(SVG + "image")]
        labels = [(t.text, int(t.get("x")), int(t.get("y"))) for t in page.iter(SVG + "text")]
        # Three columns of 490 units, rows of 370 (a 40-unit label, the picture, a gap).
        self.assertEqual(images[3], ("level_12_480x320.png", 10, 420))
        self.assertEqual(images[4], ("level_62_480x320.png", 500, 420))
        self.assertEqual(labels[4], ("Level 62", 508, 410))
        self.assertEqual((page.get("width"), page.get("height")), ("1480", "750"))

    def test_only_pictures_of_the_size_are_taken_by_level(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("level_12_480x320.png", "level_2_480x320.png",
                         "level_2_1280x720.png", "contact_sheet.svg"):
                open(os.path.join(folder, name), "w").close()
            self.assertEqual(shoot_levels.shot_levels(folder, "480x320"),
                             [(2, "level_2_480x320.png"), (12, "level_12_480x320.png")])


class HazardSheet(unittest.TestCase):
    def test_each_ground_colour_falls_in_its_kind(self):
        for color, kind in [("#79b94a", "meadow"), ("#a9a24e", "summer meadow"),
                            ("#5f8f4a", "marsh"), ("#8f915a", "moor"), ("#e8eff4", "snow"),
                            ("#26354a", "night"), ("#2c4340", "night")]:
            self.assertEqual(hazard_sheet.ground_kind(color), kind, color)

    def test_a_row_per_kind_of_ground_holds_every_kind_of_hazard_and_names_every_level(self):
        grounds = hazard_sheet.level_grounds()
        page = ET.fromstring(hazard_sheet.sheet_svg(grounds))
        defined = {s.get("id") for s in page.iter(SVG + "symbol")}
        uses = [u.get("href")[1:] for u in page.iter(SVG + "use") if u.get("x")]
        rows = [k for k in hazard_sheet.GROUNDS if k in grounds]
        self.assertEqual(len(uses), len(rows) * len(hazard_sheet.KINDS))
        self.assertTrue(set(uses) <= defined, set(uses) - defined)
        lists = " ".join(t.text for t in page.iter(SVG + "text") if t.get("fill") == hazard_sheet.LIST_COLOR)
        named = [int(n) for n in lists.replace(",", " ").split() if n.isdigit()]
        self.assertEqual(sorted(named), list(range(1, 63)))


if __name__ == "__main__":
    unittest.main()
