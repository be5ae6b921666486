#!/usr/bin/env python3
"""Serves a built web page (build-web/) on 127.0.0.1: each file's .br or .gz copy, where one lies
beside it and the browser accepts that encoding, with Content-Encoding; every answer is checked
again by the browser (no-cache), so a new build is seen at once, and the page's service worker
keeps the copies for offline play. Usage: serve.py FOLDER [PORT]; `make serve-web` runs it.
The page tests and benchmarks import it for their own servers."""
import errno
import functools
import http.server
import os
import sys
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        refused = any(f.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for f in fields[1:])
        if name and not refused:
            out.add(name)
    return out


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = True

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            if path.endswith((".br", ".gz")):
                self.send_error(404, "File not found")
                return None
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        chosen, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(size))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return f


def make_server(folder, port=0, quiet=True):
    """A server of the folder on 127.0.0.1:port (0: any free port), bound but not yet serving;
    OSError when the port is taken."""
    handler = functools.partial(type("Handler", (PageHandler,), {"quiet": quiet}), directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def serve_in_background(folder):
    """Serves the folder on a free port from a thread; gives the server and its address."""
    server = make_server(folder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def main():
    if len(sys.argv) < 2:
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8013
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print("serve.py: no page in %s (run `make web`)" % folder, file=sys.stderr)
        return 1
    try:
        server = make_server(folder, port, quiet=False)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print("Port %d is taken by another program: stop it, or choose another port, "
                  "e.g. make serve-web WEB_PORT=%d" % (port, port + 1), file=sys.stderr)
        else:
            print("Cannot serve on 127.0.0.1:%d: %s" % (port, e.strerror), file=sys.stderr)
        return 1
    print("Quorb is at http://127.0.0.1:%d/  (Ctrl+C stops the server)" % port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
