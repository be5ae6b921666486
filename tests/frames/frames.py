#!/usr/bin/env python3
"""Reads a recording of quorb-frame-grab and checks what the player saw of an animation.

  frames.py shake REC   a refused click's shake: the board moves to many offsets, then rests
                        pixel for pixel where it was
  frames.py zoom REC    a solve's zoom: the face grows frame by frame over the solved board
  frames.py rings REC N a colour change drawn ring by ring: at least N pictures, about 50 ms apart
  frames.py same REC I PNG  picture I of the recording (-1: the last) equals the PNG, an RGB
                        picture of the board as the headless runner took it
  frames.py raw PNG RAW     writes the PNG's pixels to RAW as plain RGB bytes, as `import rgb:`
                        gives a window's
  frames.py differ RAW PNG  where a window's RGB bytes RAW differ from the PNG
Prints what it found; exits 1 when the animation did not reach the screen as it should.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pictures import differing_box, read_png  # noqa: E402


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"QFRM":
        sys.exit(f"{path}: not a recording")
    width, height = struct.unpack_from("<II", data, 4)
    size = width * height * 4
    frames, at = [], 12
    while at + 8 + size <= len(data):
        (us,) = struct.unpack_from("<Q", data, at)
        frames.append((us, data[at + 8:at + 8 + size]))
        at += 8 + size
    return width, height, frames


def row(frame, width, y, x0, x1):
    return frame[(y * width + x0) * 4:(y * width + x1) * 4]


def offset_of(frame, base, width, side, reach):
    """The (dx, dy) at which frame shows base's top-left side x side square, or None."""
    for dy in range(reach):
        for dx in range(reach):
            if all(row(frame, width, y + dy, dx, dx + side) == row(base, width, y, 0, side)
                   for y in range(0, side, 5)):
                return dx, dy
    return None


def changed_box(frame, other, width, height):
    """The rectangle (left, top, right, bottom) where two recorded pictures differ, or None."""
    return differing_box(frame, other, width, height, 4)


def check_shake(path):
    width, height, frames = read(path)
    if len(frames) < 2:
        print(f"shake: only {len(frames)} picture(s) recorded")
        return 1
    base = frames[0][1]
    side = width - 8  # the shake's 388-pixel copy with the game's largest offset of 3
    # Each shifted picture that shows another offset than the one before is one of the shake's
    # frames the player saw (two draws alike in a row look as one).
    shown, last, first_us, rest_us = [], None, None, None
    for us, frame in frames[1:]:
        if frame == base:
            if first_us is not None and rest_us is None:
                rest_us = us
            last = None
            continue
        found = offset_of(frame, base, width, side, 4)
        if found and found != last:
            shown.append(found)
            if first_us is None:
                first_us = us
            rest_us = None
        last = found
    distinct = sorted(set(shown))
    rests = frames[-1][1] == base
    lasted = (rest_us - first_us) / 1000 if first_us is not None and rest_us is not None else 0
    print(f"shake: {len(frames)} pictures, {len(shown)} offsets shown one after the other over "
          f"{lasted:.1f} ms, {len(distinct)} different {distinct}; "
          f"{'rests where it was' if rests else 'does NOT rest where it was'}")
    if not rests:
        box = changed_box(frames[-1][1], base, width, height)
        print(f"shake: the last picture differs from the board before the click in {box}")
    return 0 if len(shown) >= 30 and 300 <= lasted <= 500 and rests else 1


def check_zoom(path):
    width, height, frames = read(path)
    # Each frame of the zoom draws the face larger and further up-left than the one before, over
    # the board less its outer 49 pixels; what a frame changed is the square it drew.
    boxes = []
    for i in range(1, len(frames)):
        box = changed_box(frames[i][1], frames[i - 1][1], width, height)
        if not box or box[0] < 49 or box[1] < 49 or box[2] > 347 or box[3] > 347:
            continue
        if boxes and (box[0] > boxes[-1][1][0] or box[1] > boxes[-1][1][1]):
            continue  # not a zoom frame: the congratulation coming up
        boxes.append((frames[i][0], box))
        if box == (49, 49, 347, 347):
            break
    print(f"zoom: {len(frames)} pictures, {len(boxes)} growing zoom frames")
    for us, box in boxes:
        print(f"  {us / 1000:8.1f} ms  {box[2] - box[0]} x {box[3] - box[1]} at {box[0]},{box[1]}")
    if len(boxes) < 20:
        return 1
    if boxes[0][1][2] - boxes[0][1][0] > 110 or boxes[-1][1] != (49, 49, 347, 347):
        print("zoom: it did not grow from one cell to (49, 49) - (347, 347)")
        return 1
    return 0


def check_rings(path, wanted):
    width, height, frames = read(path)
    # The first picture is the board before the click; each ring is a picture of its own.
    print(f"rings: {len(frames)} pictures, at " +
          ", ".join(f"{us / 1000:.0f}" for us, _ in frames) + " ms")
    if len(frames) - 1 < wanted:
        return 1
    # The rings are 50 ms apart: a desktop whose timer ticks too coarsely stretches every step.
    gaps = sorted(b[0] - a[0] for a, b in zip(frames[1:wanted], frames[2:wanted + 1]))
    median = gaps[len(gaps) // 2] / 1000
    print(f"rings: a ring lasts {median:.1f} ms (median)")
    return 0 if 35 <= median <= 70 else 1


def png_pixels(path):
    """A PNG's pixels as the grabber records them (0x00RRGGBB little-endian words), and its size."""
    width, height, rgb = read_png(path)
    out = bytearray(width * height * 4)
    out[0::4], out[1::4], out[2::4] = rgb[2::3], rgb[1::3], rgb[0::3]
    return width, height, bytes(out)


def check_same(path, index, png):
    width, height, frames = read(path)
    pw, ph, pixels = png_pixels(png)
    if (pw, ph) != (width, height):
        print(f"same: the picture is {pw} x {ph}, the recording {width} x {height}")
        return 1
    box = changed_box(frames[index][1], pixels, width, height)
    print(f"same: {'equal' if box is None else f'differs in {box}'}")
    return 0 if box is None else 1


def write_raw(png, raw):
    _, _, pixels = read_png(png)
    with open(raw, "wb") as f:
        f.write(pixels)
    return 0


def check_differ(raw, png):
    width, height, pixels = read_png(png)
    with open(raw, "rb") as f:
        shown = f.read()
    if len(shown) != len(pixels):
        print(f"the window has {len(shown) // 3} pixels, the picture {width} x {height}")
        return 1
    box = differing_box(shown, pixels, width, height)
    print("equal" if box is None else f"differs in {box}")
    return 0 if box is None else 1


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "shake":
        sys.exit(check_shake(sys.argv[2]))
    if what == "zoom":
        sys.exit(check_zoom(sys.argv[2]))
    if what == "rings":
        sys.exit(check_rings(sys.argv[2], int(sys.argv[3])))
    if what == "same":
        sys.exit(check_same(sys.argv[2], int(sys.argv[3]), sys.argv[4]))
    if what == "raw":
        sys.exit(write_raw(sys.argv[2], sys.argv[3]))
    if what == "differ":
        sys.exit(check_differ(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
