#!/usr/bin/env python3
"""A scripted session in level 22 that meets each of its hazards in the real game window.

Run it inside an X server of 1280 x 720, for example:
  xvfb-run -s "-screen 0 1280x720x24" python3 tools/levels/play_level_22.py \
      build-release/woolhaven --shots /tmp/level22

It starts the game as a 1280 x 720 phone without a touch screen (the "keys" control mode) with a
save file whose newest unlocked level is 22, taps the home screen's play and load buttons, and
plays attempts planned on the layout of tools/levels/descriptions/level_22.json, each taking
the dog to one or two hazards: the trap and the bomb (lit, then the dog runs from its blast)
along the top hedge, and the wolf, the wandering mine, the storm cloud and a spiky creature,
which it chases: it finds them and the dog on the screenshots by colours only they are painted
with. After each attempt the level is started again from the pause panel's replay button. The wanderers move at random, so an attempt that met nothing (the
heart count at the top left did not go down) is played again, a few times at most; the other
wanderers get in the way now and then, so look at the pictures. Screenshots go to the folder
given by --shots, named by attempt and moment. Exit status 0 when every attempt was hit by
something. Needs xdotool and ImageMagick (import, convert). Python 3 standard library only.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

V = 12 / 2.25 * 32  # the dog's speed at factor 2.25, design units a second, at full frame rate
PLAY_BUTTON = (479, 410)  # the home screen's buttons in window pixels at 1280 x 720
LOAD_BUTTON = (483, 603)
GEAR_BUTTON = (1195, 70)  # the level's pause button and the pause panel's replay button
REPLAY_BUTTON = (856, 481)
HEALTH = "50x68+101+20"  # the spare heart's digit: 1 while the dog holds it
# Colours that only one kind of thing on the field is painted with (tools/art, the level cast),
# and where its contact area lies from the middle of that colour, in window pixels.
DOG = ("#3b2a20", 0)
CLOUD = ("#5f6873", 95)  # the cloud's contact area is its shadow, under it
MINE = ("#3d434b", 0)
SPIKEY = ("#8d4fb5", 0)
WOLF = ("#5a6067", 0)


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


class Session:
    """The game window seen through screenshots: where the dog and a hazard are, and whether the
    dog has been hit (the heart count at the top left changed since the start)."""

    def __init__(self, folder):
        self.folder = folder
        self.held = 1  # the heart count remembered

    def shot(self, name):
        path = os.path.join(self.folder, name + ".png")
        subprocess.run(["import", "-window", "root", path], check=False)
        return path

    @staticmethod
    def hearts(path):
        """What the heart count shows: 1 or 0 (the spare heart held or knocked out), or None
        once the dog is lost and it shows nothing. Its digit's near-white pixels are counted
        (the meadow that scrolls under it drops out): a "0" has more of them than a "1"."""
        r = subprocess.run(["convert", path, "-crop", HEALTH, "+repage", "-alpha", "off",
                            "-fuzz", "8%", "-fill", "white", "-opaque", "white", "-fill",
                            "black", "+opaque", "white", "-format", "%[fx:int(mean*w*h)]",
                            "info:"], capture_output=True, text=True)
        n = int(r.stdout) if r.stdout.strip().isdigit() else 0
        return None if n < 150 else 1 if n < 870 else 0

    def health_changed(self, path):
        """Whether the dog has been hit since the count was remembered; a heart caught back in
        the meantime becomes the count to compare with."""
        now = self.hearts(path)
        rank = {1: 2, 0: 1, None: 0}
        if rank[now] > rank[self.held]:
            self.held = now
        return rank[now] < rank[self.held]

    def remember_health(self, give_up=True):
        """The count as play begins (or goes on): taken once the fade-in shows it in full."""
        for _ in range(30):
            path = self.shot("health_start")
            held = self.hearts(path)
            os.remove(path)
            if held is not None:
                self.held = held
                return True
            time.sleep(0.25)
        if not give_up:
            return False
        self.shot("lost")
        raise RuntimeError("the heart count never showed (see lost.png)")

    @staticmethod
    def find(path, colour):
        """The middle of the field's pixels painted exactly `colour`, in window pixels, or None
        (the displays over the field, the top row and the action button, are left out)."""
        r = subprocess.run(["convert", path, "-alpha", "off", "-fill", "black", "-draw",
                            "rectangle 0,0 1280,110", "-draw", "rectangle 1100,560 1280,720",
                            "-fuzz", "1%", "+opaque", colour[0], "-fill", "white", "-opaque",
                            colour[0], "-format", "%@", "info:"],
                           capture_output=True, text=True)
        m = re.fullmatch(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", r.stdout.strip())
        if not m or r.returncode != 0:
            return None
        w, h, x, y = (int(v) for v in m.groups())
        if w <= 1 and h <= 1:
            return None
        return x + w / 2, y + h / 2 + colour[1]

    def hold(self, keys, seconds):
        for k in keys:
            xdo("keydown", k)
        time.sleep(max(0.0, seconds))
        for k in keys:
            xdo("keyup", k)

    def walk(self, keys, distance, name=None, every=0.12):
        """Holds the keys while the dog walks about `distance` at full frame rate (against a wall
        it simply stops); with a name, takes screenshots all the while. Returns whether one of
        them shows the dog hit."""
        seconds = distance / V
        if not name:
            self.hold(keys, seconds)
            return False
        hit = False
        for k in keys:
            xdo("keydown", k)
        start = time.time()
        n = 0
        while time.time() - start < seconds:
            hit = self.health_changed(self.shot("%s_%02d" % (name, n))) or hit
            n += 1
            time.sleep(max(0.0, min(every, seconds - (time.time() - start))))
        for k in keys:
            xdo("keyup", k)
        return hit

    def watch(self, name, seconds, every=0.12):
        hit = False
        start = time.time()
        n = 0
        while time.time() - start < seconds:
            hit = self.health_changed(self.shot("%s_%02d" % (name, n))) or hit
            n += 1
            time.sleep(every)
        return hit

    def chase(self, colour, name, seconds=8.0, search=("Up",)):
        """Steers the dog at the hazard of that colour in short steps, looking after each, until
        it is hit (then a few more pictures of the strike) or the time is up. While the hazard
        is not in view the dog walks on in the direction `search`."""
        start = time.time()
        n = 0
        while time.time() - start < seconds:
            path = self.shot("%s_%02d" % (name, n))
            n += 1
            if self.health_changed(path):
                self.watch(name + "_strike", 0.5, every=0.05)
                return True
            dog, target = self.find(path, DOG), self.find(path, colour)
            if not dog or not target:
                self.hold(list(search), 0.2)
                continue
            dx, dy = target[0] - dog[0], target[1] - dog[1]
            keys = ([] if abs(dx) < 20 else ["Right" if dx > 0 else "Left"]) + \
                   ([] if abs(dy) < 20 else ["Down" if dy > 0 else "Up"])
            if max(abs(dx), abs(dy)) > 160:
                self.hold(keys, min(0.3, max(0.08, max(abs(dx), abs(dy)) / 600)))
                continue
            # Close: on at it with pictures back to back, to catch the strike as it comes.
            for k in keys:
                xdo("keydown", k)
            shots = [self.shot("%s_%02d" % (name, n + i)) for i in range(5)]
            n += 5
            for k in keys:
                xdo("keyup", k)
            if any(self.health_changed(p) for p in shots):
                self.watch(name + "_strike", 0.5, every=0.05)
                return True
        return False

    def replay(self):
        """Plays the level again from the start: the pause button, then the replay button of
        the panel (after a loss the panel is open already); once more should a click be lost."""
        for last in (False, True):
            xdo("mousemove", *GEAR_BUTTON, "click", 1)
            time.sleep(1.5)
            xdo("mousemove", *REPLAY_BUTTON, "click", 1)
            time.sleep(1.0)  # the fade-out; the level then loads again and fades in
            if self.remember_health(give_up=last):
                return


# Each attempt starts from the dog's place at the start, (380, 460) on the map. Long holds
# against the hedge line the dog up whatever the frame rate: the trap and the bomb stand just
# below the top hedge.

def trap_and_bomb(s, tag):
    s.walk(["Up"], 600)  # up against the top hedge
    hit = s.walk(["Left"], 260, tag + "_trap")  # along it, over the trap at (200, 55)
    s.walk(["Down"], 80)  # off the hedge, so as not to cross the trap again
    s.walk(["Right"], 500)  # until the pond stops the dog
    s.walk(["Up"], 200)  # up against the hedge again, above the pond
    s.walk(["Right"], 200)
    hit = s.walk(["Right"], 200, tag + "_bomb_lit", every=0.05) or hit  # the bomb at (860, 55)
    hit = s.walk(["Right"], 200, tag + "_bomb_run", every=0.05) or hit  # on, out of its blast
    return s.watch(tag + "_bomb_blast", 1.5, every=0.08) or hit


def wolf(s, tag):
    s.walk(["Down"], 400)  # down against the bottom hedge, past the end of the west stone wall
    return s.chase(WOLF, tag + "_chase", search=("Right",))  # it started at (560, 690)


def mine(s, tag):
    s.walk(["Right"], 320)  # along under the pen, then towards the mine's start at (1000, 330)
    return s.chase(MINE, tag + "_chase", search=("Up", "Right"))


def cloud(s, tag):
    s.walk(["Down", "Right"], 60)  # towards the cloud south of the pen, at (500, 530)
    return s.chase(CLOUD, tag + "_chase", search=("Down", "Right"))


def spikey(s, tag):
    return s.chase(SPIKEY, tag + "_chase", search=("Up", "Left"))  # it started at (220, 300)


ATTEMPTS = [("trap_bomb", trap_and_bomb), ("wolf", wolf), ("mine", mine), ("cloud", cloud),
            ("spikey", spikey)]


def start(game, docs):
    env = dict(os.environ, WOOLHAVEN_DEVICE="arm,1280x720", WOOLHAVEN_DOCUMENTS=docs)
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return subprocess.Popen([game], env=env)


def stop(proc):
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--shots", default="level22_shots")
    ap.add_argument("--tries", type=int, default=4, help="plays of an attempt that meets nothing")
    ap.add_argument("--only", nargs="*", help="the attempts to play (default: all)")
    a = ap.parse_args()
    os.makedirs(a.shots, exist_ok=True)
    docs = tempfile.mkdtemp(prefix="woolhaven-docs-")
    try:
        # The first start writes the default save file; unlock up to level 22 in it.
        game = start(a.game, docs)
        time.sleep(4)
        stop(game)
        save = os.path.join(docs, "Woolhaven", "dat.file")
        with open(save) as f:
            record = json.load(f)
        record["avail"] = 22
        with open(save, "w") as f:
            json.dump(record, f)

        game = start(a.game, docs)
        s = Session(a.shots)
        try:
            time.sleep(6)  # the intro and the fade to the home screen
            s.shot("home")
            xdo("mousemove", *PLAY_BUTTON, "click", 1)
            time.sleep(2)
            xdo("mousemove", *LOAD_BUTTON, "click", 1)
            time.sleep(1.0)
            s.remember_health()  # once level 22 has loaded and faded in
            s.shot("level22_start")
            met = {}
            attempts = [(n, f) for n, f in ATTEMPTS if not a.only or n in a.only]
            for name, attempt in attempts:
                for k in range(a.tries):
                    tag = "%s_try%d" % (name, k + 1)
                    hit = attempt(s, tag)
                    s.replay()
                    if hit:
                        met[name] = tag
                        break
            for name, _ in attempts:
                print("%-10s %s" % (name, ("hit in " + met[name]) if name in met else "met nothing"))
            return 0 if len(met) == len(attempts) else 1
        finally:
            stop(game)
    finally:
        shutil.rmtree(docs, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
