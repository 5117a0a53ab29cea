#!/usr/bin/env python3
"""Resident memory and CPU of the real game window, as a player runs it.

Starts each given game binary on its own X server (Xvfb, 1920 x 1080, with the evilwm window
manager so that fullscreen takes the whole screen), with an empty documents folder and no web
settings of the player's, and measures three moments in turn:

  home        the home screen at rest, a few seconds after the intro
  level       level 1 in play (the play button, then the load button, clicked through XTest)
  fullscreen  level 1 after F11

For each: the game process's resident memory (VmRSS) and its peak so far (VmHWM), the resident
memory of its child processes (a web engine's helpers), and the CPU the game process used over
the sampling time, in percent of one core. Each run is a binary, optionally with a device
profile after an "@" (WOOLHAVEN_DEVICE, docs/device-profiles.md); with several, the last is the
baseline and each other column gets its ratio to it, measured in the same run (the runs take
turns, `--rounds` times each, and the medians count). With `--pictures DIR`, a screenshot of
each moment goes there (run<N>_<moment>.png).

    python3 bench/window_figures.py build-release/woolhaven[@PROFILE] ... [baseline/woolhaven]
                                    [--rounds 3] [--pictures DIR]

Needs Xvfb, evilwm and xwininfo (scripts/install-deps installs them). Nothing is written
outside a temporary folder.
"""

import argparse
import ctypes
import os
import struct
import zlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN = (1920, 1080)
# Design positions of the home screen's buttons: the play button on the home page, the load
# button on the level page once the camera has panned there. The game draws the design stage at
# three times its size in a 1440 x 960 window either way (stretched or drawn at 3x).
PLAY = (221, 190)
LOAD = (213, 276)
SCALE = 3
SAMPLE_SECONDS = 8.0
F11 = 0xFFC8


class XInput:
    """Pointer and keyboard input through XTest, as a player's would come."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.d = self.x11.XOpenDisplay(display.encode())
        if not self.d:
            raise RuntimeError("cannot open X display " + display)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.d, -1, int(x), int(y), 0)
        self.x11.XFlush(self.d)
        time.sleep(0.1)
        self.xtst.XTestFakeButtonEvent(self.d, 1, 1, 0)
        self.x11.XFlush(self.d)
        time.sleep(0.1)
        self.xtst.XTestFakeButtonEvent(self.d, 1, 0, 0)
        self.x11.XFlush(self.d)

    def key(self, keysym):
        code = self.x11.XKeysymToKeycode(self.d, keysym)
        self.xtst.XTestFakeKeyEvent(self.d, code, 1, 0)
        self.x11.XFlush(self.d)
        time.sleep(0.05)
        self.xtst.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x11.XFlush(self.d)

    def screenshot(self, path):
        """The whole screen as a PNG."""
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                       ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                       ctypes.c_ulong, ctypes.c_int]
        root = self.x11.XDefaultRootWindow(self.d)
        image = self.x11.XGetImage(self.d, root, 0, 0, SCREEN[0], SCREEN[1], 0xFFFFFFFF, 2)
        im = image.contents
        width, height, line = im.width, im.height, im.bytes_per_line
        raw = ctypes.string_at(im.data, line * height)
        rows = []
        for y in range(height):
            row = raw[y * line:y * line + width * 4]
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
            rows.append(b"\0" + bytes(rgb))
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XFree(im.data)
        self.x11.XFree(image)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
            f.write(chunk(b"IEND", b""))

    def close(self):
        self.x11.XCloseDisplay(self.d)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def start_server():
    """An Xvfb of the desktop's size with a window manager; returns (display, processes)."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    wm = subprocess.Popen(["evilwm", "-fn", "fixed", "-display", display], stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return display, [wm, xvfb]


def window_origin(display):
    out = subprocess.run(["xwininfo", "-display", display, "-name", "Woolhaven"],
                         capture_output=True, text=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


def status(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.split()
    return fields


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        parts = f.read().rsplit(")", 1)[1].split()
    return int(parts[11]) + int(parts[12])  # utime, stime


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def sample(pid):
    """Memory now and CPU over SAMPLE_SECONDS, in MB and percent of a core."""
    hz = os.sysconf("SC_CLK_TCK")
    t0, c0 = time.monotonic(), cpu_ticks(pid)
    time.sleep(SAMPLE_SECONDS)
    t1, c1 = time.monotonic(), cpu_ticks(pid)
    s = status(pid)
    children = 0
    for child in descendants(pid):
        try:
            children += int(status(child).get("VmRSS", ["0"])[0])
        except OSError:
            pass
    return {
        "rss": int(s["VmRSS"][0]) / 1024,
        "peak": int(s["VmHWM"][0]) / 1024,
        "children": children / 1024,
        "cpu": 100.0 * (c1 - c0) / hz / (t1 - t0),
    }


def measure(run, number, display, xin, pictures):
    binary, _, profile = run.partition("@")
    binary = os.path.abspath(binary)
    docs = tempfile.mkdtemp(prefix="wh-figures-")
    env = dict(os.environ, DISPLAY=display, WOOLHAVEN_DOCUMENTS=docs, SDL_AUDIODRIVER="dummy",
               XDG_CONFIG_HOME=os.path.join(docs, "config"), WOOLHAVEN_DEVICE=profile)
    env.pop("WOOLHAVEN_SETTINGS", None)
    game = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    def shot(moment):
        if pictures:
            os.makedirs(pictures, exist_ok=True)
            xin.screenshot(os.path.join(pictures, "run%d_%s.png" % (number, moment)))

    try:
        time.sleep(7)
        ox, oy = window_origin(display)
        figures = {"home": sample(game.pid)}
        shot("home")
        xin.click(ox + PLAY[0] * SCALE, oy + PLAY[1] * SCALE)
        time.sleep(4)
        xin.click(ox + LOAD[0] * SCALE, oy + LOAD[1] * SCALE)
        time.sleep(6)
        figures["level"] = sample(game.pid)
        shot("level")
        xin.key(F11)
        time.sleep(2)
        figures["fullscreen"] = sample(game.pid)
        shot("fullscreen")
        if game.poll() is not None:
            raise RuntimeError("%s ended early (exit %d)" % (binary, game.returncode))
        return figures
    finally:
        game.terminate()
        game.wait(timeout=20)
        shutil.rmtree(docs, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("runs", nargs="+", metavar="binary[@profile]")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--pictures", help="folder for a screenshot of each moment (last round)")
    args = p.parse_args()
    binaries = args.runs
    runs = {b: [] for b in binaries}
    for _ in range(args.rounds):
        for number, b in enumerate(binaries, 1):
            display, servers = start_server()
            xin = XInput(display)
            try:
                runs[b].append(measure(b, number, display, xin, args.pictures))
            finally:
                xin.close()
                for s in servers:
                    s.terminate()
                    s.wait()

    def median(b, moment, key):
        return statistics.median(r[moment][key] for r in runs[b])

    for i, b in enumerate(binaries):
        print("run %d: %s%s" % (i + 1, b, " (baseline)" if i == len(binaries) - 1 else ""))
    header = "%-11s %-10s" % ("moment", "figure") + "".join(
        "%10s" % ("run %d" % (i + 1)) for i in range(len(binaries)))
    header += "".join("%10s" % ("%d/%d" % (i + 1, len(binaries)))
                      for i in range(len(binaries) - 1))
    print(header)
    units = {"rss": "MB", "peak": "MB", "children": "MB", "cpu": "%"}
    for moment in ("home", "level", "fullscreen"):
        for key in ("rss", "peak", "children", "cpu"):
            values = [median(b, moment, key) for b in binaries]
            line = "%-11s %-10s" % (moment, key + " " + units[key])
            line += "".join("%10.1f" % v for v in values)
            line += "".join("%10s" % ("%.2f" % (v / values[-1]) if values[-1] else "-")
                            for v in values[:-1])
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
