#!/usr/bin/env python3
"""Writes the standard sounds that the screen packages share, synthesised here, into
ressources/common/sounds/, and lists them under "sounds" in ressources/common/package.json
(the other keys of the manifest are kept).

Every sound is short, mono, 16-bit, 22050 Hz, and made from a fixed seed, so the files come out
the same on every run.

    python3 tools/art/make_sounds.py
"""

import json
import math
import os
import random
import struct
import sys
import wave

sys.dont_write_bytecode = True

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
COMMON = os.path.join(ROOT, "ressources", "common")
RATE = 22050


def env(t, length, attack=0.005, release=0.05):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, shape="sine", vol=0.5, decay=0.0, bend=0.0):
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + bend * t / length)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        else:  # triangle
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        amp = vol * env(t, length) * (math.exp(-decay * t) if decay else 1.0)
        out.append(v * amp)
    return out


def noise(length, vol=0.5, decay=0.0, seed=1, smooth=0.0):
    rnd = random.Random(seed)
    out, last = [], 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        v = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * v
        amp = vol * env(t, length) * (math.exp(-decay * t) if decay else 1.0)
        out.append(last * amp)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(gap * RATE)
    return out


def offset(part, seconds):
    return [0.0] * int(seconds * RATE) + part


def write(name, samples):
    path = os.path.join(COMMON, "sounds", name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    k = min(1.0, 0.89 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * k)) * 32767))
                               for s in samples))
    return "sounds/" + name + ".wav"


def sounds():
    s = {}
    s["ButtonHit"] = mix(tone(880, 0.06, "triangle", 0.6, decay=40),
                         tone(1320, 0.05, "sine", 0.3, decay=50))
    s["Blip"] = seq(tone(988, 0.07, "square", 0.4), tone(1480, 0.1, "square", 0.4, decay=10))
    # A bleat: a wobbling nasal tone that falls a little.
    bleat = []
    for i in range(int(0.45 * RATE)):
        t = i / RATE
        f = 420 * (1 - 0.12 * t) * (1 + 0.04 * math.sin(2 * math.pi * 11 * t))
        v = math.sin(2 * math.pi * f * t) + 0.5 * math.sin(4 * math.pi * f * t) + \
            0.25 * math.sin(6 * math.pi * f * t)
        bleat.append(0.35 * v * env(t, 0.45, 0.03, 0.12))
    s["SheepBlah"] = bleat
    s["MagicChime"] = mix(*[offset(tone(f, 0.5, "sine", 0.35, decay=6), 0.07 * i)
                            for i, f in enumerate((1047, 1319, 1568, 2093))])
    s["Explode"] = mix(noise(0.7, 0.9, decay=6, seed=2, smooth=0.6),
                       tone(60, 0.5, "sine", 0.6, decay=7, bend=-0.5))
    s["TickTock"] = seq(mix(tone(2000, 0.02, "sine", 0.5, decay=150), noise(0.02, 0.2, 150, 3)),
                        mix(tone(1400, 0.02, "sine", 0.5, decay=150), noise(0.02, 0.2, 150, 4)),
                        gap=0.23)
    steps = []
    for i in range(4):
        steps += noise(0.05, 0.5, decay=60, seed=10 + i, smooth=0.85) + [0.0] * int(0.13 * RATE)
    s["FootSteps"] = steps
    bark = []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        f = 520 - 900 * t
        v = math.sin(2 * math.pi * f * t) + 0.6 * math.sin(2 * math.pi * 2.1 * f * t)
        bark.append(0.4 * v * env(t, 0.18, 0.005, 0.08))
    s["WolfBark"] = seq(mix(bark, noise(0.18, 0.15, 20, 5, 0.3)), bark, gap=0.08)
    s["LightningStorm"] = mix(noise(1.1, 0.8, decay=3.5, seed=6, smooth=0.93),
                              noise(0.12, 0.6, decay=25, seed=7),
                              offset(noise(0.8, 0.5, decay=4, seed=8, smooth=0.97), 0.15))
    s["TeethChomp"] = seq(mix(noise(0.04, 0.8, 80, 9, 0.4), tone(180, 0.05, "square", 0.4, 60)),
                          mix(noise(0.05, 0.9, 70, 11, 0.4), tone(140, 0.06, "square", 0.4, 50)),
                          gap=0.05)
    s["DogWhimper"] = mix(tone(900, 0.5, "sine", 0.4, decay=2, bend=-0.35),
                          tone(1800, 0.5, "sine", 0.08, decay=3, bend=-0.35))
    s["Fuse"] = noise(0.9, 0.45, decay=0.5, seed=12, smooth=0.2)
    return s


def main():
    listed = {}
    for name, samples in sounds().items():
        listed[name] = write(name, samples)
    manifest_path = os.path.join(COMMON, "package.json")
    with open(manifest_path) as f:
        manifest = json.load(f)
    manifest.setdefault("sounds", {}).update(listed)
    with open(manifest_path, "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
