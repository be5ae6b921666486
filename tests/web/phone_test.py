"""The page on a phone, in headless Chromium emulating one (390 x 844 CSS pixels, 3 device pixels
each, touch): a new player's name typed through the hidden field as a phone keyboard types it,
Training 01 to 03 played by taps after a right click by long press and one by two-finger tap
(both refused there), the canvas compared with the headless runner's pictures of the same
moments at 2 device pixels a game pixel; the windows inside the view at three sizes and after
turning between them with a dialog open; a desktop view shrunk and grown again; progress that
survives a tab hidden or frozen and then crashed; and the page installable, playing with its
server gone. Usage: phone_test.py BUILD_WEB WHOLE_GAME_SCRIPT QUORB_SCRIPT [SHOT_DIR]"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402
from pages import Checks, serve, read_png, covers, WINDOWS, window_named  # noqa: E402
from whole_game import PAGE_CLOCK, STATE, script_lines, launch_clock, main_window  # noqa: E402

PHONE = (390, 844, 3)
PLAYER_DIALOG = "Quorb - Trials of Tiles - 4.0 by Tilwright"
CLIENT = 396  # the board's client area, as the runner's screenshots have it
# The script's lines up to Training 03 solved and its congratulation shown (line numbers count
# only the lines that say something).
THROUGH_TRAINING_03 = 48
# Where, in the first puzzle, the two refused right clicks go (game pixels of the board).
RIGHT_AT = (150, 150)

check = Checks()


def emulate(tab, width, height, ratio, mobile=True):
    tab.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
             deviceScaleFactor=ratio, mobile=mobile)


def phone_tab(browser, url, before_load=None, context=None):
    """A phone's tab in a browser context of its own (its own storage, its own claim on the
    game), unless one is given."""
    if context is None:
        context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab("about:blank", context=context)
    emulate(tab, *PHONE)
    tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    if before_load:
        tab.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
    tab.call("Page.navigate", url=url)
    return tab


def scale_of(tab):
    return tab.eval("Module._quorbWebScale()")


def css(tab, game_x, game_y):
    """The CSS point at the middle of a game pixel."""
    ratio, s = tab.eval("devicePixelRatio"), scale_of(tab)
    return (game_x + 0.5) * s / ratio, (game_y + 0.5) * s / ratio


def touch(tab, kind, points):
    tab.call("Input.dispatchTouchEvent", type=kind,
             touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])


def tap(tab, game_x, game_y):
    p = css(tab, game_x, game_y)
    touch(tab, "touchStart", [p])
    touch(tab, "touchEnd", [])


def long_press(tab, game_x, game_y, seconds=0.8):
    p = css(tab, game_x, game_y)
    touch(tab, "touchStart", [p])
    time.sleep(0.2)
    ring = tab.eval("getComputedStyle(document.getElementById('ring')).display")
    time.sleep(seconds - 0.2)
    touch(tab, "touchEnd", [])
    return ring


def drag(tab, start, end, steps=5):
    """A finger put down at one game point, moved to another and lifted there."""
    (x0, y0), (x1, y1) = css(tab, *start), css(tab, *end)
    touch(tab, "touchStart", [(x0, y0)])
    for i in range(1, steps + 1):
        touch(tab, "touchMove", [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)])
    touch(tab, "touchEnd", [])


def two_finger_tap(tab, game_x, game_y):
    p = css(tab, game_x, game_y)
    q = (p[0] + 40, p[1])
    touch(tab, "touchStart", [p])
    touch(tab, "touchStart", [p, q])
    touch(tab, "touchEnd", [])


def settle(tab, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        state = tab.eval(STATE)
        if state and state["settled"]:
            return state
        time.sleep(0.01)
    raise TimeoutError("the game did not settle")


def wait_dialog(tab, name, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        state = settle(tab, timeout)
        top = state["top"]
        if top and top["dialog"] == name:
            return state
        time.sleep(0.02)
    raise TimeoutError("no dialog %s" % name)


def scaled_same(tab, rect, reference, masks, s):
    """The canvas (device pixels, s a game pixel) against a picture in game pixels: every device
    pixel of each game pixel's square, outside the masks (game pixels)."""
    width, height, rgb = reference
    left, top = rect[0], rect[1]
    shown = tab.canvas_rgb((left * s, top * s, (left + width) * s, (top + height) * s))
    row = width * s * 3
    compared = differ = 0
    for y in range(height):
        for x in range(width):
            if any(m[0] <= left + x < m[2] and m[1] <= top + y < m[3] for m in masks):
                continue
            want = rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]
            compared += 1
            for dy in range(s):
                at = (y * s + dy) * row + x * s * 3
                if shown[at:at + 3 * s] != want * s:
                    differ += 1
                    break
    return compared, differ


def reference_pictures(lines, runner, moments):
    """The runner's pictures: for each moment (a line number and what to take), the script up
    to that line, then its screenshots."""
    pictures = {}
    for number, shots in moments:
        work = tempfile.mkdtemp(prefix="quorb-phone-")
        text = [" ".join(w) for n, w in lines if n <= number]
        text += ["%s %s" % (command, name) for command, name in shots]
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write("\n".join(text) + "\n")
        subprocess.run([runner, "script.txt"], cwd=work, check=True, stdout=subprocess.DEVNULL)
        for _, name in shots:
            pictures[name] = read_png(os.path.join(work, name))
    return pictures


def board_rect(state):
    board = main_window(state)
    return (board["left"], board["bottom"] - CLIENT, board["left"] + CLIENT, board["bottom"]), board


def compare_board(tab, picture, what):
    state = settle(tab)
    rect, board = board_rect(state)
    s = scale_of(tab)
    compared, differ = scaled_same(tab, rect, picture, covers(state["windows"], board["id"]), s)
    check(s == 2 and compared > 10000 and differ == 0,
          "%s: the board is the headless runner's at %d device pixels a game pixel "
          "(%d compared, %d differ)" % (what, s, compared, differ))


def play_training(browser, url, script, runner, shots):
    """A new player by the phone's keyboard, and Training 01 to 03 by touch."""
    seeds, lines = script_lines(script)
    words = [w for n, w in lines][:THROUGH_TRAINING_03]
    # The refused right clicks go before the tap that solves the first puzzle.
    first_tap = next(i for i, w in enumerate(words) if w[0] == "mouse")
    right = ["mouse", "right", str(RIGHT_AT[0]), str(RIGHT_AT[1])]
    played = list(enumerate(words[:first_tap] + [right, right] + words[first_tap:], 1))
    mouse_lines = [n for n, w in played if w[0] == "mouse"]
    moments = [(next(n for n, w in played if w[0] == "type"), [("screenshot-dialog", "player.png")]),
               (mouse_lines[0], [("screenshot", "long-press.png")]),
               (mouse_lines[1], [("screenshot", "two-finger.png")]),
               (mouse_lines[2], [("screenshot", "training-01.png")]),
               (mouse_lines[2 + 16], [("screenshot", "training-02.png")]),
               (mouse_lines[-1], [("screenshot", "training-03.png")])]
    pictures = reference_pictures(played, runner, moments)

    launch_tick, launch_date = launch_clock(played[0][1])
    clock = PAGE_CLOCK % {"speed": 1.0, "seed": seeds[0], "launch": launch_tick, "date": launch_date}
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = phone_tab(browser, url, before_load=clock, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    state = settle(tab)
    check(scale_of(tab) == 2, "at 390 x 844 and 3 device pixels a CSS pixel the game is drawn at "
          "2 device pixels a game pixel (%d)" % scale_of(tab))
    check(tab.eval("document.getElementById('progress').value") == 1,
          "the loading bar went full as the WebAssembly file arrived")
    check(tab.eval("Module.quorbTextFocus === true"), "the page knows the name box has the focus")
    top = state["top"]
    tap(tab, top["left"] + 100, top["top"] + 10)  # on the dialog's face, away from its buttons
    check(tab.eval("document.activeElement.id") == "typing",
          "a touch while the name box has the focus gives the hidden field the browser's focus")

    clicks = 0
    for number, words in played:
        command = words[0]
        if command == "launch":
            continue
        if command == "expect-dialog":
            state = wait_dialog(tab, words[1])
            if words[1] != "IDD_PLAYER":
                tab.eval("window.quorbLetClockGo()")
        elif command == "type":
            tab.call("Input.insertText", text=" ".join(words[1:]))
            state = settle(tab)
            top = state["top"]
            width, height, rgb = pictures["player.png"]
            compared, differ = scaled_same(tab, (top["left"], top["top"], top["right"], top["bottom"]),
                                           pictures["player.png"], [], scale_of(tab))
            check(compared > 10000 and differ == 0,
                  "the name typed by Input.insertText shows in the player dialog as the "
                  "runner's keys show it (%d compared, %d differ)" % (compared, differ))
        elif command == "key":
            name = {"Return": "Enter", "Escape": "Escape"}[words[1]]
            tab.key(name)
            settle(tab)
            if words[1] == "Return" and number < 6:
                check(tab.eval("document.activeElement.id") != "typing",
                      "the hidden field lets go once the game's focus leaves the name box")
        elif command == "mouse":
            state = settle(tab)
            rect, board = board_rect(state)
            x, y = rect[0] + int(words[2]), rect[1] + int(words[3])
            if words[1] == "right" and clicks == 0:
                ring = long_press(tab, x, y)
                check(ring == "block", "a ring shows round the held finger")
                settle(tab)
                compare_board(tab, pictures["long-press.png"],
                              "a long press in Training 01 is one refused right click")
            elif words[1] == "right":
                two_finger_tap(tab, x, y)
                settle(tab)
                compare_board(tab, pictures["two-finger.png"],
                              "a two-finger tap in Training 01 is one refused right click")
            else:
                tap(tab, x, y)
                settle(tab)
            clicks += 1
            if clicks == 3:
                compare_board(tab, pictures["training-01.png"], "Training 01 solved by a tap")
            elif clicks == 3 + 16:
                compare_board(tab, pictures["training-02.png"], "Training 02 solved by taps")
            elif number == mouse_lines[-1]:
                compare_board(tab, pictures["training-03.png"], "Training 03 solved by taps")
    if shots:
        tab.screenshot(os.path.join(shots, "web-phone-training-03.png"))
    return tab


def new_player(tab, name):
    """A name by the phone's keyboard: a touch gives the hidden field the focus, it types."""
    state = settle(tab)
    top = state["top"]
    tap(tab, top["left"] + 100, top["top"] + 10)
    tab.call("Input.insertText", text=name)
    settle(tab)
    tab.key("Enter")


def to_second_puzzle(tab):
    """From a new player's intro: Training 01 solved by a tap, to the second puzzle's board."""
    wait_dialog(tab, "IDD_PUZZLE")
    tab.key("Escape")
    rect, _ = board_rect(settle(tab))
    tap(tab, rect[0] + 150, rect[1] + 150)
    wait_dialog(tab, "IDD_PUZZLE")  # the congratulation
    tab.key("Escape")
    wait_dialog(tab, "IDD_PUZZLE")  # the second puzzle's intro
    tab.key("Escape")
    return settle(tab)


def outside(tab):
    """The windows not wholly inside the desktop the game sees, frames included."""
    size = tab.eval("[canvas.width, canvas.height]")
    s = scale_of(tab)
    width, height = size[0] // s, size[1] // s
    out = []
    for w in tab.eval(WINDOWS):
        if w["popup"]:
            continue
        cover = (w["left"] - 3, w["top"] - 22, w["right"] + 3, w["bottom"] + 3)
        if cover[0] < 0 or cover[1] < 0 or cover[2] > width or cover[3] > height:
            out.append((w["caption"], cover, (width, height)))
    return out


def turn(tab, width, height, ratio=3, mobile=True):
    emulate(tab, width, height, ratio, mobile)
    deadline = time.time() + 10
    while time.time() < deadline:
        if tab.eval("canvas.width") == round(width * ratio) and tab.eval(STATE)["settled"]:
            break
        time.sleep(0.02)
    time.sleep(0.1)
    settle(tab)


def views(browser, url, shots):
    """The windows stay inside the view at each size, and after turning with a dialog open."""
    tab = phone_tab(browser, url)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    settle(tab)
    # The page gives nothing of a finger to the browser: no menu, selection, zoom or scrolling.
    page = tab.eval("""(function(){var c=document.getElementById('canvas'),b=getComputedStyle(document.body);
      var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true});c.dispatchEvent(e);
      return {menu:e.defaultPrevented,touch:getComputedStyle(c).touchAction,select:b.userSelect,
              callout:b.webkitTouchCallout||'none',zoom:document.querySelector('meta[name=viewport]').content,
              scroll:[document.scrollingElement.scrollHeight<=innerHeight,b.overflow]};})()""")
    check(page["menu"] and page["touch"] == "none" and page["select"] == "none"
          and page["callout"] == "none" and "user-scalable=no" in page["zoom"]
          and page["scroll"] == [True, "hidden"],
          "no context menu, selection, callout, zoom or scrolling on the game: %s" % page)
    # The player dialog follows its caption under a finger.
    top = settle(tab)["top"]
    drag(tab, (top["left"] + 60, top["top"] - 10), (top["left"] + 30, top["top"] - 50))
    moved = settle(tab)["top"]
    check((moved["left"] - top["left"], moved["top"] - top["top"]) == (-30, -40),
          "the player dialog follows its caption under a finger (moved by %d, %d)"
          % (moved["left"] - top["left"], moved["top"] - top["top"]))
    for size in [(390, 844), (360, 640), (640, 360), (390, 844), (640, 360), (360, 640)]:
        turn(tab, *size)
        out = outside(tab)
        check(not out,
              "at %d x %d (turned with the player dialog open) every window is inside the view: %s"
              % (size[0], size[1], out or "yes"))
        if shots and size == (640, 360):
            tab.screenshot(os.path.join(shots, "web-phone-640x360.png"))
    # With the board and its intro dialog open too.
    new_player(tab, "Wanda")
    wait_dialog(tab, "IDD_PUZZLE")
    for size in [(640, 360), (360, 640), (390, 844)]:
        turn(tab, *size)
        out = outside(tab)
        check(not out, "at %d x %d with the board and its intro open every window is inside the "
              "view: %s" % (size[0], size[1], out or "yes"))
    # "Right click" makes the next touch a right click: in Training 01, refused, nothing solved.
    tab.key("Escape")
    rect, _ = board_rect(settle(tab))
    button = tab.eval("(function(){var r=document.getElementById('right-click').getBoundingClientRect();"
                      "return [r.left + r.width / 2, r.top + r.height / 2];})()")
    touch(tab, "touchStart", [button])
    touch(tab, "touchEnd", [])
    armed = tab.wait_for("document.getElementById('right-click').getAttribute('aria-pressed') == 'true'", 5)
    tap(tab, rect[0] + 150, rect[1] + 150)
    state = settle(tab)
    time.sleep(0.5)
    state = settle(tab)
    check(armed and state["top"]["dialog"] == "" and
          tab.eval("document.getElementById('right-click').getAttribute('aria-pressed')") == "false",
          "after \"Right click\" the next tap is a right click, refused in Training 01 (the "
          "toggle lets go after one touch)")
    tap(tab, rect[0] + 150, rect[1] + 150)
    state = wait_dialog(tab, "IDD_PUZZLE")
    check(True, "the tap after it is a left click again, which solves Training 01")
    tab.call("Page.close")


def desktop_views(browser, url):
    """A desktop view shrunk and grown again keeps every window whole, and the game answers."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab("about:blank", context=context)
    emulate(tab, 1280, 900, 1, False)
    tab.call("Page.navigate", url=url)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    settle(tab)
    tab.type("Dora")
    tab.key("Enter")
    wait_dialog(tab, "IDD_PUZZLE")
    tab.key("Escape")
    settle(tab)
    for size in [(700, 500), (1280, 900)]:
        turn(tab, size[0], size[1], 1, False)
        out = outside(tab)
        check(not out, "a desktop view of %d x %d keeps every window whole: %s"
              % (size[0], size[1], out or "yes"))
    state = settle(tab)
    rect, board = board_rect(state)
    tab.click(rect[0] + 150, rect[1] + 150)
    state = wait_dialog(tab, "IDD_PUZZLE")
    check(True, "after the view shrank and grew the game answers a click (Training 01 solved)")
    # At 1.5 device pixels a CSS pixel a desktop shows the game at 2.
    emulate(tab, 1280, 900, 1.5, False)
    time.sleep(0.3)
    settle(tab)
    check(scale_of(tab) == 2, "at 1.5 device pixels a CSS pixel the game is drawn at 2 (%d)"
          % scale_of(tab))
    tab.call("Page.close")


def board_picture(tab):
    state = settle(tab)
    rect, board = board_rect(state)
    s = scale_of(tab)
    return tab.canvas_rgb((rect[0] * s, rect[1] * s, rect[2] * s, rect[3] * s)), board["caption"]


def hidden_then_crashed(browser, url, how):
    """Clicks in Training 02, then the page hidden and crashed, or frozen and closed: a new tab
    finds them."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = phone_tab(browser, url, context=context)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    settle(tab)
    new_player(tab, "Hana")
    rect, _ = board_rect(to_second_puzzle(tab))
    # A finger put down on a tile and lifted off the board, on the desktop, is no click.
    unclicked = board_picture(tab)
    drag(tab, (rect[0] + 49, rect[1] + 49), (rect[2] + 60, rect[1] + 49))
    settle(tab)
    check(board_picture(tab) == unclicked, "a touch lifted off the board is no click")
    for x, y in [(49, 49), (148, 49), (247, 148)]:
        tap(tab, rect[0] + x, rect[1] + y)
        settle(tab)
    before = board_picture(tab)
    if how == "hidden":
        # Another tab brought forward hides this one, as a phone's tab switcher does; then the
        # hidden tab's renderer crashes, as a discarded tab's goes, with no pagehide.
        other = browser.call("Target.createTarget", url="about:blank", browserContextId=context,
                             newWindow=False, background=False)["targetId"]
        browser.call("Target.activateTarget", targetId=other)
        tab.wait_for("document.visibilityState == 'hidden'", 10)
        try:
            tab.call("Page.crash")
        except (TimeoutError, RuntimeError):
            pass  # a crashed page answers nothing
        browser.call("Target.closeTarget", targetId=other)
    else:
        # Frozen, then closed: a frozen page runs no pagehide.
        tab.call("Page.setWebLifecycleState", state="frozen")
        browser.call("Target.closeTarget", targetId=tab.target)
    time.sleep(0.5)
    again = phone_tab(browser, url, context=context)
    again.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    settle(again)
    again.key("Enter")
    wait_dialog(again, "IDD_PUZZLE")
    again.key("Escape")
    settle(again)
    deadline = time.time() + 20
    while time.time() < deadline and board_picture(again)[1] != before[1]:
        time.sleep(0.1)
    after = board_picture(again)
    what = "hidden and then crashed" if how == "hidden" else "frozen and then closed"
    check("02" in before[1] and after == before, "a page %s: the new tab finds every click "
          "made before (%s, its board as it was)" % (what, after[1]))
    again.call("Page.close")


def offline(browser, url_server, shots):
    """Installable; with the server gone and the cache disabled, a reload plays and keeps
    progress."""
    server, url = url_server
    # The browser's own profile: a context made for a test counts as incognito, where nothing
    # installs.
    tab = browser.open_tab("about:blank")
    emulate(tab, *PHONE)
    tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    tab.call("Page.navigate", url=url)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    tab.eval("navigator.serviceWorker.ready.then(function(){return true;})", wait=True)
    kept = tab.eval("caches.keys().then(function(k){return k.length ? caches.open(k[0]).then("
                    "function(c){return c.keys();}).then(function(r){return r.length;}) : 0;})",
                    wait=True)
    check(kept >= 8, "the service worker keeps the page's files at the first visit (%d)" % kept)
    errors = tab.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(errors == [], "the page is installable: %s" % (errors or "no errors"))
    settle(tab)
    new_player(tab, "Olga")
    to_second_puzzle(tab)
    server.shutdown()
    server.server_close()
    tab.call("Network.enable")
    tab.call("Network.setCacheDisabled", cacheDisabled=True)
    tab.call("Page.reload")
    time.sleep(0.5)
    tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    settle(tab)
    tab.key("Enter")
    wait_dialog(tab, "IDD_PUZZLE")
    tab.key("Escape")
    caption = main_window(settle(tab))["caption"]
    check("02" in caption, "with the server gone and the cache disabled a reload plays, and the "
          "player goes on with the second puzzle: %s" % caption)
    if shots:
        tab.screenshot(os.path.join(shots, "web-phone-offline.png"))


def main():
    build, script, runner = (os.path.abspath(a) for a in sys.argv[1:4])
    shots = sys.argv[4] if len(sys.argv) > 4 else None
    if not find_chromium():
        print("SKIP: no Chromium on this machine")
        return 77
    server, url = serve(build)
    browser = Browser(*PHONE[:2])
    try:
        steps = [lambda: play_training(browser, url, script, runner, shots),
                 lambda: views(browser, url, shots),
                 lambda: desktop_views(browser, url),
                 lambda: hidden_then_crashed(browser, url, "hidden"),
                 lambda: hidden_then_crashed(browser, url, "frozen")]
        for step in steps:
            try:
                step()
            except (TimeoutError, RuntimeError, StopIteration) as e:
                check(False, "the phone test ran its step to the end: %r" % (e,))
        # The offline step stops its own server.
        try:
            offline(browser, serve(build), shots)
        except (TimeoutError, RuntimeError) as e:
            check(False, "the offline step ran to its end: %r" % (e,))
    finally:
        browser.close()
        server.shutdown()
    return check.summary()


if __name__ == "__main__":
    sys.exit(main())
