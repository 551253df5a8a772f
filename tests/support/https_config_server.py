#!/usr/bin/env python3
"""A loopback HTTPS server for the tests: serves one file at every path to GET, and collects POSTs.

Usage: https_config_server.py CERT KEY BODY_FILE [--delay S] [--hang] [--status N] [--record FILE]
                              [--lifetime S]
Prints the port it listens on (127.0.0.1 only), then serves until its lifetime is over.
--delay S waits S seconds before answering; --hang accepts and never answers; --status N answers
with status N instead of 200. --record FILE appends one JSON line per request as it arrives:
{"method", "path", "headers" (name -> value, names in lower case), "body"}.
"""
import argparse
import http.server
import json
import ssl
import sys
import threading
import time


def main():
    p = argparse.ArgumentParser()
    p.add_argument("cert")
    p.add_argument("key")
    p.add_argument("body")
    p.add_argument("--delay", type=float, default=0)
    p.add_argument("--hang", action="store_true")
    p.add_argument("--status", type=int, default=200)
    p.add_argument("--record")
    p.add_argument("--lifetime", type=float, default=60)
    a = p.parse_args()
    with open(a.body, "rb") as f:
        body = f.read()
    record_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def record(self, sent):
            if not a.record:
                return
            line = {
                "method": self.command,
                "path": self.path,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": sent.decode("utf-8", "replace"),
            }
            with record_lock, open(a.record, "a") as f:
                f.write(json.dumps(line) + "\n")

        def answer(self, payload, kind):
            if a.hang:
                time.sleep(a.lifetime)
                return
            time.sleep(a.delay)
            self.send_response(a.status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            self.wfile.write(payload)

        def do_GET(self):
            self.record(b"")
            self.answer(body, "application/json")

        def do_POST(self):
            length = min(int(self.headers.get("Content-Length", "0")), 1 << 20)
            sent = self.rfile.read(length)
            self.record(sent)
            self.answer(b"ok", "text/plain")

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert, a.key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Timer(a.lifetime, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
