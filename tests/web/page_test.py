"""The game's page in headless Chromium, played as a player would: the player dialog, a name,
Enter, the intro closed, a click that solves the first puzzle (its zoom seen frame by frame and
the board compared pixel for pixel with the headless runner's screenshot of the same moment),
a reload that finds the progress and the board as they were left, and a second tab that refuses
to start. Usage: page_test.py BUILD_WEB QUORB_SCRIPT [SHOT_DIR]"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402
from pages import Checks, serve, read_png, windows, window_named, client_rect, covers, same_pixels  # noqa: E402

PLAYER_DIALOG = "Quorb - Trials of Tiles - 4.0 by Tilwright"
FIRST_INTRO = "Go Ahead Make Me Red"
SECOND_INTRO = "Now Go Ahead and Make Me Red"
FIRST_PUZZLE = "Training: 01 - Go Ahead Make Me Red"
SECOND_PUZZLE = "Training: 02 - Now Go Ahead and Make Me Red"

check = Checks()

# Counts the distinct pictures of a canvas rectangle, one look every animation frame of the page.
FRAME_WATCH = """(function(r){
  var c = document.getElementById('canvas').getContext('2d'), seen = {}, count = 0, going = true;
  function look() {
    if (!going) return;
    var d = c.getImageData(r[0], r[1], r[2] - r[0], r[3] - r[1]).data, h = 0;
    for (var i = 0; i < d.length; i += 4) h = (Math.imul(h, 31) + d[i] + (d[i + 1] << 8) + (d[i + 2] << 16)) | 0;
    if (!seen[h]) { seen[h] = true; ++count; }
    requestAnimationFrame(look);
  }
  look();
  window.quorbWatch = {stop: function() { going = false; return count - 1; }};
})([%d, %d, %d, %d])"""


def reference_shot(runner, work):
    """The headless runner's screenshot of the board once the first puzzle is solved."""
    script = os.path.join(work, "solve.txt")
    with open(script, "w") as f:
        f.write("launch\ntype Tess\nkey Return\nkey Return\nmouse left 150 150\n"
                "screenshot solved.png\n")
    subprocess.run([runner, script], cwd=work, check=True, stdout=subprocess.DEVNULL)
    return read_png(os.path.join(work, "solved.png"))


def board_hash(tab, rect):
    return hashlib.sha1(tab.canvas_rgb(rect)).hexdigest()


def wait_window(tab, caption, timeout=20):
    return tab.wait_for("(%s)" % window_named(caption), timeout, "a window '%s'" % caption)


def start_game(tab, name=None):
    wait_window(tab, PLAYER_DIALOG)
    if name:
        tab.type(name)
    tab.key("Enter")


def main():
    build, runner = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shots = sys.argv[3] if len(sys.argv) > 3 else None
    if not find_chromium():
        print("SKIP: no Chromium on this machine")
        return 77
    work = tempfile.mkdtemp(prefix="quorb-web-")
    reference = reference_shot(runner, work)
    server, url = serve(build)
    browser = Browser(1024, 738)
    try:
        tab = browser.open_tab(url)
        started = time.time()
        wait_window(tab, PLAYER_DIALOG)
        check(True, "the player dialog is drawn %.0f ms after the page was asked for"
              % ((time.time() - started) * 1000))
        check(tab.eval("document.getElementById('note').style.display") == "none",
              "the loading message is gone once the game shows")
        if shots:
            tab.screenshot(os.path.join(shots, "web-player-dialog.png"))

        start_game(tab, "Tess")
        intro = wait_window(tab, FIRST_INTRO)
        check(intro["caption"] == FIRST_INTRO, "the first puzzle's intro opens over the board")
        if shots:
            tab.screenshot(os.path.join(shots, "web-first-intro.png"))
        tab.key("Enter")
        tab.wait_for("!(%s)" % window_named(FIRST_INTRO), 10, "the intro to close")
        main_window = wait_window(tab, FIRST_PUZZLE)
        rect = client_rect(main_window, reference[0], reference[1])
        if shots:
            tab.screenshot(os.path.join(shots, "web-first-puzzle.png"))

        # The click that solves the first puzzle, and the zoom it plays, frame by frame.
        tab.eval(FRAME_WATCH % rect)
        tab.click(rect[0] + 150, rect[1] + 150)
        wait_window(tab, "Congratulations")
        frames = tab.eval("window.quorbWatch.stop()")
        check(frames >= 3, "the zoom shows its frames one by one (%d distinct)" % frames)
        if shots:
            tab.screenshot(os.path.join(shots, "web-congratulations.png"))
        main_window = wait_window(tab, FIRST_PUZZLE)
        masks = covers(windows(tab), main_window["id"])
        compared, differ = same_pixels(tab, rect, reference, masks)
        check((tab.eval("Module.quorbSoundsPlayed") or 0) >= 1,
              "the click and the fanfare play through Web Audio (%s sounds)"
              % tab.eval("Module.quorbSoundsPlayed"))
        check(compared > 20000 and differ == 0,
              "the solved board is the headless runner's, pixel for pixel (%d compared, %d differ)"
              % (compared, differ))

        tab.key("Enter")
        wait_window(tab, SECOND_INTRO)
        tab.key("Enter")
        tab.wait_for("!(%s)" % window_named(SECOND_INTRO), 10, "the second intro to close")
        main_window = wait_window(tab, SECOND_PUZZLE)
        rect = client_rect(main_window, reference[0], reference[1])
        board_before = tab.canvas_rgb(rect)
        menu_before = open_puzzles_menu(tab, main_window)
        if shots:
            tab.screenshot(os.path.join(shots, "web-puzzles-menu.png"))
        tab.key("Escape")
        tab.key("Escape")

        # A reload: the board closes as its close box would close it, and comes back as it was.
        tab.call("Page.reload")
        start_game(tab)
        wait_window(tab, SECOND_INTRO)
        tab.key("Enter")
        tab.wait_for("!(%s)" % window_named(SECOND_INTRO), 10, "the second intro to close")
        main_window = wait_window(tab, SECOND_PUZZLE)
        check(True, "after a reload the player goes on with the second puzzle")
        rect = client_rect(main_window, reference[0], reference[1])
        check(tab.canvas_rgb(rect) == board_before, "after a reload the board is as it was left")
        menu_after = open_puzzles_menu(tab, main_window)
        check(menu_after == menu_before and menu_after is not None,
              "after a reload the Puzzles menu is as it was left")
        tab.key("Escape")
        tab.key("Escape")

        # The browser's own keys are the game's: F1 brings the puzzle's clue, not the browser's help.
        tab.key("F1")
        wait_window(tab, SECOND_INTRO, 10)
        check(True, "F1 opens the puzzle's clue dialog")
        tab.key("Escape")
        tab.wait_for("!(%s)" % window_named(SECOND_INTRO), 10, "the clue to close")

        # F10 hands the menu bar the keyboard, as on the desktop; Down opens the Puzzles menu.
        tab.key("F10")
        tab.key("Down")
        opened = tab.wait_for("(function(){var w=%s;for(var i=0;i<w.length;++i)if(w[i].popup)"
                              "return true;return null;})()" % windows_expression(), 10,
                              "a menu from the keyboard")
        check(bool(opened), "F10 and Down open the Puzzles menu from the keyboard")
        tab.key("Escape")
        tab.key("Escape")
        tab.wait_for("(function(){var w=%s;for(var i=0;i<w.length;++i)if(w[i].popup)"
                     "return null;return true;})()" % windows_expression(), 10, "the menu to close")

        # A button pressed on a cell and released away from the board (outside the window, over
        # its menu bar, over its caption) is no click: nothing drawn, nothing sounded.
        main_window = wait_window(tab, SECOND_PUZZLE)
        rect = client_rect(main_window, reference[0], reference[1])
        board = tab.canvas_rgb(rect)
        sounds = tab.eval("Module.quorbSoundsPlayed") or 0
        cell = (rect[0] + 148, rect[1] + 148)
        aways = [(rect[2] + 60, rect[3] + 40), (rect[0] + 200, rect[1] - 8),
                 (main_window["left"] + 60, main_window["top"] - 10)]
        for button, held in (("left", 1), ("right", 2)):
            for away in aways:
                tab.mouse("mouseMoved", cell[0], cell[1], "none")
                tab.call("Input.dispatchMouseEvent", type="mousePressed", x=cell[0], y=cell[1],
                         button=button, buttons=held, clickCount=1)
                tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=away[0], y=away[1],
                         button=button, buttons=held)
                tab.call("Input.dispatchMouseEvent", type="mouseReleased", x=away[0], y=away[1],
                         button=button, buttons=0, clickCount=1)
        time.sleep(0.5)
        check(tab.canvas_rgb(rect) == board and (tab.eval("Module.quorbSoundsPlayed") or 0) == sounds,
              "releases away from the board are no clicks (the board and the sounds as they were)")
        moved_away = wait_window(tab, SECOND_PUZZLE)
        check((moved_away["left"], moved_away["top"]) == (main_window["left"], main_window["top"]),
              "a press on the board moved over the caption does not drag the window")

        # The board by the keys: the first key shows the cursor's outline on the cell the mouse
        # was last over (the middle of cell 5), Space clicks it as the mouse would.
        tab.key("Up")
        corner = (rect[0] + 99 + 3, rect[1] + 99 + 3)
        shown = tab.wait_for("(function(){var d=document.getElementById('canvas').getContext('2d')"
                             ".getImageData(%d,%d,1,1).data;return d[0]==255&&d[1]==224&&d[2]==0"
                             "||null;})()" % corner, 10, "the keyboard cursor's outline")
        check(bool(shown), "an arrow key shows the keyboard cursor's outline on the board")
        if shots:
            tab.screenshot(os.path.join(shots, "web-keyboard-cursor.png"))
        tab.key(" ")
        played = tab.wait_for("(Module.quorbSoundsPlayed||0)>%d||null" % sounds, 10, "the click's sound")
        check(bool(played), "Space clicks the cursor's cell (its sound plays)")

        # A window is dragged by its caption.
        main_window = wait_window(tab, SECOND_PUZZLE)
        grab = (main_window["left"] + 60, main_window["top"] - 10)
        tab.mouse("mouseMoved", grab[0], grab[1], "none")
        tab.mouse("mousePressed", grab[0], grab[1])
        for step in range(1, 6):
            tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=grab[0] + 8 * step,
                     y=grab[1] + 6 * step, button="left", buttons=1)
        tab.mouse("mouseReleased", grab[0] + 40, grab[1] + 30)
        moved = wait_window(tab, SECOND_PUZZLE)
        check((moved["left"] - main_window["left"], moved["top"] - main_window["top"]) == (40, 30),
              "the board's window follows its caption when dragged (moved by %d, %d)"
              % (moved["left"] - main_window["left"], moved["top"] - main_window["top"]))
        if shots:
            tab.screenshot(os.path.join(shots, "web-dragged.png"))

        # A recording: Ctrl+C starts it, Ctrl+G marks the pointer over the board, Ctrl+C stops it;
        # the page then offers its two files for download.
        rect = client_rect(moved, reference[0], reference[1])
        tab.key("c", modifiers=2)
        tab.mouse("mouseMoved", rect[0] + 250, rect[1] + 250, "none")
        tab.key("g", modifiers=2)
        tab.key("x")
        tab.key("c", modifiers=2)
        links = tab.wait_for(
            "(function(){var a=document.querySelectorAll('#files a'),n=[];"
            "for(var i=0;i<a.length;++i)n.push(a[i].textContent);"
            "return n.length>=2?n.sort().join(','):null;})()", 20, "the recording's downloads")
        check(re.fullmatch(r"Tess_\d{8}_\d{6}\.cap,Tess_\d{8}_\d{6}\.mov", links) is not None,
              "the recording's files are offered: " + links)
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        browser.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        tab.eval("Array.prototype.filter.call(document.querySelectorAll('#files a'),"
                 "function(a){return /\\.cap$/.test(a.textContent);})[0].click()")
        deadline = time.time() + 10
        while time.time() < deadline and not any(n.endswith(".cap") for n in os.listdir(downloads)):
            time.sleep(0.1)
        got = sorted(os.listdir(downloads))
        size = os.path.getsize(os.path.join(downloads, got[0])) if got else 0
        check(len(got) == 1 and got[0].endswith(".cap") and size >= 32,
              "a recording downloads as the game wrote it (%s, %d bytes)" % (got, size))
        if shots:
            tab.screenshot(os.path.join(shots, "web-recording.png"))
        wait_window(tab, SECOND_PUZZLE)

        # A second tab of the game says so and ends.
        second = browser.open_tab(url)
        said = second.wait_for(
            "document.getElementById('note').style.display != 'none' && "
            "document.getElementById('note').textContent.indexOf('another tab') >= 0 && "
            "document.getElementById('note').textContent", 20, "the second tab to refuse")
        check("already open in another tab" in said, "a second tab refuses to start: " + said)
        if shots:
            second.screenshot(os.path.join(shots, "web-second-tab.png"))
        check(bool(tab.eval("(%s)" % window_named(SECOND_PUZZLE))), "the first tab plays on")

        refused_storage(browser, url, shots)
    except Exception as e:  # a hang or a crash of the page is a failure, said plainly
        check(False, "the page test ran to its end: %r" % e)
        try:
            if shots:
                tab.screenshot(os.path.join(shots, "web-failure.png"))
            print("windows: %s" % windows(tab))
            print("files: %s; offered: %s" % (tab.eval("Module.FS.readdir('.').join(',')"),
                                             tab.eval("document.getElementById('files').innerHTML")))
            for event in browser.events:
                if event.get("method") in ("Runtime.consoleAPICalled", "Runtime.exceptionThrown",
                                           "Page.frameNavigated"):
                    print(json.dumps(event.get("params"))[:600])
        except Exception:
            pass
        with open(browser.stderr_path) as f:
            print(f.read()[-2000:])
    finally:
        browser.close()
        server.shutdown()
    return check.summary()


# A browser that refuses the page its storage, as a private window or a full disk may.
NO_STORAGE = """
indexedDB.open = function() { throw new DOMException('storage refused', 'QuotaExceededError'); };
Storage.prototype.setItem = function() { throw new DOMException('storage refused', 'QuotaExceededError'); };
"""


def refused_storage(browser, url, shots_dir=None):
    """Without storage the game plays from memory: every save fails as a full disk would fail
    it, and the game goes on to its end."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab(url, context=context, before_load=NO_STORAGE)
    start_game(tab, "Noa")
    wait_window(tab, FIRST_INTRO)
    tab.key("Enter")
    main_window = wait_window(tab, FIRST_PUZZLE)
    tab.click(main_window["left"] + 150, main_window["bottom"] - 396 + 150)
    wait_window(tab, "Congratulations")
    tab.key("Enter")
    wait_window(tab, SECOND_INTRO)
    tab.key("Enter")
    main_window = wait_window(tab, SECOND_PUZZLE)
    # The close box, at the caption's right end: the game saves, fails to, says so, and ends.
    tab.click(main_window["right"] - 10, main_window["top"] - 11)
    told, deadline, said = 0, time.time() + 30, None
    while time.time() < deadline and not said:
        said = tab.eval("Module.quorbEnded && document.getElementById('note').textContent")
        if not said and tab.eval("(%s)" % window_named("Quorb - Trials of Tiles")):
            told += 1
            if shots_dir:
                tab.screenshot(os.path.join(shots_dir, "web-save-refused.png"))
            tab.key("Enter")
        time.sleep(0.2)
    check(bool(said) and "has ended" in said and told >= 1,
          "without storage the game plays on, says its save failed (%d times), and ends by the "
          "close box: '%s'" % (told, said))
    # The ended game lets the next tab play.
    again = browser.open_tab(url, context=context, before_load=NO_STORAGE)
    again.wait_for("(%s)" % window_named(PLAYER_DIALOG), 20, "a new tab's player dialog")
    check(True, "once the game has ended in its tab, a new tab plays")
    if tab.eval("document.getElementById('canvas').style.display") != "none":
        check(False, "the ended game's canvas is gone")


def open_puzzles_menu(tab, main_window):
    """Opens the Puzzles menu with a click on the menu bar; gives its pixels."""
    tab.click(main_window["left"] + 16, main_window["top"] + 9)
    popup = tab.wait_for("(function(){var w=%s;for(var i=0;i<w.length;++i)if(w[i].popup)"
                         "return w[i];return null;})()" % windows_expression(), 10,
                         "the Puzzles menu")
    time.sleep(0.1)
    return tab.canvas_rgb((popup["left"], popup["top"], popup["right"], popup["bottom"]))


def windows_expression():
    from pages import WINDOWS
    return WINDOWS


if __name__ == "__main__":
    sys.exit(main())
