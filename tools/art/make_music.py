#!/usr/bin/env python3
"""Synthesises the shell's looping tune `Music`: a gentle country waltz in G major.

Eight bars of 3/4 at 120 beats a minute (12 seconds): a flute-like melody over a plucked harp
accompaniment and a soft bass. Notes that ring past the end are folded back onto the start, so
the file loops without a click. Output: 22050 Hz, mono, 16-bit WAV.

    python3 tools/art/make_music.py [output.wav]
"""

import math
import os
import random
import struct
import sys

sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
import wave

RATE = 22050
BEAT = 0.5  # seconds
BARS = 8
LENGTH = int(RATE * BEAT * 3 * BARS)

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
        "A#": 10, "B": 11}


def freq(name):
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# Melody: (note or None for a rest, length in beats), bar by bar.
MELODY = [
    [("D5", 1.5), ("B4", 0.5), ("G4", 1)],
    [("E5", 1), ("D5", 1), ("C5", 1)],
    [("A4", 1.5), ("B4", 0.5), ("C5", 1)],
    [("B4", 2), ("D5", 1)],
    [("E5", 1.5), ("G5", 0.5), ("E5", 1)],
    [("D5", 1), ("C5", 1), ("B4", 1)],
    [("A4", 1), ("C5", 1), ("F#4", 1)],
    [("G4", 2), (None, 1)],
]

# One chord per bar: bass root, then the chord tones the harp plucks on beats two and three.
CHORDS = [
    ("G2", ["B3", "D4", "G4"]),
    ("C3", ["C4", "E4", "G4"]),
    ("D3", ["A3", "D4", "F#4"]),
    ("G2", ["B3", "D4", "G4"]),
    ("E3", ["B3", "E4", "G4"]),
    ("C3", ["C4", "E4", "G4"]),
    ("D3", ["A3", "C4", "F#4"]),
    ("G2", ["B3", "D4", "G4"]),
]


def add(buf, start, samples):
    """Mixes samples into the loop buffer from `start`, wrapping past its end."""
    n = len(buf)
    for i, v in enumerate(samples):
        buf[(start + i) % n] += v


def flute(f, seconds, amp):
    n = int(seconds * RATE)
    release = int(0.08 * RATE)
    out = []
    phase = 0.0
    for i in range(n + release):
        t = i / RATE
        if i < int(0.03 * RATE):
            env = i / (0.03 * RATE)
        elif i < n:
            env = 1.0 - 0.25 * min(1.0, t / max(seconds, 0.01))
        else:
            env = 0.75 * (1.0 - (i - n) / release)
        vib = 1.0 + 0.004 * math.sin(2 * math.pi * 5.2 * t) * min(1.0, t / 0.25)
        phase += 2 * math.pi * f * vib / RATE
        v = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.07 * math.sin(3 * phase)
        out.append(amp * env * v)
    return out


def pluck(f, seconds, amp, rng):
    """A Karplus-Strong plucked string."""
    period = max(2, int(RATE / f))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    # soften the initial noise burst for a warmer harp tone
    for _ in range(2):
        ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    n = int(seconds * RATE)
    out = []
    idx = 0
    for i in range(n):
        a = ring[idx]
        b = ring[(idx + 1) % period]
        ring[idx] = 0.996 * 0.5 * (a + b)
        idx = (idx + 1) % period
        fade = 1.0 if i < n - 400 else (n - i) / 400.0
        out.append(amp * a * fade)
    return out


def bass(f, seconds, amp):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.01) * math.exp(-3.0 * t)
        fade = 1.0 if i < n - 300 else (n - i) / 300.0
        v = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)
        out.append(amp * env * v * fade)
    return out


def render():
    rng = random.Random(7)
    buf = [0.0] * LENGTH
    beat = int(BEAT * RATE)
    for bar, notes in enumerate(MELODY):
        pos = bar * 3 * beat
        for name, beats in notes:
            if name:
                add(buf, pos, flute(freq(name), beats * BEAT * 0.92, 0.30))
            pos += int(beats * beat)
    for bar, (root, tones) in enumerate(CHORDS):
        pos = bar * 3 * beat
        add(buf, pos, bass(freq(root), 1.4, 0.30))
        for k in (1, 2):
            for j, tone in enumerate(tones):
                # a slight strum: each string a few milliseconds after the last
                add(buf, pos + k * beat + j * 90, pluck(freq(tone), 0.9, 0.13, rng))
    peak = max(abs(v) for v in buf) or 1.0
    gain = 0.8 / peak
    return [int(max(-1.0, min(1.0, v * gain)) * 32767) for v in buf]


def main(argv):
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "ressources", "shell", "music.wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    samples = render()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


if __name__ == "__main__":
    main(sys.argv)
