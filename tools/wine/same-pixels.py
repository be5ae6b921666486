#!/usr/bin/env python3
"""Finds the same window content in two screenshots taken under different desktops (the SDL
build under openbox, the Windows build under Wine) and says how large the identical area is.

    same-pixels.py a.png b.png X Y

X Y is a point inside the window's client area in a.png. The row through it is looked up in
b.png, and from there the identical area grows while every pixel agrees. Prints the area's size
and where it lies in each picture."""
import subprocess
import sys


def load(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    pixels = parts[4]
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    return width, height, rows


def main():
    a_path, b_path, ax, ay = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    aw, ah, a = load(a_path)
    bw, bh, b = load(b_path)
    probe = a[ay][(ax - 60) * 3:(ax + 60) * 3]
    for by in range(bh):
        at = b[by].find(probe)
        while at >= 0 and at % 3:
            at = b[by].find(probe, at + 1)
        if at < 0:
            continue
        dx, dy = at // 3 + 60 - ax, by - ay
        # Grow along the row, then up and down while whole rows agree.
        left, right = ax, ax
        px = lambda img, x, y: img[y][x * 3:x * 3 + 3]
        while left > 0 and left + dx > 0 and px(a, left - 1, ay) == px(b, left - 1 + dx, ay + dy):
            left -= 1
        while right + 1 < aw and right + 1 + dx < bw and \
                px(a, right + 1, ay) == px(b, right + 1 + dx, ay + dy):
            right += 1
        span = lambda y: a[y][left * 3:(right + 1) * 3] == b[y + dy][(left + dx) * 3:(right + 1 + dx) * 3]
        top, bottom = ay, ay
        while top > 0 and top + dy > 0 and span(top - 1):
            top -= 1
        while bottom + 1 < ah and bottom + 1 + dy < bh and span(bottom + 1):
            bottom += 1
        print(f"identical: {right - left + 1} x {bottom - top + 1} pixels at "
              f"({left},{top}) in {a_path} and ({left + dx},{top + dy}) in {b_path}")
        return 0
    print("the row was not found in the second picture")
    return 1


sys.exit(main())
