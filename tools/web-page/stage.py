#!/usr/bin/env python3
"""Puts the built page into its folder (build-web/): index.html with the WebAssembly file's size
for its progress bar, index.js, index.wasm, the manifest, the icons, and the service worker with
this build's version and file list; beside each a .gz and a .br copy, for servers that send them.
Only what changed is written (and compressed) again. Usage: stage.py OBJ_PAGE REPO WEB_BUILD"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)
    return True


def compress(path, changed, brotli):
    """The .gz and .br copies of path, made again when it changed or one is missing."""
    if changed or not os.path.exists(path + ".gz"):
        with open(path, "rb") as f:
            data = f.read()
        write_if_changed(path + ".gz", gzip.compress(data, 9, mtime=0))
    if brotli and (changed or not os.path.exists(path + ".br")):
        subprocess.run([brotli, "-q", "11", "-w", "24", "-f", "-o", path + ".br", path], check=True)


def main():
    obj, repo, out = sys.argv[1:4]
    web = os.path.join(repo, "platform", "web")
    icons = os.path.join(repo, "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    read = lambda p: open(p, "rb").read()
    wasm = read(os.path.join(obj, "index.wasm"))
    files = {
        "index.html": read(os.path.join(obj, "index.html")).replace(
            b"@QUORB_WASM_BYTES@", str(len(wasm)).encode()),
        "index.js": read(os.path.join(obj, "index.js")),
        "index.wasm": wasm,
        "manifest.webmanifest": read(os.path.join(web, "manifest.webmanifest")),
        "icon-32.png": read(os.path.join(icons, "quorb-32.png")),
        "icon-192.png": read(os.path.join(icons, "quorb-192.png")),
        "icon-512.png": read(os.path.join(icons, "quorb-512.png")),
    }
    version = hashlib.sha256(b"".join(hashlib.sha256(files[n]).digest() for n in sorted(files)))
    kept = ["./"] + sorted(files)
    files["sw.js"] = (read(os.path.join(web, "sw.js"))
                      .replace(b"@QUORB_VERSION@", version.hexdigest()[:16].encode())
                      .replace(b"@QUORB_FILES@", json.dumps(kept).encode()))

    brotli = shutil.which("brotli")
    if not brotli:
        print("stage.py: no brotli here (tools/install-deps.sh web installs it): "
              "only .gz copies", file=sys.stderr)
    for name, data in files.items():
        path = os.path.join(out, name)
        compress(path, write_if_changed(path, data), brotli)
    # Nothing of an older build stays to be served.
    wanted = set(files) | {n + ".gz" for n in files} | {n + ".br" for n in files}
    for name in os.listdir(out):
        if name not in wanted and os.path.isfile(os.path.join(out, name)):
            os.remove(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
