#!/usr/bin/env python3
"""The difficulty curve of the shipped levels: what each level asks and how the bot fares.

    difficulty_curve.py OUT [--build DIR] [--bot-log FILE] [--seeds SEEDS] [--jobs N]
                        [--save-log FILE]

Per shipped level: its default clock, its sheep, its hazards by kind and its map's area, and the
level bot's figures over its seeds: the median time used as a share of the clock and that of
its longest win, the hits it took, its wins and its losses (with the seeds lost). The sheep and hazards are counted in the package as
placed (ressources/level_N/stage.svg), the map's size comes from the level's description
(tools/levels/descriptions/level_N.json), the clock and the bot's figures from the level bot
tests (test_level --gtest_filter=Levels/LevelBotOn.*), which play every shipped level on seeds
1 to 3 of its random source, or on SEEDS ("1-200", passed on as WOOLHAVEN_BOT_SEEDS), and print
one "levelbot level=N ..." line a level; N levels are played at a time (default 1). With
--bot-log, those lines are read from a file (a saved test output, or windowbot's lines) instead
of running the tests; --save-log keeps the output of the tests it ran in a file.

Writes into OUT:
  difficulty_curve.md    the table, in Markdown
  difficulty_curve.svg   the plot: the bot's share of the clock per level, the clocks, the hits,
                         and where each hazard kind is first placed
  difficulty_curve.png   the plot drawn by tools/svgrender
DIR is the build folder (default: build at the top of the source tree).
"""

import argparse
import concurrent.futures
import math
import os
import re
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_level import DESCRIPTION_LIMIT, SVG_LIMIT, read_bounded, read_json  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESSOURCES = os.path.join(ROOT, "ressources")
DESCRIPTIONS = os.path.join(ROOT, "tools", "levels", "descriptions")
LEVELS = 62

# The hazard kinds, in the order they are listed.
HAZARDS = ["Wolf_", "Cloud_", "Spikey_", "Mine_", "Trap_", "Bomb_"]

BOT_LINE = re.compile(
    r"^levelbot level=(\d+) clock=(\d+) used=([\d,]+) median=(\d+) hits=(\d+) wins=(\d+) "
    r"seeds=(\d+)(?: lost=([\d,]+))?\s*$"
)


def parse_bot_lines(text):
    """The bot's figures by level from the test's output: clock and times in hundredths."""
    out = {}
    for line in text.splitlines():
        m = BOT_LINE.match(line.strip())
        if not m:
            continue
        level, clock, used, median, hits, wins, seeds, lost = m.groups()
        out[int(level)] = {
            "clock": int(clock),
            "used": [int(u) for u in used.split(",")],
            "median": int(median),
            "hits": int(hits),
            "wins": int(wins),
            "seeds": int(seeds),
            "lost": [int(s) for s in lost.split(",")] if lost else [],
        }
    return out


def placed(stage_svg):
    """How many of each symbol the stage places, by symbol name ("Sheep_": 5)."""
    counts = {}
    for name in re.findall(r'<use\b[^>]*\bhref="#([^"]+)"', stage_svg):
        counts[name] = counts.get(name, 0) + 1
    return counts


def level_facts(level, ressources=RESSOURCES, descriptions=DESCRIPTIONS):
    """Sheep, hazards by kind and the map's size of a shipped level."""
    stage = read_bounded(os.path.join(ressources, f"level_{level}", "stage.svg"), SVG_LIMIT)
    counts = placed(stage.decode("utf-8"))
    facts = {"sheep": counts.get("Sheep_", 0), "hazards": {k: counts.get(k, 0) for k in HAZARDS}}
    facts["map"] = None
    path = os.path.join(descriptions, f"level_{level}.json")
    if os.path.exists(path):
        m = read_json(path, DESCRIPTION_LIMIT).get("map", {})
        if "width" in m and "height" in m:
            facts["map"] = (m["width"], m["height"])
    return facts


def gather(bot, ressources=RESSOURCES, descriptions=DESCRIPTIONS):
    """One row a level the bot played, by level number."""
    rows = []
    for level in sorted(bot):
        row = dict(bot[level], level=level)
        row.update(level_facts(level, ressources, descriptions))
        row["share"] = row["median"] / row["clock"]
        # A loss counts as the whole clock; the worst win is the longest of the others.
        row["losses"] = row["seeds"] - row["wins"]
        won = sorted(row["used"])
        for _ in range(row["losses"]):
            if won and won[-1] == row["clock"]:
                won.pop()
        row["worst"] = max(won) / row["clock"] if won else None
        rows.append(row)
    return rows


def first_placed(rows):
    """The first level placing each hazard kind: [(level, kind)] by level."""
    firsts = {}
    for row in rows:
        for kind, n in row["hazards"].items():
            if n and kind not in firsts:
                firsts[kind] = row["level"]
    return sorted((level, kind) for kind, level in firsts.items())


def markdown(rows):
    kinds = " | ".join(k.rstrip("_") for k in HAZARDS)
    out = [
        f"| Level | Clock (s) | Sheep | {kinds} | Map | Area (k units²) "
        "| Median used (s) | Share of clock | Worst win | Hits | Wins | Losses |",
        "|" + "---|" * (11 + len(HAZARDS)),
    ]
    for r in rows:
        hazards = " | ".join(str(r["hazards"][k] or "") for k in HAZARDS)
        size = f"{r['map'][0]} × {r['map'][1]}" if r["map"] else "?"
        area = f"{r['map'][0] * r['map'][1] / 1000:.0f}" if r["map"] else "?"
        worst = f"{r['worst'] * 100:.0f}%" if r["worst"] is not None else "-"
        losses = str(r["losses"])
        if r["lost"]:
            losses += " (seed%s %s)" % ("s" if len(r["lost"]) > 1 else "",
                                         ", ".join(map(str, r["lost"])))
        out.append(
            f"| {r['level']} | {r['clock'] / 100:.0f} | {r['sheep']} | {hazards} | {size} "
            f"| {area} | {r['median'] / 100:.2f} | {r['share'] * 100:.0f}% | {worst} "
            f"| {r['hits']} | {r['wins']}/{r['seeds']} | {losses} |"
        )
    shares = [r["share"] for r in rows]
    if shares:
        won = [r for r in rows if r["worst"] is not None]
        worst = max(won, key=lambda r: r["worst"]) if won else None
        out.append("")
        out.append(
            f"{len(rows)} level(s); the bot's median share of the clock is "
            f"{statistics.median(shares) * 100:.0f}% (from {min(shares) * 100:.0f}% to "
            f"{max(shares) * 100:.0f}%)"
            + (f", its longest win {worst['worst'] * 100:.0f}% (level {worst['level']})"
               if worst else "")
            + f"; {sum(r['losses'] for r in rows)} loss(es) in "
            f"{sum(r['seeds'] for r in rows)} game(s); hits are summed over the seeds."
        )
    return "\n".join(out) + "\n"


def plot_svg(rows):
    """The curve as an SVG page: x the level number (1 to 62), y the bot's median share of the
    clock (left axis) and the clock in seconds (right axis); a red count over a point gives the
    hits; a grey line marks the first level placing each hazard kind."""
    width, height = 1400, 660
    left, right, top, bottom = 90, 90, 70, 110
    pw, ph = width - left - right, height - top - bottom
    # The right axis runs to the next 20 s past the longest clock.
    max_clock = 20 * math.ceil(max([r["clock"] for r in rows] + [6000]) / 2000)

    def x(level):
        return left + (level - 1) * pw / (LEVELS - 1)

    def y_share(share):
        return top + ph * (1 - min(share, 1.0))

    def y_clock(seconds):
        return top + ph * (1 - seconds / max_clock)

    def text(tx, ty, s, size=16, fill="#333333", weight="normal"):
        # The text box is as wide as data-width says (a wide guess, so no glyph is cut off).
        return (
            f'<text x="{tx:.1f}" y="{ty:.1f}" font-family="DejaVu Sans" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" data-width="{len(s) * size + 8}">{s}</text>'
        )

    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="#ffffff"/>',
        text(left, 40, "Woolhaven levels: the bot's median time used as a share of the clock",
             22, "#222222", "bold"),
    ]
    # Grid and axes.
    for pct in range(0, 101, 20):
        gy = y_share(pct / 100)
        out.append(f'<line x1="{left}" y1="{gy:.1f}" x2="{left + pw}" y2="{gy:.1f}" '
                   f'stroke="#e4e4e4" stroke-width="1"/>')
        out.append(text(left - 62, gy + 5, f"{pct}%", 15))
    for seconds in range(0, max_clock + 1, 20):
        out.append(text(left + pw + 10, y_clock(seconds) + 5, f"{seconds} s", 15, "#c07020"))
    for level in [1] + list(range(5, LEVELS + 1, 5)) + [LEVELS]:
        out.append(text(x(level) - 8, top + ph + 24, str(level), 14))
    out.append(f'<rect x="{left}" y="{top}" width="{pw}" height="{ph}" fill="none" '
               f'stroke="#888888" stroke-width="1.5"/>')
    out.append(text(left + pw / 2 - 20, top + ph + 50, "level", 16))
    # Where each hazard kind is first placed.
    for i, (level, kind) in enumerate(first_placed(rows)):
        out.append(f'<line x1="{x(level):.1f}" y1="{top}" x2="{x(level):.1f}" y2="{top + ph}" '
                   f'stroke="#9a9a9a" stroke-width="1.5"/>')
        out.append(text(x(level) + 4, top + 16 + 18 * i, kind.rstrip("_"), 14, "#666666"))
    # The clocks, then the bot's shares over them.
    if rows:
        clocks = " ".join(f"{x(r['level']):.1f},{y_clock(r['clock'] / 100):.1f}" for r in rows)
        out.append(f'<polyline points="{clocks}" fill="none" stroke="#e0a060" stroke-width="2"/>')
        shares = " ".join(f"{x(r['level']):.1f},{y_share(r['share']):.1f}" for r in rows)
        out.append(f'<polyline points="{shares}" fill="none" stroke="#2f6fb5" stroke-width="3"/>')
    for r in rows:
        px, py = x(r["level"]), y_share(r["share"])
        fill = "#d03030" if r["wins"] < r["seeds"] else "#2f6fb5"  # red: lost on a seed
        out.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="6" fill="{fill}" '
                   f'stroke="#ffffff" stroke-width="1.5"/>')
        if r["hits"]:
            out.append(text(px - 5, py - 12, str(r["hits"]), 15, "#d03030", "bold"))
    # The key.
    ky = height - 20
    out.append(f'<line x1="{left + 300}" y1="{ky - 5}" x2="{left + 340}" y2="{ky - 5}" '
               f'stroke="#2f6fb5" stroke-width="3"/>')
    out.append(text(left + 348, ky, "bot's median share of the clock", 15))
    out.append(f'<line x1="{left + 640}" y1="{ky - 5}" x2="{left + 680}" y2="{ky - 5}" '
               f'stroke="#e0a060" stroke-width="2"/>')
    out.append(text(left + 688, ky, "clock (right axis)", 15))
    out.append(text(left + 880, ky, "3", 15, "#d03030", "bold"))
    out.append(text(left + 896, ky, "hits over the seeds", 15))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def run_bot(build, seeds=None, jobs=1):
    """The bot tests' output, level by level; `seeds` goes to them as WOOLHAVEN_BOT_SEEDS, and
    `jobs` levels are played at a time."""
    test = os.path.join(build, "tests", "screens", "level", "test_level")
    if not os.access(test, os.X_OK):
        raise SystemExit(f"difficulty_curve: {test} is missing: build the project first")
    env = dict(os.environ)
    if seeds:
        env["WOOLHAVEN_BOT_SEEDS"] = seeds

    def level(n):
        return subprocess.run(
            [test, f"--gtest_filter=Levels/LevelBotOn.WinsOnEverySeed/level_{n}"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        done = list(pool.map(level, range(1, LEVELS + 1)))
    if any(d.returncode != 0 for d in done):
        sys.stderr.write("difficulty_curve: the bot lost somewhere (the table says where)\n")
    return "".join(d.stdout for d in done)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the folder the table and the plot are written into")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder")
    parser.add_argument("--bot-log", help="read the bot's lines from this file")
    parser.add_argument("--seeds", help="the seeds the bot plays (N, A-B or a comma list)")
    parser.add_argument("--jobs", type=int, default=1, help="levels played at a time")
    parser.add_argument("--save-log", help="keep the bot tests' output in this file")
    args = parser.parse_args(argv)
    if args.bot_log:
        with open(args.bot_log) as f:
            log = f.read()
    else:
        log = run_bot(args.build, args.seeds, args.jobs)
        if args.save_log:
            with open(args.save_log, "w") as f:
                f.write(log)
    bot = parse_bot_lines(log)
    if not bot:
        raise SystemExit("difficulty_curve: no levelbot lines in the bot's output")
    rows = gather(bot)
    os.makedirs(args.out, exist_ok=True)
    table = os.path.join(args.out, "difficulty_curve.md")
    with open(table, "w") as f:
        f.write(markdown(rows))
    page = os.path.join(args.out, "difficulty_curve.svg")
    with open(page, "w") as f:
        f.write(plot_svg(rows))
    picture = os.path.join(args.out, "difficulty_curve.png")
    svgrender = os.path.join(args.build, "tools", "svgrender", "svgrender")
    if not os.access(svgrender, os.X_OK):
        raise SystemExit(f"difficulty_curve: {svgrender} is missing: build the project first")
    done = subprocess.run([svgrender, page, picture], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout)
        raise SystemExit("difficulty_curve: svgrender failed")
    print(f"difficulty_curve: {len(rows)} level(s): {table}, {picture}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
