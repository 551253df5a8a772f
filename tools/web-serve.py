#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 (never beyond this machine): web-serve.py DIR [PORT] [/PREFIX=DIR ...].

Each /PREFIX=DIR adds a folder under that address (the browser test serves its scripts so).
Paths are resolved inside their folder only; .wasm goes out as application/wasm, as browsers want
for streaming compilation, and nothing is cached, so a rebuilt page is the one loaded."""
import functools
import http.server
import os
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".html": "text/html; charset=utf-8"}
    mounts = {}

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, folder in sorted(self.mounts.items(), key=lambda m: -len(m[0])):
            if prefix and (clean == prefix or clean.startswith(prefix + "/")):
                rest = clean[len(prefix):]
                break
        else:
            folder, rest = self.directory, clean
        full = os.path.realpath(os.path.join(folder, rest.lstrip("/")))
        root = os.path.realpath(folder)
        return full if full == root or full.startswith(root + os.sep) else os.path.join(root, "\0missing")

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(directory, port=0, mounts=None):
    """Starts serving in a thread; returns the server (server.server_port is the port)."""
    handler = functools.partial(PageHandler, directory=directory)
    PageHandler.mounts = dict(mounts or {})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    extra = dict(a.split("=", 1) for a in sys.argv[3:])
    s = serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8080, extra)
    print(f"serving {sys.argv[1]} on http://127.0.0.1:{s.server_port}/", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        s.shutdown()
