"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe: no sockets, no
packages beyond Python's own. Starts the system's headless Chromium with a fresh profile."""
import base64
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self, width=1024, height=738):
        self.profile = tempfile.mkdtemp(prefix="quorb-chromium-")
        # fds 3 and 4 of the browser: what we write, what it answers.
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                 "--window-size=%d,%d" % (width, height), "--autoplay-policy=no-user-gesture-required",
                 "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                 "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")

        # Out of the way of 3 and 4 first, so that the child's dup2 never meets itself.
        high_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 100)
        high_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 100)

        def fds():
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)

        self.stderr_path = os.path.join(self.profile, "stderr.txt")
        with open(self.stderr_path, "w") as stderr:
            self.process = subprocess.Popen([find_chromium()] + flags, preexec_fn=fds,
                                            close_fds=False, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr)
        os.close(high_r)
        os.close(high_w)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.width, self.height = width, height

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, timeout):
        deadline = time.time() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.time()
            if left <= 0:
                raise TimeoutError("no answer from Chromium")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("Chromium went away")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, timeout=30, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message(timeout)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def open_tab(self, url, context=None, before_load=None):
        """A new tab at url; in a browser context of its own (a fresh profile's storage) when
        one is given, with a script that runs in the page before its own when one is given."""
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.call("Target.createTarget", **params)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        tab = Tab(self, target, session)
        tab.call("Page.enable")
        tab.call("Runtime.enable")
        tab.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                 deviceScaleFactor=1, mobile=False)
        if before_load:
            tab.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
        tab.call("Page.navigate", url=url)
        return tab


class Tab:
    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session

    def call(self, method, **params):
        return self.browser.call(method, session=self.session, **params)

    def eval(self, expression, wait=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError("page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def wait_for(self, expression, timeout=20, what=None):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.eval(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.02)
        raise TimeoutError("waited %ds for %s" % (timeout, what or expression))

    def mouse(self, kind, x, y, button="left"):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=1 if kind == "mousePressed" and button == "left" else 0, clickCount=1)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y, "none")
        self.mouse("mousePressed", x, y, button)
        self.mouse("mouseReleased", x, y, button)

    KEYS = {"Enter": (13, "\r"), "Escape": (27, ""), "Tab": (9, ""), "F1": (112, ""),
            "F5": (116, ""), "F10": (121, ""), "Alt": (18, ""), "Backspace": (8, ""),
            "Down": (40, ""), "Up": (38, ""), "Left": (37, ""), "Right": (39, "")}

    def key(self, name, modifiers=0):
        code, text = self.KEYS[name] if name in self.KEYS else (ord(name.upper()), name)
        key = {"Down": "ArrowDown", "Up": "ArrowUp", "Left": "ArrowLeft", "Right": "ArrowRight"}.get(name, name)
        self.call("Input.dispatchKeyEvent", type="rawKeyDown", windowsVirtualKeyCode=code,
                  key=key, modifiers=modifiers)
        if text and not modifiers & 3:
            self.call("Input.dispatchKeyEvent", type="char", text=text, key=key)
        self.call("Input.dispatchKeyEvent", type="keyUp", windowsVirtualKeyCode=code, key=key,
                  modifiers=modifiers)

    def type(self, text):
        for ch in text:
            code = ord(ch.upper()) if ch.isalnum() else 0
            self.call("Input.dispatchKeyEvent", type="keyDown", windowsVirtualKeyCode=code,
                      key=ch, text=ch)
            self.call("Input.dispatchKeyEvent", type="keyUp", windowsVirtualKeyCode=code, key=ch)

    def canvas_rgb(self, rect):
        """The canvas pixels of rect (left, top, right, bottom) as RGB bytes, row by row."""
        left, top, right, bottom = rect
        data = self.eval(
            "(function(){var c=document.getElementById('canvas').getContext('2d');"
            "var d=c.getImageData(%d,%d,%d,%d).data;var s='';"
            "for(var i=0;i<d.length;i+=4)s+=String.fromCharCode(d[i],d[i+1],d[i+2]);"
            "return btoa(s);})()" % (left, top, right - left, bottom - top))
        return base64.b64decode(data)

    def screenshot(self, path):
        shot = self.call("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
