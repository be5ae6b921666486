"""The web page's speed in headless Chromium on this machine: the bytes the page's files take as
sent compressed, page load to the player dialog drawn on localhost and over an emulated
10 Mbit/s link with 40 ms of delay, a click and a touch to the changed canvas, and idle CPU with
the board open. Usage: measure.py BUILD_WEB [LOADS]  (by hand, or from measure.sh)"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from pages import serve, window_named  # noqa: E402

PLAYER_DIALOG = "Quorb - Trials of Tiles - 4.0 by Tilwright"

# In the page before it starts: when the first pixels of the game reach the canvas, and for
# each click, when the canvas changed next and how many animation frames that was.
WATCH = """
(function() {
  var frames = 0, put = CanvasRenderingContext2D.prototype.putImageData;
  (function tick() { ++frames; requestAnimationFrame(tick); })();
  window.quorbBench = {clicks: []};
  CanvasRenderingContext2D.prototype.putImageData = function() {
    var now = performance.now(), b = window.quorbBench;
    if (b.firstPixels === undefined) b.firstPixels = now;
    var c = b.clicks[b.clicks.length - 1];
    if (c && c.shown === undefined) { c.shown = now; c.frames = frames - c.frame; }
    return put.apply(this, arguments);
  };
  window.addEventListener('mousedown', function() {
    window.quorbBench.clicks.push({at: performance.now(), frame: frames});
  }, true);
  // A tap's click reaches the game when the finger lifts.
  window.addEventListener('touchend', function() {
    window.quorbBench.clicks.push({at: performance.now(), frame: frames});
  }, true);
})();
"""

# The page's files as a first visit fetches them (the service worker keeps them all).
PAGE_FILES = ["index.html", "index.js", "index.wasm", "manifest.webmanifest", "sw.js",
              "icon-32.png", "icon-192.png", "icon-512.png"]


def sent_sizes(build):
    """Each file's size as it is, as sent with brotli, and with gzip (the copies beside it)."""
    sizes = {}
    for name in PAGE_FILES:
        path = os.path.join(build, name)
        if not os.path.exists(path):
            continue
        def size(p):
            return os.path.getsize(p) if os.path.exists(p) else os.path.getsize(path)
        sizes[name] = (os.path.getsize(path), size(path + ".br"), size(path + ".gz"))
    return sizes


def timed_loads(browser, url, loads, network=None):
    """Navigation to the player dialog's first pixels, each load a first visit in a browser
    context of its own; with network conditions when given; and the bytes the tab received."""
    starts, received = [], []
    for _ in range(loads):
        context = browser.call("Target.createBrowserContext")["browserContextId"]
        tab = browser.open_tab("about:blank", context=context)
        tab.call("Network.enable")
        tab.call("Network.setCacheDisabled", cacheDisabled=True)
        if network:
            tab.call("Network.emulateNetworkConditions", offline=False, **network)
        tab.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        browser.events.clear()
        tab.call("Page.navigate", url=url)
        tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 60)
        starts.append(tab.eval("window.quorbBench.firstPixels"))
        tab.eval("1")
        received.append(sum(e["params"].get("encodedDataLength", 0) for e in browser.events
                            if e.get("method") == "Network.loadingFinished"
                            and e.get("sessionId") == tab.session))
        tab.call("Page.close")
        browser.call("Target.disposeBrowserContext", browserContextId=context)
        time.sleep(0.3)
    return starts, received


def cpu_ticks(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total


def browser_pids(root):
    """The browser and every process below it."""
    children, found = {}, [root]
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    for pid in found:
        found.extend(children.get(pid, []))
    return found


def task_seconds(tab):
    """How long the page's main thread has run tasks (script, layout, painting) so far."""
    for metric in tab.call("Performance.getMetrics")["metrics"]:
        if metric["name"] == "TaskDuration":
            return metric["value"]
    return 0.0


def renderer_pids(pids):
    found = []
    for pid in pids:
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                if b"--type=renderer" in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


def idle_figures(pids, seconds):
    """Over the time: the CPU of the renderer that worked most in it (the open tab's), and of
    every process of the browser, each in % of a core."""
    hz = os.sysconf("SC_CLK_TCK")
    renderers = renderer_pids(pids)
    before = {pid: cpu_ticks([pid]) for pid in renderers}
    everything, started = cpu_ticks(pids), time.time()
    time.sleep(seconds)
    took = time.time() - started
    busiest = max((cpu_ticks([pid]) - before[pid] for pid in renderers), default=0)
    return busiest / hz / took * 100, (cpu_ticks(pids) - everything) / hz / took * 100


def touch_figures(browser, url):
    """On an emulated phone (390 x 844, 3 device pixels a CSS pixel): a two-finger tap on the
    first puzzle's board (a refused right click: it shakes) to the changed canvas, from the lift
    that makes it a click."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    tab = browser.open_tab("about:blank", context=context)
    tab.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
             mobile=True)
    tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    tab.call("Page.navigate", url=url)
    dialog = tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
    tab.wait_for("Module.quorbTextFocus === true", 30)
    # A touch on the dialog's picture gives the phone's keyboard (the hidden field) the focus.
    s = tab.eval("Module._quorbWebScale()")
    tab.call("Input.dispatchTouchEvent", type="touchStart",
             touchPoints=[{"x": (dialog["left"] + 100) * s / 3, "y": (dialog["top"] + 10) * s / 3}])
    tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    tab.call("Input.insertText", text="Bench")
    tab.key("Enter")
    tab.wait_for("(%s)" % window_named("Go Ahead Make Me Red"), 30)
    tab.key("Enter")
    board = tab.wait_for("(%s)" % window_named("Training: 01 - Go Ahead Make Me Red"), 30)
    time.sleep(1)
    tab.eval(WATCH)
    x, y = (board["left"] + 150) * s / 3, (board["bottom"] - 396 + 150) * s / 3
    for _ in range(20):
        tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 0}])
        tab.call("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": x, "y": y, "id": 0}, {"x": x + 40, "y": y, "id": 1}])
        tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(0.6)
    touches = [c for c in tab.eval("window.quorbBench.clicks") if "shown" in c]
    delays = [c["shown"] - c["at"] for c in touches]
    frames = [c["frames"] for c in touches]
    if delays:
        print("touch (two-finger tap, at 2 device pixels a game pixel) to the changed canvas: "
              "median %.1f ms, worst %.1f; %d of %d within 2 frames"
              % (statistics.median(delays), max(delays), sum(f <= 2 for f in frames), len(frames)))
    tab.call("Page.close")


def main():
    build = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    sizes = sent_sizes(build)
    print("page files as sent: %s" % ", ".join(
        "%s %.0f KiB (br %.1f KiB, gzip %.1f KiB)" % (n, s / 1024, b / 1024, g / 1024)
        for n, (s, b, g) in sizes.items()))
    print("in all: %d bytes as they are, %d bytes (%.0f KiB) with brotli, %d bytes (%.0f KiB) "
          "with gzip" % (sum(s for s, _, _ in sizes.values()), sum(b for _, b, _ in sizes.values()),
                         sum(b for _, b, _ in sizes.values()) / 1024,
                         sum(g for _, _, g in sizes.values()),
                         sum(g for _, _, g in sizes.values()) / 1024))

    server, url = serve(build)
    browser = Browser(1024, 738)
    try:
        # Load to the player dialog drawn, each load a first visit of its own (a reload would
        # meet the first tab's claim on the game, and the service worker's copies).
        starts, received = timed_loads(browser, url, loads)
        print("load to the player dialog drawn, localhost: median %.0f ms, best %.0f, worst %.0f "
              "(%d loads); the tab received %d bytes (with the server's compression)"
              % (statistics.median(starts), min(starts), max(starts), loads,
                 statistics.median(received)))
        link = {"latency": 40, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8}
        starts, _ = timed_loads(browser, url, max(3, loads // 2), link)
        print("load to the player dialog drawn, 10 Mbit/s with 40 ms of delay: median %.0f ms, "
              "best %.0f, worst %.0f (%d loads)" % (statistics.median(starts), min(starts),
                                                   max(starts), len(starts)))

        # What the browser spends with an empty tab, for comparison with the game's idle figure.
        blank = browser.open_tab("about:blank")
        time.sleep(1)
        renderer, everything = idle_figures(browser_pids(browser.process.pid), 10)
        print("idle CPU with an empty tab: %.2f %% of a core in its renderer, %.2f %% in the "
              "browser's every process" % (renderer, everything))
        blank.call("Page.close")

        # The board tab watches nothing until the idle time is measured: the watch's own frame
        # counter would keep the page drawing.
        tab = browser.open_tab(url)
        tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
        tab.type("Bench")
        tab.key("Enter")
        tab.wait_for("(%s)" % window_named("Go Ahead Make Me Red"), 30)
        tab.key("Enter")
        board = tab.wait_for("(%s)" % window_named("Training: 01 - Go Ahead Make Me Red"), 30)
        time.sleep(1)

        # Idle: the board open, nobody playing.
        tab.call("Performance.enable")
        busy, started = task_seconds(tab), time.time()
        renderer, everything = idle_figures(browser_pids(browser.process.pid), 10)
        print("idle with the board open: the page's own thread busy %.2f %% of the time"
              % ((task_seconds(tab) - busy) / (time.time() - started) * 100))
        print("idle CPU with the board open: %.2f %% of a core in its renderer, %.2f %% in the "
              "browser's every process" % (renderer, everything))

        # A right click in the first puzzle shakes the board: the canvas changes at once.
        tab.eval(WATCH)
        x, y = board["left"] + 150, board["bottom"] - 396 + 150
        for _ in range(20):
            tab.click(x, y, "right")
            time.sleep(0.6)
        clicks = [c for c in tab.eval("window.quorbBench.clicks") if "shown" in c]
        delays = [c["shown"] - c["at"] for c in clicks]
        frames = [c["frames"] for c in clicks]
        print("click to the changed canvas: median %.1f ms, worst %.1f; %d of %d within 2 frames"
              % (statistics.median(delays), max(delays), sum(f <= 2 for f in frames), len(frames)))
        tab.call("Page.close")
        touch_figures(browser, url)
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
