#!/usr/bin/env python3
"""Synthesises the sample package's sound: a short rising two-tone blip.

Writes ressources/sample/blip.wav (mono, 16-bit, 22050 Hz, about 0.18 s). Standard library only;
the output is committed, so run this only to change the sound.
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
DURATION = 0.18  # seconds
ROOT = Path(__file__).resolve().parents[2]


def sample(t: float) -> float:
    # Two short tones, the second a fifth above the first, each with a quick attack and decay.
    half = DURATION / 2
    freq = 660.0 if t < half else 990.0
    local = t if t < half else t - half
    envelope = min(1.0, local / 0.005) * math.exp(-local * 28.0)
    return 0.45 * envelope * math.sin(2 * math.pi * freq * t)


def main() -> int:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "ressources" / "sample" / "blip.wav"
    frames = bytearray()
    for i in range(int(RATE * DURATION)):
        value = max(-1.0, min(1.0, sample(i / RATE)))
        frames += struct.pack("<h", int(value * 32767))
    with wave.open(str(out), "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(RATE)
        wav.writeframes(bytes(frames))
    print(f"wrote {out} ({len(frames) + 44} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
