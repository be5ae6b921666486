"""What the real-window tests ask of the X server they run on: where a window is, which windows
are up, and what the screen shows. Every question about pixels is answered from one grab of the
screen, however many pixels it reads. The bash tests call it through the thin wrappers in
tests/sdl/xsession.sh (`python3 xsession.py COMMAND ARGS...`); Python tests import it."""
import re
import subprocess
import sys
import time


def run(*command):
    """A tool's output as text, or "" when it fails (a window that is gone, say)."""
    try:
        return subprocess.run(command, capture_output=True, text=True, check=False).stdout
    except OSError:
        return ""


class Grab:
    """The screen rectangle x, y, width x height as it was at one moment, in 8-bit RGB."""

    def __init__(self, x, y, width, height, rgb):
        self.x, self.y, self.width, self.height, self.rgb = x, y, width, height, rgb

    def pixel(self, x, y):
        """The screen pixel (x, y) as (r, g, b); None outside the grab."""
        x, y = x - self.x, y - self.y
        if not (0 <= x < self.width and 0 <= y < self.height) or len(self.rgb) < self.width * self.height * 3:
            return None
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def pixels(self):
        for at in range(0, self.width * self.height * 3, 3):
            yield tuple(self.rgb[at:at + 3])


def grab(x, y, width, height, window="root"):
    """One picture of a screen rectangle (or of a window's own pixels, with window an id)."""
    rgb = subprocess.run(["import", "-window", str(window), "-crop", f"{width}x{height}+{x}+{y}",
                          "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=False).stdout
    return Grab(x, y, width, height, rgb)


def colour_of(text):
    """#RRGGBB as (r, g, b)."""
    return tuple(int(text.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(rgb):
    return "#%02X%02X%02X" % rgb if rgb else ""


def count_colour(picture, colour):
    return sum(1 for p in picture.pixels() if p == colour)


def count_dark(picture):
    """Letters and marks: pixels under half bright."""
    return sum(1 for r, g, b in picture.pixels() if r + g + b < 384)


def window_origin(window):
    """Where a window's pixels start on the screen, (x, y); None for a window that is gone."""
    info = run("xwininfo", "-id", str(window))
    x = re.search(r"Absolute upper-left X:\s+(-?\d+)", info)
    y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", info)
    return (int(x.group(1)), int(y.group(1))) if x and y else None


def window_size(window):
    """A window's size, (width, height); None for a window that is gone."""
    info = run("xwininfo", "-id", str(window))
    w = re.search(r"^\s*Width:\s+(\d+)", info, re.M)
    h = re.search(r"^\s*Height:\s+(\d+)", info, re.M)
    return (int(w.group(1)), int(h.group(1))) if w and h else None


def viewable(window):
    return "Map State: IsViewable" in run("xwininfo", "-id", str(window))


def alive(pid):
    if not pid:
        return True
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def find_window(pattern, limit=15.0, pid=0):
    """The first visible window whose title matches the pattern, waiting up to limit seconds while
    the program pid (if given) runs; None when none came."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        found = run("xdotool", "search", "--onlyvisible", "--name", pattern).split()
        if found:
            return found[0]
        if not alive(pid):
            return None
        time.sleep(0.05)
    return None


def wait_gone(window, limit=15.0):
    """True once the window is off the screen (closed or hidden) within limit seconds."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if not viewable(window):
            return True
        time.sleep(0.05)
    return False


def focus(window):
    """The keyboard goes to the window, whoever draws its frame. The window manager activates the
    windows it manages; Wine's own frames (override-redirect windows) it leaves alone, and those
    take the focus directly."""
    if "Override Redirect State: yes" not in run("xwininfo", "-id", str(window)):
        run("xdotool", "windowactivate", "--sync", str(window))
    run("xdotool", "windowfocus", "--sync", str(window))
    end = time.monotonic() + 5
    while time.monotonic() < end and run("xdotool", "getwindowfocus").strip() != str(window):
        time.sleep(0.05)


def board_corner(window, limit=10.0):
    """The board's top-left corner on the screen, below the menu bar (and below the title bar
    where Wine draws it inside the window). Cell 0 starts with four white rows and columns and
    then its black outline. Waits up to limit seconds for the board to be drawn; without it, the
    window's own corner."""
    origin = window_origin(window) or (0, 0)
    white, black = (255, 255, 255), (0, 0, 0)
    end = time.monotonic() + limit
    while True:
        picture = grab(origin[0], origin[1], 120, 120)
        at = lambda x, y: picture.pixel(origin[0] + x, origin[1] + y)
        for y in range(100):
            x = next((x for x in range(60) if all(at(x + i, y) == white for i in range(40))), None)
            if x is not None and at(x + 4, y + 4) == black and at(x + 3, y + 4) == white:
                return origin[0] + x, origin[1] + y
        if time.monotonic() >= end:
            return origin
        time.sleep(0.1)


def first_row_of(x, y, rows, colour):
    """The first screen row from y down (within rows) whose pixel in column x has the colour;
    None when there is none."""
    picture = grab(x, y, 1, rows)
    return next((y + dy for dy in range(rows) if picture.pixel(x, y + dy) == colour), None)


def main(argv):
    command, args = argv[1], argv[2:]
    ints = lambda: [int(a) for a in args[:4]]
    if command == "pixel":
        x, y = int(args[0]), int(args[1])
        print(hex_of(grab(x, y, 1, 1).pixel(x, y)))
    elif command == "count":
        print(count_colour(grab(*ints()), colour_of(args[4])))
    elif command == "dark":
        print(count_dark(grab(*ints())))
    elif command == "colours":
        # colours X Y W H PX PY...: the points (PX, PY) of the rectangle, relative to it, as
        # RRGGBB each, all from one grab.
        x, y, w, h = ints()
        picture = grab(x, y, w, h)
        points = [int(a) for a in args[4:]]
        print(" ".join(hex_of(picture.pixel(x + px, y + py)).lstrip("#")
                       for px, py in zip(points[::2], points[1::2])) + " ")
    elif command == "origin":
        found = window_origin(args[0])
        if found:
            print(*found)
    elif command == "size":
        found = window_size(args[0])
        if found:
            print(*found)
    elif command == "find-window":
        found = find_window(args[0], float(args[1]) if len(args) > 1 else 15.0,
                            int(args[2]) if len(args) > 2 else 0)
        if not found:
            return 1
        print(found)
    elif command == "wait-gone":
        return 0 if wait_gone(args[0], float(args[1]) if len(args) > 1 else 15.0) else 1
    elif command == "focus":
        focus(args[0])
    elif command == "board":
        print(*board_corner(args[0]))
    elif command == "first-row":
        found = first_row_of(int(args[0]), int(args[1]), int(args[2]), colour_of(args[3]))
        if found is None:
            return 1
        print(found)
    else:
        print(f"xsession.py: no command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
