"""The whole game in the browser: the script the whole-game test writes by playing (a new player
to the reward dialog) is played again in the page, line by line, as DevTools mouse and key
events; the reward dialog's three codes must be ones quorb-claim accepts.

The page's clock is the headless runner's: it reads the tick the runner read when the game
seeded its scrambles, standing still until the game has seeded, so the page scrambles every
puzzle as the runner did and the script's clicks solve them; from there every clock and timer of
the page runs SPEED times faster, so the Final Exam's minutes of waiting take seconds.

At a few moments on the way (the player dialog, the intro over the new board, the board once
the intro is closed, after the first click, deep into the game, the board under the reward
dialog) the canvas is compared pixel for pixel with the headless runner's pictures of the same
moments of the same script.

Usage: whole_game.py BUILD_WEB SCRIPT QUORB_SCRIPT QUORB_CLAIM [SHOT_DIR]"""
import calendar
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402
from pages import Checks, serve, read_png, covers, same_pixels, WINDOWS  # noqa: E402

SPEED = float(os.environ.get("QUORB_WEB_CLOCK_SPEED", "8"))
# The board's client area under the menu bar, as the headless runner's screenshots have it.
CLIENT_HEIGHT = 396
# Longest a line may take to settle: the last puzzles' celebrations and the ending run seconds.
SETTLE_SECONDS = 90

PAGE_CLOCK = """(function() {
  var realNow = performance.now.bind(performance), realTimeout = window.setTimeout.bind(window);
  var speed = %(speed)r, seedTick = %(seed)d, launchTick = %(launch)d, launchDate = %(date)d;
  var goneAt = null;
  performance.now = function() {
    return goneAt === null ? seedTick : seedTick + (realNow() - goneAt) * speed;
  };
  Date.now = function() { return launchDate + (performance.now() - launchTick); };
  window.setTimeout = function(f, ms) {
    var rest = Array.prototype.slice.call(arguments, 2);
    var wait = goneAt === null ? ms : (ms || 0) / speed;
    return realTimeout.apply(window, [f, wait].concat(rest));
  };
  window.quorbLetClockGo = function() { if (goneAt === null) goneAt = realNow(); };
})();"""

# What the test needs to know each step: whether the game has done with what it was given, and
# which window is on top (with its dialog's name).
STATE = ("(function(){if(!Module.calledRun||Module.quorbEnded)return null;var w=%s;"
         "return {settled:Module._quorbWebSettled()==1,top:w.length?w[w.length-1]:null,"
         "windows:w};})()" % WINDOWS)

KEY_NAMES = {"Return": "Enter", "Escape": "Escape", "Tab": "Tab", "F1": "F1", "F10": "F10"}


# The moments compared with the headless runner: after the how-manyth line of a kind, which
# pictures: the board's client area, or the dialog on top.
MOMENTS = [
    ("the player dialog", ("expect-dialog", "IDD_PLAYER"), 1, ["dialog"]),
    ("the intro over the new board", ("expect-dialog", "IDD_PUZZLE"), 1, ["board", "dialog"]),
    ("the board once the intro is closed", ("key", "Escape"), 1, ["board"]),
    ("the board after the first click", ("mouse",), 1, ["board"]),
    ("the board after 400 clicks", ("mouse",), 400, ["board"]),
    ("the board under the reward dialog", ("expect-dialog", "IDD_REWARD"), 1, ["board"]),
]


class LineFailed(Exception):
    pass


def moments_of(lines):
    """The script line number each moment follows, with the moment."""
    found, counts = {}, {}
    for number, words in lines:
        for moment in MOMENTS:
            kind = moment[1]
            if tuple(words[:len(kind)]) != kind:
                continue
            counts[moment[0]] = counts.get(moment[0], 0) + 1
            if counts[moment[0]] == moment[2]:
                found.setdefault(number, []).append(moment)
    return found


def picture_name(moment, kind):
    return re.sub(r"\W+", "-", moment[0]).strip("-") + "-" + kind + ".png"


def reference_pictures(script, runner, moments):
    """The headless runner's pictures of the moments: for each, the script up to the moment's
    line, then its screenshot lines (a run of its own, so that no extra line moves the clock
    before the game seeds)."""
    with open(script) as f:
        text = f.read().splitlines()
    pictures = {}
    for number, ms in sorted(moments.items()):
        work = tempfile.mkdtemp(prefix="quorb-whole-game-")
        shots = []
        for moment in ms:
            for kind in moment[3]:
                command = "screenshot" if kind == "board" else "screenshot-dialog"
                shots.append((command, picture_name(moment, kind)))
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(text[:number] + ["%s %s" % shot for shot in shots]) + "\n")
        subprocess.run([runner, "script.txt"], cwd=work, check=True, stdout=subprocess.DEVNULL)
        for _, name in shots:
            pictures[name] = read_png(os.path.join(work, name))
    return pictures


def compare_moment(tab, state, moment, pictures, check):
    """The canvas against the runner's pictures of one moment: the board's client area outside
    the windows above it, or the dialog on top whole."""
    for kind in moment[3]:
        reference = pictures[picture_name(moment, kind)]
        width, height = reference[0], reference[1]
        if kind == "board":
            board = main_window(state)
            rect = (board["left"], board["bottom"] - height, board["left"] + width, board["bottom"])
            masks = covers(state["windows"], board["id"])
        else:
            top = state["top"]
            rect = (top["left"], top["top"], top["right"], top["bottom"])
            masks = []
        size_ok = (rect[2] - rect[0], rect[3] - rect[1]) == (width, height)
        compared, differ = same_pixels(tab, rect, reference, masks) if size_ok else (0, -1)
        check(size_ok and compared > 10000 and differ == 0,
              "%s: the %s is the headless runner's, pixel for pixel (%d compared, %d differ)"
              % (moment[0], "board" if kind == "board" else "dialog", compared, differ))


def script_lines(path):
    """The script's lines with their numbers, and the tick each seeding read."""
    seeds, lines = [], []
    with open(path) as f:
        for number, text in enumerate(f, 1):
            seeded = re.match(r"# seeded at tick (\d+)", text)
            if seeded:
                seeds.append(int(seeded.group(1)))
            words = text.split("#", 1)[0].split()
            if words:
                lines.append((number, words))
    return seeds, lines


def launch_clock(words):
    """The launch line's tick and time, as milliseconds of the page's clocks."""
    settings = dict(w.split("=", 1) for w in words[1:] if "=" in w)
    tick = int(settings.get("tick", "0"))
    stamp = time.strptime(settings["time"], "%Y-%m-%dT%H:%M:%S")
    return tick, calendar.timegm(stamp) * 1000


def main_window(state):
    """The board's window: the one shown window that is neither a dialog nor a pop-up."""
    for w in state["windows"]:
        if not w["popup"] and not w["dialog"]:
            return w
    return None


class Replay:
    def __init__(self, tab):
        self.tab = tab
        self.number = 0
        self.clock_going = False
        self.during = None  # called once the next line's input is sent, before it settles
        self.caption_here, self.clicks_here = "", 0

    def state(self):
        return self.tab.eval(STATE)

    def settle(self, what):
        """Waits until the game waits for input with everything done; gives what it shows."""
        deadline = time.time() + SETTLE_SECONDS
        while time.time() < deadline:
            state = self.state()
            if state and state["settled"]:
                return state
            time.sleep(0.005)
        raise LineFailed("the game did not settle after %s" % what)

    def expect_dialog(self, name):
        # The page's time runs on its own: a dialog the runner's virtual clock brought by this
        # line (the Final Exam's last tick, after its waits) may come a little later here.
        deadline = time.time() + SETTLE_SECONDS
        while True:
            top = self.settle("the line before")["top"]
            if top and top["dialog"] == name:
                break
            if time.time() > deadline:
                raise LineFailed("expected the dialog %s on top, found %s" % (name, top))
            time.sleep(0.02)
        if name != "IDD_PLAYER" and not self.clock_going:
            # The game has seeded: from here on the page's time runs.
            self.tab.eval("window.quorbLetClockGo()")
            self.clock_going = True

    def click(self, words):
        if len(words) != 4 or words[1] not in ("left", "right"):
            raise LineFailed("cannot read the mouse line")
        board = main_window(self.state())
        if not board:
            raise LineFailed("no board window to click")
        x = board["left"] + int(words[2])
        y = board["bottom"] - CLIENT_HEIGHT + int(words[3])
        self.tab.click(x, y, words[1])
        self.settle("the click")

    def play(self, number, words):
        self.number = number
        command = words[0]
        if command == "launch":
            return
        if command == "expect-dialog":
            self.expect_dialog(words[1])
        elif command == "type":
            self.tab.type(" ".join(words[1:]))
            self.settle("the typing")
        elif command == "key":
            if words[1] not in KEY_NAMES:
                raise LineFailed("no such key here: %s" % words[1])
            self.tab.key(KEY_NAMES[words[1]])
            if self.during:
                self.during()
                self.during = None
            self.settle("the key")
        elif command == "mouse":
            self.click(words)
        elif command == "wait":
            time.sleep(int(words[1]) / SPEED / 1000.0)
            self.settle("the wait")
        elif command == "dump-dialog":
            self.settle("the line before")
        else:
            raise LineFailed("the page test cannot play '%s'" % command)


def reward_codes(lines):
    """The three coded strings of the reward dialog's list."""
    time_code = [t for t in lines if re.fullmatch(r"\d{14}", t)]
    ticket = [t for t in lines if re.fullmatch(r"\d+-Quorb", t)]
    check = [t for t in lines if re.fullmatch(r"[A-Z]{16}", t)]
    if len(time_code) != 1 or len(ticket) != 1 or len(check) != 1:
        return None
    return time_code[0], ticket[0], check[0]


def play_whole_game(browser, url, script, runner, claim, check, shots=None):
    """Plays the script in a tab of its own; gives True when every check passed."""
    seeds, lines = script_lines(script)
    if not seeds or len(set(seeds)) != 1 or not lines or lines[0][1][0] != "launch":
        check(False, "the whole-game script names one seeding tick and starts with launch")
        return False
    moments = moments_of(lines)
    pictures = reference_pictures(script, runner, moments)
    launch_tick, launch_date = launch_clock(lines[0][1])
    clock = PAGE_CLOCK % {"speed": SPEED, "seed": seeds[0], "launch": launch_tick,
                          "date": launch_date}
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    started = time.time()
    tab = browser.open_tab(url, context=context, before_load=clock)
    replay = Replay(tab)
    shots_taken = set()
    try:
        tab.wait_for("(%s)" % STATE, 30, "the game to start")
        for index, (number, words) in enumerate(lines):
            following = lines[index + 1][1] if index + 1 < len(lines) else []
            if shots and words[0] == "key" and following == ["expect-dialog", "IDD_REWARD"]:
                replay.during = lambda: ending_shot(tab, shots)
            replay.play(number, words)
            for moment in moments.get(number, []):
                compare_moment(tab, replay.state(), moment, pictures, check)
            if shots:
                take_moment_shot(tab, replay, words, shots, shots_taken)
    except (LineFailed, TimeoutError, RuntimeError) as e:
        line = " ".join(next(w for n, w in lines if n == replay.number)) if replay.number else ""
        check(False, "the whole game in the browser reached script line %d ('%s'): %s"
              % (replay.number, line, e))
        if shots:
            tab.screenshot(os.path.join(shots, "web-whole-game-failure.png"))
        return False
    seconds = time.time() - started
    state = replay.state()
    top = state["top"] if state else None
    ok = check(top is not None and top["dialog"] == "IDD_REWARD",
               "the whole game (%d script lines) plays in the browser to the reward dialog in "
               "%.0f s, its clock %g times as fast" % (len(lines), seconds, SPEED))
    dialog_lines = json.loads(tab.eval("UTF8ToString(Module._quorbWebDialogLines())"))
    codes = reward_codes(dialog_lines)
    if not check(codes is not None, "the reward dialog shows three coded strings: %s" % (codes,)):
        return False
    verdict = subprocess.run([claim] + list(codes), capture_output=True, text=True)
    ok = check(verdict.returncode == 0, "quorb-claim accepts the page's reward codes: %s"
               % (verdict.stdout.strip() or verdict.stderr.strip())) and ok
    # Ctrl+C copies the dialog's lines (none is selected: all of them) to the page's clipboard.
    try:
        origin = tab.eval("location.origin")
        browser.call("Browser.grantPermissions", origin=origin, browserContextId=context,
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    except RuntimeError:
        pass
    tab.eval("window.focus()")
    tab.key("c", modifiers=2)
    copied = tab.wait_for("Module.quorbCopied||null", 10, "the copy")
    ok = check(copied.split("\n")[:len(dialog_lines)] == dialog_lines,
               "Ctrl+C in the reward dialog copies its %d lines" % len(dialog_lines)) and ok
    try:
        pasted = tab.eval("navigator.clipboard.readText()", wait=True)
    except RuntimeError as e:
        pasted = "(not readable: %s)" % str(e)[:80]
    ok = check(pasted == copied, "the page's clipboard holds them: %r" % pasted[:60]) and ok
    return ok


def ending_shot(tab, shots):
    """The ending as it plays, once the last congratulation is closed."""
    time.sleep(2.0 / SPEED)
    tab.screenshot(os.path.join(shots, "web-whole-game-ending.png"))


def take_moment_shot(tab, replay, words, shots, taken):
    """Pictures of the page at a few moments: a ring puzzle, the Final Exam, the reward dialog."""
    state = replay.state()
    top = state["top"] if state else None
    caption = top["caption"] if top else ""
    name = None
    replay.clicks_here = replay.clicks_here + 1 if caption == replay.caption_here else 0
    replay.caption_here = caption
    if words[0] == "mouse" and "Chromo 2" in caption and replay.clicks_here == 3:
        name = "ring"
    elif words[0] == "wait" and "final-exam" not in taken:
        name = "final-exam"
    elif words[0] == "expect-dialog" and words[1] == "IDD_REWARD":
        name = "reward"
    if name and name not in taken:
        taken.add(name)
        tab.screenshot(os.path.join(shots, "web-whole-game-%s.png" % name))


def main():
    build, script, runner, claim = (os.path.abspath(a) for a in sys.argv[1:5])
    shots = sys.argv[5] if len(sys.argv) > 5 else None
    if not find_chromium():
        print("SKIP: no Chromium on this machine")
        return 77
    check = Checks()

    server, url = serve(build)
    browser = Browser(1024, 738)
    try:
        play_whole_game(browser, url, script, runner, claim, check, shots)
    finally:
        browser.close()
        server.shutdown()
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
