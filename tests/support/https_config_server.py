#!/usr/bin/env python3
"""A loopback HTTPS server for the remote configuration tests: serves one file at every path.

Usage: https_config_server.py CERT KEY BODY_FILE [--delay S] [--hang] [--lifetime S]
Prints the port it listens on (127.0.0.1 only), then serves until its lifetime is over.
--delay S waits S seconds before answering; --hang accepts and never answers.
"""
import argparse
import http.server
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
    p.add_argument("--lifetime", type=float, default=60)
    a = p.parse_args()
    with open(a.body, "rb") as f:
        body = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if a.hang:
                time.sleep(a.lifetime)
                return
            time.sleep(a.delay)
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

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
