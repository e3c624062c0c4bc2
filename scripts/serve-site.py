#!/usr/bin/python3
"""Serves the page's folder as a static host should: compressed, with cache headers.

  scripts/serve-site.py [--port 8000] [--bind 127.0.0.1] build/web/site

Text files (HTML, scripts, style, manifest, SVG) and the WebAssembly go out gzip-compressed to
browsers that accept it. index.html, the service worker and the manifest must be asked for again
each time (Cache-Control: no-cache, answered with 304 while unchanged), so a new build reaches the
browser at once; the other files may be kept for an hour. Every answer has an ETag. Only files
inside the folder are served. Also imported by the browser tests (SiteServer).
"""
import argparse
import gzip
import hashlib
import http.server
import pathlib
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".png": "image/png",
}
COMPRESSED = {".html", ".js", ".css", ".svg", ".webmanifest", ".wasm"}
ALWAYS_ASKED = {"index.html", "sw.js", "manifest.webmanifest"}
KEEP_SECONDS = 3600


def handler_for(site):
    site = pathlib.Path(site).resolve()
    prepared = {}  # (path, mtime, gzip) -> (bytes, etag)
    lock = threading.Lock()

    class SiteHandler(http.server.BaseHTTPRequestHandler):
        served = []  # paths asked for, for the tests
        sent = [0]   # bytes of the bodies sent, for the benchmark

        def log_message(self, format, *args):
            pass

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            SiteHandler.served.append(path)
            file = (site / path.lstrip("/")).resolve()
            if file.is_dir():
                if not path.endswith("/"):
                    self.send_response(301)
                    self.send_header("Location", path + "/")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                file = file / "index.html"
            if (site not in file.parents and file != site) or not file.is_file():
                self.send_error(404)
                return
            zipped = (file.suffix in COMPRESSED and
                      "gzip" in self.headers.get("Accept-Encoding", ""))
            key = (file, file.stat().st_mtime_ns, zipped)
            with lock:
                if key not in prepared:
                    data = file.read_bytes()
                    etag = hashlib.sha256(data).hexdigest()[:20]
                    if zipped:
                        data = gzip.compress(data, 9, mtime=0)
                        etag += "-gz"
                    prepared[key] = (data, f'"{etag}"')
                data, etag = prepared[key]
            kept = ("no-cache" if file.name in ALWAYS_ASKED
                    else f"public, max-age={KEEP_SECONDS}")
            unchanged = self.headers.get("If-None-Match") == etag
            self.send_response(304 if unchanged else 200)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", kept)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("X-Content-Type-Options", "nosniff")
            if unchanged:
                self.end_headers()
                return
            self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
            if zipped:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if with_body:
                self.wfile.write(data)
                SiteHandler.sent[0] += len(data)

    return SiteHandler


class SiteServer:
    """The folder served on 127.0.0.1 at a free port in a thread, until stop()."""

    def __init__(self, site, port=0):
        self.handler = handler_for(site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), self.handler)
        self.origin = f"http://127.0.0.1:{self.server.server_port}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def served(self):
        return list(self.handler.served)

    def sent_bytes(self):
        return self.handler.sent[0]

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("site")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler_for(args.site))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
