"""What the page tests share: a local web server for build-web/, the game's windows as the page
reports them, the PNG reader for the headless runner's screenshots (tests/pictures.py), and the
canvas compared with one."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from pictures import read_png  # noqa: E402,F401

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web-page"))
from serve import serve_in_background  # noqa: E402

# The shown windows, bottom first, as the game's page reports them.
WINDOWS = "JSON.parse(UTF8ToString(Module._quorbWebWindows()))"


def window_named(caption):
    """A page expression: the top shown window with that caption, or null."""
    return ("(function(){if(!Module.calledRun||Module.quorbEnded)return null;var w=%s;"
            "for(var i=w.length-1;i>=0;--i)if(w[i].caption==%s)return w[i];return null;})()"
            % (WINDOWS, json.dumps(caption)))


def windows(tab):
    return tab.eval(WINDOWS)


def client_rect(window, width, height):
    """The client area of a main window whose client is width x height: the bottom of its pixel
    area, under the menu bar."""
    return (window["left"], window["bottom"] - height, window["left"] + width, window["bottom"])


def covers(shown, below):
    """What the windows above `below` cover of the desktop, frames included."""
    ids = [w["id"] for w in shown]
    out = []
    for w in shown[ids.index(below) + 1:] if below in ids else shown:
        if w["popup"]:
            out.append((w["left"], w["top"], w["right"], w["bottom"]))
        else:
            out.append((w["left"] - 3, w["top"] - 22, w["right"] + 3, w["bottom"] + 3))
    return out


def serve(folder):
    """Serves the folder on 127.0.0.1 on a free port, as `make serve-web` does (its compressed
    copies included); gives the server and its address."""
    return serve_in_background(folder)


def same_pixels(tab, rect, reference, masks):
    """Compares the canvas inside rect with the reference picture, outside the masks; gives the
    number of pixels compared and how many differ."""
    width, height, rgb = reference
    shown = tab.canvas_rgb(rect)
    compared = differ = 0
    for y in range(height):
        for x in range(width):
            px, py = rect[0] + x, rect[1] + y
            if any(m[0] <= px < m[2] and m[1] <= py < m[3] for m in masks):
                continue
            i = (y * width + x) * 3
            compared += 1
            if shown[i:i + 3] != rgb[i:i + 3]:
                differ += 1
    return compared, differ


class Checks:
    """The page tests' PASS and FAIL lines: check(ok, what) prints one and counts it, and
    summary() prints the counts and gives the test's exit code (0 only when some check ran and
    none failed)."""

    def __init__(self):
        self.passed = self.failed = 0

    def __call__(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        print(("PASS: " if ok else "FAIL: ") + what)
        return ok

    def summary(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        return 0 if self.passed and not self.failed else 1
