#!/usr/bin/env python3
"""A scripted session that wins level 1 in the real game window with the arrow keys.

Run it inside an X server of 1280 x 720, for example:
  xvfb-run -s "-screen 0 1280x720x24" python3 tools/levels/play_level_1.py build-release/woolhaven

It starts the game as a 1280 x 720 phone without a touch screen (the "keys" control mode) with
a fresh documents folder, taps the home screen's play and load buttons, herds the four sheep
into the pen on a timed route planned on the layout of tools/levels/descriptions/level_1.json
(each trip starts from the pen's top-right corner, where the walls line the dog up again),
takes screenshots into the folder given by --shots, and checks that the save file records the
win. Exit status 0 when level 1 was won. Needs xdotool and ImageMagick's import. Python 3
standard library only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

V = 12 / 2.25 * 32  # the dog's speed at factor 2.25: design units a second
PLAY_BUTTON = (479, 410)  # the home screen's buttons in window pixels at 1280 x 720
LOAD_BUTTON = (483, 603)


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def hold(keys, seconds):
    for k in keys:
        xdo("keydown", k)
    time.sleep(max(0.0, seconds))
    for k in keys:
        xdo("keyup", k)
    time.sleep(0.05)


def walk(key, distance):
    hold([key], distance / V)


def space():
    xdo("key", "space")
    time.sleep(0.1)


def shot(folder, name):
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], check=False)


def trip(legs_out, legs_back):
    """From the pen's top-right corner: down to the gate row, out to a sheep, back, drop."""
    walk("Down", 130 - 33)
    for key, d in legs_out:
        walk(key, d)
    space()  # pick up
    for key, d in legs_back:
        walk(key, d)
    space()  # drop inside the pen
    hold(["Up", "Right"], 0.8)  # line up in the corner again


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--shots", default="")
    a = ap.parse_args()
    if a.shots:
        os.makedirs(a.shots, exist_ok=True)
    docs = tempfile.mkdtemp(prefix="woolhaven-docs-")
    env = dict(os.environ, WOOLHAVEN_DEVICE="arm,1280x720", WOOLHAVEN_DOCUMENTS=docs)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    game = subprocess.Popen([a.game], env=env)
    try:
        time.sleep(6)  # the intro and the fade to the home screen
        shot(a.shots, "home.png")
        xdo("mousemove", *PLAY_BUTTON, "click", 1)
        time.sleep(2)
        xdo("mousemove", *LOAD_BUTTON, "click", 1)
        time.sleep(4)  # the level loads and fades in
        shot(a.shots, "level_start.png")
        # From the start (420, 330): up to the gate row, right into the pen, up into its corner.
        walk("Up", 330 - 130)
        hold(["Right"], (969 - 420) / V + 0.2)
        hold(["Up"], 0.7)
        trip([("Left", 967 - 600), ("Down", 100)], [("Up", 100), ("Right", 280)])
        shot(a.shots, "level_one_penned.png")
        trip([("Left", 967 - 300), ("Down", 30)], [("Up", 30), ("Right", 580)])
        trip([("Left", 967 - 640), ("Down", 430)], [("Up", 430), ("Right", 240)])
        trip([("Left", 967 - 700), ("Down", 340), ("Right", 180)],
             [("Left", 180), ("Up", 340), ("Right", 170)])
        time.sleep(0.4)
        shot(a.shots, "level_score.png")
        time.sleep(2.5)
        shot(a.shots, "level_pause.png")
        save = os.path.join(docs, "Woolhaven", "dat.file")
        with open(save) as fp:
            record = json.load(fp)
        won = record.get("avail") == 2
        print("level 1 %s: avail %s, level_1 %s" % ("won" if won else "NOT won",
                                                      record.get("avail"), record.get("level_1")))
        return 0 if won else 1
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
        shutil.rmtree(docs, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
