#!/usr/bin/env python3
"""Makes the game's three sounds: the click, the no-no and the ta-da.

Standard library only. Every sound is 16-bit PCM at 22050 Hz, written as a plain 44-byte-header
RIFF WAVE file. The output is the same on every run (the noise has a fixed seed), so regenerating
leaves the committed files unchanged unless the recipe here changes.

    python3 tools/gen-sounds/gen_sounds.py [output folder]   (default: resources/sounds)
"""

import math
import os
import random
import struct
import sys

RATE = 22050


def seconds(n):
    return int(round(n * RATE))


def envelope(i, length, attack, release):
    """Soft raised-cosine attack and release, in samples, so nothing starts or stops with a tick."""
    gain = 1.0
    if attack > 0 and i < attack:
        gain *= 0.5 - 0.5 * math.cos(math.pi * i / attack)
    tail = length - 1 - i
    if release > 0 and tail < release:
        gain *= 0.5 - 0.5 * math.cos(math.pi * max(tail, 0) / release)
    return gain


def harmonic_tone(freq, phase, harmonics):
    """A sum of sine partials (multiple, amplitude) of the fundamental's phase in radians; only
    partials safely below Nyquist sound, so nothing aliases."""
    value = 0.0
    for multiple, amplitude in harmonics:
        if freq * multiple < RATE / 2 * 0.9:
            value += amplitude * math.sin(multiple * phase)
    return value


def normalise(channels, peak):
    """Scales every channel together so the loudest sample sits at `peak` of full scale."""
    loudest = max(abs(s) for ch in channels for s in ch) or 1.0
    return [[s * peak / loudest for s in ch] for ch in channels]


def click():
    """A crisp, soft tick: a short wooden knock with a little bright snap on top."""
    length = seconds(0.2)
    rng = random.Random(1)
    out = []
    low = 0.0
    for i in range(length):
        t = i / RATE
        # The snap: a few milliseconds of softened noise.
        noise = rng.uniform(-1.0, 1.0)
        low += 0.35 * (noise - low)
        snap = low * math.exp(-t / 0.0025)
        # The knock: two damped partials, like a tap on a small wooden block.
        knock = 0.8 * math.sin(2 * math.pi * 1850 * t) * math.exp(-t / 0.012)
        knock += 0.5 * math.sin(2 * math.pi * 620 * t) * math.exp(-t / 0.025)
        out.append((0.6 * snap + knock) * envelope(i, length, seconds(0.0008), seconds(0.04)))
    return normalise([out], 0.55)


def no_no():
    """A two-note descending "uh-oh", buzzy but rounded: a reedy tone stepping down a minor third."""
    length = seconds(0.7)
    reed = [(1, 1.0), (2, 0.55), (3, 0.42), (4, 0.25), (5, 0.2), (6, 0.12), (7, 0.1), (8, 0.06)]
    notes = [  # start, duration, frequency
        (0.0, 0.28, 392.0),  # G4: "uh"
        (0.31, 0.39, 329.63),  # E4: "oh"
    ]
    out = [0.0] * length
    for start, duration, freq in notes:
        first = seconds(start)
        count = min(seconds(duration), length - first)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            # A slow droop (a quarter tone by the end) and a little wobble make it sound
            # disappointed rather than alarmed.
            bend = 1.0 - 0.03 * (t / duration)
            wobble = 1.0 + 0.006 * math.sin(2 * math.pi * 5.5 * t)
            gain = envelope(i, count, seconds(0.015), seconds(0.08))
            out[first + i] += harmonic_tone(freq, phase, reed) * gain
            phase += 2 * math.pi * freq * bend * wobble / RATE
    return normalise([out], 0.6)


def tada():
    """A bright major arpeggio that rings out as a chord, the notes spread across the stereo field."""
    length = seconds(1.3)
    brass = [(1, 1.0), (2, 0.6), (3, 0.4), (4, 0.22), (5, 0.14), (6, 0.08)]
    notes = [  # start, frequency, pan (-1 left .. 1 right)
        (0.00, 523.25, -0.55),  # C5
        (0.09, 659.25, -0.2),  # E5
        (0.18, 783.99, 0.2),  # G5
        (0.27, 1046.50, 0.55),  # C6
    ]
    left = [0.0] * length
    right = [0.0] * length
    for start, freq, pan in notes:
        first = seconds(start)
        count = length - first
        # Constant-power panning keeps each note equally loud wherever it sits.
        angle = (pan + 1) * math.pi / 4
        gain_l, gain_r = math.cos(angle), math.sin(angle)
        phase = 0.0
        for i in range(count):
            t = i / RATE
            # Bright at the attack, mellowing as the chord rings; a gentle shimmer on top.
            brightness = 0.35 + 0.65 * math.exp(-t / 0.25)
            partials = [(m, a * brightness ** (m - 1)) for m, a in brass]
            value = harmonic_tone(freq, phase, partials)
            shimmer = 1.0 + 0.003 * math.sin(2 * math.pi * 6.0 * t + freq)
            phase += 2 * math.pi * freq * shimmer / RATE
            value *= math.exp(-t / 0.9) * envelope(i, count, seconds(0.012), seconds(0.35))
            left[first + i] += value * gain_l
            right[first + i] += value * gain_r
    return normalise([left, right], 0.8)


def write_wave(path, channels):
    """Writes interleaved 16-bit little-endian PCM behind the canonical 44-byte header."""
    frames = len(channels[0])
    count = len(channels)
    data = bytearray()
    for i in range(frames):
        for ch in channels:
            value = int(round(ch[i] * 32767))
            data += struct.pack("<h", max(-32767, min(32767, value)))
    block_align = count * 2
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, count, RATE, RATE * block_align,
                                    block_align, 16)
    header += b"data" + struct.pack("<I", len(data))
    assert len(header) == 44
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "resources", "sounds")
    folder = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else default)
    os.makedirs(folder, exist_ok=True)
    for name, make in (("IDS_CLICK", click), ("IDS_NO_NO", no_no), ("IDS_TADA", tada)):
        path = os.path.join(folder, name + ".wav")
        write_wave(path, make())
        print("wrote", path)


if __name__ == "__main__":
    main()
