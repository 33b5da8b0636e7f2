#!/usr/bin/env python3
"""Serves a folder, compressing what compresses well for clients that accept gzip, as a
static web host would. Usage: web_serve.py [--check] FOLDER PORT [HOST]
(port 0: any free one, printed on the first line; host 127.0.0.1 unless given).
With --check it only makes sure that the port can be had, and says why not."""
import errno
import functools
import gzip
import http.server
import os
import socket
import sys

COMPRESSED_TYPES = (".html", ".js", ".wasm")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def send_head(self):
        path = self.translate_path(self.path)
        if (not os.path.isfile(path) or not path.endswith(COMPRESSED_TYPES)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(path, "rb") as source:
            body = gzip.compress(source.read(), 9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return _Body(body)

    def log_message(self, *args):
        pass


class _Body:
    """A finished response body that copyfile can read."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        chunk, self.data = self.data, b""
        return chunk

    def close(self):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away mid-download (a reload, a closed tab) is no fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def why_not(error, host, port):
    """A player's words for a server that cannot start."""
    if isinstance(error, socket.gaierror) or error.errno in (errno.EADDRNOTAVAIL, errno.EINVAL):
        return f"{host} is not an address of this machine (try 127.0.0.1, or 0.0.0.0 for every network)"
    if error.errno == errno.EADDRINUSE:
        return f"port {port} is taken (another server is running there?); choose another with --port N"
    if error.errno == errno.EACCES:
        return f"port {port} needs administrator rights; choose one from 1024 up with --port N"
    return error.strerror or str(error)


def main():
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    folder, port = args[0], int(args[1])
    host = args[2] if len(args) > 2 else "127.0.0.1"
    handler = functools.partial(Handler, directory=folder)
    try:
        server = Server((host, port), handler)
    except OSError as error:
        print(f"Murkhollow cannot be served at {host}:{port}: {why_not(error, host, port)}", file=sys.stderr)
        sys.exit(1)
    if check:
        server.server_close()
        return
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
