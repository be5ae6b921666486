"""The movie player in the page, in headless Chromium: a demonstration picked through the page's
file picker plays unattended to its end (the pointer gliding, the commentary page, the board
turning red after its "l") and ends on the same screen as the headless player; a movie recorded
in the page is opened from the page's storage and answers the viewer's keys; bad movies, bad
picks and a bad address get the player's clear word. The player never writes the players'
storage. Usage: movie_test.py BUILD_WEB QUORB_SCRIPT QUORB_MOVIE [SHOT_DIR]"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402
from pages import Checks, serve, read_png, window_named  # noqa: E402

PLAYER_DIALOG = "Quorb - Trials of Tiles - 4.0 by Tilwright"
FIRST_INTRO = "Go Ahead Make Me Red"
FIRST_PUZZLE = "Training: 01 - Go Ahead Make Me Red"
DEMO = "Tess_20260601_083000"
HERE = os.path.dirname(os.path.abspath(__file__))

# The movie player's layout around the board (movie/movie_view.h).
PANEL_WIDTH = 300
STRIP_HEIGHT = 40
BAR_HEIGHT = 24
NEXT_MARGIN = 8
NEXT_WIDTH = 75
NEXT_HEIGHT = 23

PROGRESS = "JSON.parse(UTF8ToString(Module._quorbWebMovieProgress()))"

check = Checks()


def movie_window_expression():
    """A page expression: the shown movie window, or null."""
    return ("(function(){if(!Module.calledRun||Module.quorbEnded)return null;var w=%s;"
            "for(var i=w.length-1;i>=0;--i)if(w[i].caption.indexOf('Quorb movie: ')==0)return w[i];"
            "return null;})()" % "JSON.parse(UTF8ToString(Module._quorbWebWindows()))")


def wait_movie_window(tab, timeout=20):
    return tab.wait_for(movie_window_expression(), timeout, "the movie window")


def ended_note(tab, timeout=30):
    return tab.wait_for("Module.quorbEnded && document.getElementById('note').style.display != "
                        "'none' && document.getElementById('note').textContent", timeout,
                        "the page to say the movie ended")


def progress(tab):
    return tab.eval(PROGRESS)


# Every animation frame of the page, the board's picture (as a hash) beside the player's
# progress; an entry whenever one of them changes.
PLAY_WATCH = """(function(board){
  var c = document.getElementById('canvas').getContext('2d'), log = [], last = '';
  function hash(r) {
    var d = c.getImageData(r[0], r[1], r[2] - r[0], r[3] - r[1]).data, h = 0;
    for (var i = 0; i < d.length; i += 4) h = (Math.imul(h, 31) + d[i] + (d[i + 1] << 8) + (d[i + 2] << 16)) | 0;
    return h;
  }
  function look() {
    if (Module.quorbEnded) return;
    var p = %s, entry = {board: hash(board), played: p.played,
                         page: p.page, clicks: p.clicks, finished: p.finished};
    var key = JSON.stringify(entry);
    if (key != last) { log.push(entry); last = key; }
    requestAnimationFrame(look);
  }
  look();
  window.quorbPlayLog = log;
})(%s)"""

# The players' storage as IndexedDB holds it: each file's time and a digest of its bytes.
STORAGE = """new Promise(function(resolve) {
  var open = indexedDB.open('/quorb');
  open.onerror = function() { resolve(null); };
  open.onsuccess = function() {
    var db = open.result, out = {};
    if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(out); return; }
    var cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = function(e) {
      var c = e.target.result;
      if (!c) { db.close(); resolve(out); return; }
      var v = c.value, sum = 0, bytes = v.contents || [];
      for (var i = 0; i < bytes.length; ++i) sum = (Math.imul(sum, 31) + bytes[i]) | 0;
      out[c.key] = [v.timestamp && v.timestamp.getTime ? v.timestamp.getTime() : String(v.timestamp),
                    bytes.length, sum];
      c.continue();
    };
  };
})"""


def storage(tab):
    return json.dumps(tab.eval(STORAGE, wait=True), sort_keys=True)


def make_movies(runner, movie_tool, work):
    """The demonstration, recorded through the runner as an author records it, the headless
    player's last screen of it, and damaged copies."""
    subprocess.run([runner, os.path.join(HERE, "..", "movie", "demo.qs")], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([movie_tool, "shot", DEMO + ".mov", "final.png"], cwd=work, check=True)
    # The exported frame that stands longest is the commentary page's.
    subprocess.run([movie_tool, "export", DEMO, "demo.png"], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    delays = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                             "frame=pkt_duration_time", "-of", "csv=p=0", "demo.png"], cwd=work,
                            check=True, capture_output=True, text=True).stdout.split()
    longest = max(range(len(delays)), key=lambda i: float(delays[i]))
    subprocess.run(["ffmpeg", "-v", "error", "-i", "demo.png", "-vf", "select=eq(n\\,%d)" % longest,
                    "-fps_mode", "passthrough", "-frames:v", "1", "page.png"], cwd=work, check=True)
    with open(os.path.join(work, DEMO + ".mov"), "rb") as f:
        header = f.read()
    with open(os.path.join(work, DEMO + ".cap"), "rb") as f:
        events = f.read()
    for name, data in (("short.mov", header[:300]), ("cut.mov", header), ("cut.cap", events[:40]),
                       ("Other.cap", events), ("notes.txt", b"not a movie\n")):
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    return read_png(os.path.join(work, "page.png")), read_png(os.path.join(work, "final.png"))


def open_box(tab):
    """Opens the "Watch a movie" box with a click, as a viewer would."""
    r = tab.eval("(function(){var r=document.getElementById('movies-toggle')"
                 ".getBoundingClientRect();return [r.left,r.top,r.right,r.bottom];})()")
    tab.click((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)
    tab.wait_for("document.getElementById('movies').classList.contains('open')", 5, "the box")


def pick(tab, paths):
    """Chooses files in the box's file picker, as the viewer's file dialog would."""
    root = tab.call("DOM.getDocument")["root"]["nodeId"]
    node = tab.call("DOM.querySelector", nodeId=root, selector="#movies-file")["nodeId"]
    tab.call("DOM.setFileInputFiles", nodeId=node, files=paths)


def press(tab, name):
    """A named key the viewer presses: Left, Right, Home."""
    code = {"Left": 37, "Right": 39, "Home": 36}[name]
    key = {"Left": "ArrowLeft", "Right": "ArrowRight"}.get(name, name)
    for kind in ("rawKeyDown", "keyUp"):
        tab.call("Input.dispatchKeyEvent", type=kind, windowsVirtualKeyCode=code, key=key)


def client_rects(window):
    left, top, right, bottom = window["left"], window["top"], window["right"], window["bottom"]
    board = (left, top, right - PANEL_WIDTH, bottom - STRIP_HEIGHT - BAR_HEIGHT)
    return (left, top, right, bottom), board


def same_as_reference(tab, rect, reference):
    width, height, rgb = reference
    if (rect[2] - rect[0], rect[3] - rect[1]) != (width, height):
        return None
    shown = tab.canvas_rgb(rect)
    return sum(1 for i in range(0, len(rgb), 3) if shown[i:i + 3] != rgb[i:i + 3])


def picked_movie_plays_to_its_end(browser, url, work, page, final, shots):
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab(url, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "the player dialog")
    open_box(tab)
    said = tab.eval("document.getElementById('movies-list').textContent")
    check(said == "No recorded movies yet.", "a new browser's box lists no movies: '%s'" % said)
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-box.png"))
    tab.eval("document.getElementById('movies-auto').click()")
    pick(tab, [os.path.join(work, DEMO + ".mov"), os.path.join(work, DEMO + ".cap")])

    window = wait_movie_window(tab)
    check(window["caption"].startswith("Quorb movie: " + DEMO),
          "the picked movie opens in the player's window: '%s'" % window["caption"])
    check(tab.eval("location.search") == "?movie=%s&picked=1&auto=1" % DEMO,
          "the page is the player's: %s" % tab.eval("location.search"))
    check(tab.eval("FS.cwd()") == "/picked" and
          sorted(tab.eval("FS.readdir('/picked')")) == [".", "..", DEMO + ".cap", DEMO + ".mov"],
          "the picked pair lies in a scratch folder of its own: %s" % tab.eval("FS.readdir('/picked')"))
    before = storage(tab)
    client, board = client_rects(window)
    tab.eval(PLAY_WATCH % (PROGRESS, list(board)))

    # A commentary page: seen on the screen while it is shown.
    tab.wait_for("(%s).page" % PROGRESS, 20, "the commentary page")
    differ = same_as_reference(tab, client, page)
    check(differ == 0, "the commentary page shows as the exported movie shows it, pixel for pixel "
          "(%s differ)" % differ)
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-page.png"))
    # The end: the player's last screen stands for a moment before the window closes.
    tab.wait_for("(function(){var p=%s;return p.finished&&!p.keyCap;})()" % PROGRESS, 40,
                 "the movie's end")
    differ = same_as_reference(tab, client, final)
    check(differ == 0, "the last screen is the headless player's, pixel for pixel (%s differ)" % differ)
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-end.png"))
    log = tab.eval("window.quorbPlayLog")
    p = progress(tab)
    check(p["played"] == p["records"] == 4 and p["clicks"] == 1,
          "every record played, one of them a click: %s" % p)

    glide = {e["board"] for e in log if e["clicks"] == 0 and not e["page"] and e["played"] >= 3}
    check(len(glide) >= 4, "the pointer glides to its second mark over the board (%d pictures)"
          % len(glide))
    before_click = [e["board"] for e in log if e["clicks"] == 0][-1]
    after_click = [e["board"] for e in log if e["clicks"] == 1]
    check(bool(after_click) and after_click[-1] != before_click,
          "the board changes after the 'l' (%d pictures since)" % len(set(after_click)))

    note = ended_note(tab, 20)
    check(note == "The movie has ended.", "unattended, the movie ends by itself: '%s'" % note)
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-ended.png"))
    check(tab.eval("document.getElementById('movies').classList.contains('open') && "
                   "document.getElementById('movies-back').textContent") == "Back to the game",
          "the page then offers the way back to the game")
    check(storage(tab) == before, "the player left the players' storage as it was")


def stored_movie_answers_the_keys(browser, url, shots):
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab(url, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "the player dialog")
    tab.type("Lena")
    tab.key("Enter")
    tab.wait_for("(%s)" % window_named(FIRST_INTRO), 20, "the intro")
    tab.key("Enter")
    board = tab.wait_for("(%s)" % window_named(FIRST_PUZZLE), 20, "the board")
    # A recording made in the page: a mark over a tile, a typed "l" there, and a page of words.
    left, top = board["left"], board["bottom"] - 396
    tab.key("c", modifiers=2)
    tab.mouse("mouseMoved", left + 150, top + 150, "none")
    tab.key("g", modifiers=2)
    tab.key("l")
    tab.key("c", modifiers=2)
    tab.wait_for("document.querySelectorAll('#files a').length >= 2", 20, "the recording")
    open_box(tab)
    names = tab.wait_for("(function(){var a=document.querySelectorAll('#movies-list a'),n=[];"
                         "for(var i=0;i<a.length;++i)n.push(a[i].textContent);"
                         "return n.length?n:null;})()", 10, "the recording in the box")
    check(len(names) == 1 and re.fullmatch(r"Lena_\d{8}_\d{6}", names[0]) is not None,
          "the box lists the movie just recorded: %s" % names)
    r = tab.eval("(function(){var r=document.querySelector('#movies-list a')"
                 ".getBoundingClientRect();return [r.left,r.top,r.right,r.bottom];})()")
    tab.click((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)

    window = wait_movie_window(tab)
    check(window["caption"].startswith("Quorb movie: " + names[0]),
          "the stored movie opens in the player: '%s'" % window["caption"])
    before = storage(tab)
    tab.wait_for("(%s).finished" % PROGRESS, 20, "the movie's end")
    p = progress(tab)
    check(p["played"] == p["records"] == 2 and p["clicks"] == 1,
          "the recorded mark and click play: %s" % p)
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-stored.png"))
    # Left steps back one record and pauses, Right forward again, Home restarts, Esc closes.
    steps = []
    for key, want in (("Left", (1, 0, True)), ("Right", (2, 1, True)), ("Home", (0, 0, False))):
        press(tab, key)
        got = tab.wait_for("(function(){var p=%s;return p.played==%d&&p.clicks==%d&&p.paused==%s"
                           "&&p;})()" % (PROGRESS, want[0], want[1], json.dumps(want[2])), 10,
                           "the movie after %s" % key)
        steps.append("%s: %d played" % (key, got["played"]))
    check(len(steps) == 3, "the viewer's keys step and restart the movie (%s)" % ", ".join(steps))
    tab.key("Escape")
    note = ended_note(tab, 10)
    check(note == "The movie has ended.", "Esc closes the player: '%s'" % note)
    check(storage(tab) == before, "watching left the players' storage as it was")

    # Back in the game, the player's progress is as the game saved it when the movie was asked for.
    tab.eval("document.getElementById('movies-back').click()")
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "the game again")
    tab.key("Enter")
    tab.wait_for("(%s)" % window_named(FIRST_INTRO), 20, "Lena's intro")
    check(True, "back in the game, Lena's board comes back")


def a_page_waits_for_next(browser, url, work, shots):
    """Watched (not unattended), a commentary page stays until the viewer clicks Next; Space
    pauses and resumes."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab(url, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "the player dialog")
    pick(tab, [os.path.join(work, DEMO + ".mov"), os.path.join(work, DEMO + ".cap")])
    window = wait_movie_window(tab)
    check("auto" not in tab.eval("location.search"), "a picked movie is watched unless asked")
    held = tab.wait_for("(function(){var p=%s;return p.page&&p;})()" % PROGRESS, 20, "the page")
    # Next sits at the panel's bottom right, above the progress bar.
    x = window["right"] - NEXT_MARGIN - NEXT_WIDTH // 2
    y = window["bottom"] - BAR_HEIGHT - NEXT_MARGIN - NEXT_HEIGHT // 2
    tab.click(x, y)
    went = tab.wait_for("(function(){var p=%s;return !p.page&&p;})()" % PROGRESS, 10,
                        "the page to go after Next")
    check(held["played"] == 2 and went["played"] == 2,
          "the page waits for Next, and Next takes it away (%s, then %s)" % (held, went))
    tab.key(" ")
    paused = tab.wait_for("(%s).paused" % PROGRESS, 10, "Space to pause")
    tab.key(" ")
    tab.wait_for("!(%s).paused" % PROGRESS, 10, "Space to resume")
    check(bool(paused), "Space pauses the movie and resumes it")
    tab.wait_for("(%s).finished" % PROGRESS, 20, "the movie's end")
    tab.key("Escape")
    check(ended_note(tab, 10) == "The movie has ended.", "Esc closes the watched movie")


def bad_movies_are_refused(browser, url, work, shots):
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab(url, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "the player dialog")
    # Picks that are not one movie stay in the box, which says what is wrong.
    for files, said in (
            (["Other.cap"], "A movie starts with its .mov file"),
            ([DEMO + ".mov", "Other.cap"], "are not the same movie"),
            ([DEMO + ".mov", "cut.mov"], "Pick one movie at a time"),
            (["notes.txt"], "notes.txt is not a movie file")):
        if not tab.eval("document.getElementById('movies').classList.contains('open')"):
            open_box(tab)
        pick(tab, [os.path.join(work, f) for f in files])
        shown = tab.wait_for("document.getElementById('movies-problem').textContent", 5,
                             "the box's word on %s" % files)
        check(said in shown and tab.eval("location.search") == "",
              "picking %s: the box says '%s'" % (" + ".join(files), shown))
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-bad-pick.png"))

    # A header that is not a profile: the player refuses to start, in its own message box.
    tab.eval("document.getElementById('movies-auto').click()")
    pick(tab, [os.path.join(work, "short.mov")])
    box = tab.wait_for("(%s)" % window_named("Quorb movie"), 20, "the player's message")
    check(bool(box), "a bad header is refused with the player's message box")
    if shots:
        tab.screenshot(os.path.join(shots, "web-movie-bad-header.png"))
    tab.key("Enter")
    note = ended_note(tab)
    check(note == "This movie could not be played.", "then the page says so: '%s'" % note)

    # A damaged event file: the movie plays up to the bad record, then ends as any movie ends.
    tab.eval("document.getElementById('movies-auto').checked = true")
    pick(tab, [os.path.join(work, "cut.mov"), os.path.join(work, "cut.cap")])
    wait_movie_window(tab)
    tab.wait_for("(%s).finished" % PROGRESS, 20, "the damaged movie's end")
    p = progress(tab)
    check(p["played"] == p["records"] == 1, "a damaged movie plays up to its bad record: %s" % p)
    note = ended_note(tab)
    check(note == "The movie has ended.", "and ends without a crash: '%s'" % note)

    # An address that names a path, or nothing: refused, nothing opened.
    for query in ("?movie=..%2Fquorb%2FTess", "?movie=", "?movie=" + "x" * 300):
        tab.call("Page.navigate", url=url + query)
        tab.wait_for("(%s)" % window_named("Quorb movie"), 20, "the refusal of %s" % query)
        tab.key("Enter")
        note = ended_note(tab)
        check(note == "This movie could not be played.",
              "the address %s is refused: '%s'" % (query[:30], note))


def main():
    build, runner, movie_tool = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    if not find_chromium():
        print("SKIP: no Chromium on this machine")
        return 77
    work = tempfile.mkdtemp(prefix="quorb-web-movie-")
    page, final = make_movies(runner, movie_tool, work)
    server, url = serve(build)
    browser = Browser(1024, 738)
    try:
        for part in (lambda: picked_movie_plays_to_its_end(browser, url, work, page, final, shots),
                     lambda: stored_movie_answers_the_keys(browser, url, shots),
                     lambda: a_page_waits_for_next(browser, url, work, shots),
                     lambda: bad_movies_are_refused(browser, url, work, shots)):
            try:
                part()
            except Exception as e:  # a hang or a crash of the page is a failure, said plainly
                check(False, "the movie test ran to its end: %r" % e)
                for event in browser.events[-40:]:
                    if event.get("method") in ("Runtime.consoleAPICalled", "Runtime.exceptionThrown"):
                        print(json.dumps(event.get("params"))[:600])
    finally:
        browser.close()
        server.shutdown()
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
