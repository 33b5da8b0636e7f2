#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1, compressing what compresses well for clients that accept
gzip, as a static web host would. Usage: web_serve.py FOLDER PORT (port 0: any free one,
printed on the first line)."""
import functools
import gzip
import http.server
import os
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


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    server = Server(("127.0.0.1", port), handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
