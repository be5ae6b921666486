"""The web page's speed in headless Chromium on this machine: page load to the player dialog
drawn, the compressed size of what the page loads, a click to the changed canvas, and idle CPU
with the board open. Usage: measure.py BUILD_WEB [LOADS]  (by hand, or from measure.sh)"""
import gzip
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
})();
"""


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


def main():
    build = os.path.abspath(sys.argv[1])
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    files = ["index.html", "index.js", "index.wasm"]
    sizes = {}
    for name in files:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        sizes[name] = (len(data), len(gzip.compress(data, 9)))
    total = sum(z for _, z in sizes.values())
    print("page size: %s; %.0f KiB gzip in all" % (
        ", ".join("%s %.0f KiB (%.0f KiB gzip)" % (n, s / 1024, z / 1024) for n, (s, z) in sizes.items()),
        total / 1024))

    server, url = serve(build)
    browser = Browser(1024, 738)
    try:
        # Load to the player dialog drawn, each load in a tab of its own (a reload would meet the
        # first tab's claim on the game).
        starts = []
        for _ in range(loads):
            tab = browser.open_tab("about:blank")
            tab.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
            tab.call("Page.navigate", url=url)
            tab.wait_for("(%s)" % window_named(PLAYER_DIALOG), 30)
            starts.append(tab.eval("window.quorbBench.firstPixels"))
            tab.call("Page.close")
            time.sleep(0.3)
        print("load to the player dialog drawn: median %.0f ms, best %.0f, worst %.0f (%d loads)"
              % (statistics.median(starts), min(starts), max(starts), loads))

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
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
