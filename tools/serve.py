#!/usr/bin/env python3
"""A loopback HTTP server that stands in for the map maker's web server in tests and in the demo.

    python3 tools/serve.py --root DIR [--port N] [--log FILE]

Serves the files under DIR on 127.0.0.1 only (GET and HEAD). With --port 0 (the default) the system picks
a free port. Once listening it prints "PORT <n>" on stdout. Each request is logged at once as one line
"METHOD /path?query STATUS" to FILE (appended), or to stdout without --log, so that tests can see which
addresses a player fetched. Responses carry Last-Modified and ETag and honour If-None-Match and
If-Modified-Since; .swf files are sent with "Cache-Control: max-age=3600", so a client that caches them
keeps a stale copy until its cache entry is purged. Standard library only.
"""

import argparse
import email.utils
import http.server
import mimetypes
import os
import posixpath
import sys
import threading
import urllib.parse

CONTENT_TYPES = {
    ".swf": "application/x-shockwave-flash",
    ".html": "text/html; charset=utf-8",
    ".htm": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".xml": "text/xml; charset=utf-8",
    ".json": "application/json",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".gif": "image/gif",
}


class AccessLog:
    """One line per request, written and flushed under a lock (the server answers on several threads)."""

    def __init__(self, stream):
        self._stream = stream
        self._lock = threading.Lock()

    def write(self, line):
        with self._lock:
            self._stream.write(line + "\n")
            self._stream.flush()


def resolve(root, raw_path):
    """Maps a request path to a file under root; None when it names nothing there or leaves root."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(raw_path).path, errors="strict")
    if "\x00" in path:
        return None
    normalized = posixpath.normpath("/" + path.lstrip("/"))
    parts = [p for p in normalized.split("/") if p]
    if any(p in (".", "..") for p in parts):
        return None
    candidate = os.path.realpath(os.path.join(root, *parts))
    if candidate != root and not candidate.startswith(root + os.sep):
        return None
    if os.path.isdir(candidate):
        candidate = os.path.join(candidate, "index.html")
    return candidate if os.path.isfile(candidate) else None


def entity_tag(stat):
    return '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "OrluneTestServer/1.0"
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self._serve(send_body=True)

    def do_HEAD(self):
        self._serve(send_body=False)

    def _serve(self, send_body):
        try:
            path = resolve(self.server.root, self.path)
        except UnicodeDecodeError:
            path = None
        if path is None:
            self._send_status(404, send_body)
            return
        try:
            with open(path, "rb") as f:
                stat = os.fstat(f.fileno())
                body = f.read()
        except OSError:
            self._send_status(404, send_body)
            return

        etag = entity_tag(stat)
        last_modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self._not_modified(etag, stat.st_mtime):
            self._log(304)
            self.send_response_only(304)
            self._common_headers(path, etag, last_modified)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return

        self._log(200)
        self.send_response_only(200)
        self._common_headers(path, etag, last_modified)
        ext = os.path.splitext(path)[1].lower()
        self.send_header("Content-Type", CONTENT_TYPES.get(ext) or mimetypes.guess_type(path)[0]
                         or "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def _not_modified(self, etag, mtime):
        if_none_match = self.headers.get("If-None-Match")
        if if_none_match is not None:
            tags = [t.strip() for t in if_none_match.split(",")]
            return "*" in tags or etag in tags or ("W/" + etag) in tags
        if_modified_since = self.headers.get("If-Modified-Since")
        if if_modified_since is not None:
            try:
                since = email.utils.parsedate_to_datetime(if_modified_since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                return False
            return int(mtime) <= since
        return False

    def _common_headers(self, path, etag, last_modified):
        self.send_header("Date", self.date_time_string())
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", last_modified)
        if path.lower().endswith(".swf"):
            self.send_header("Cache-Control", "max-age=3600")
        else:
            self.send_header("Cache-Control", "no-cache")

    def _send_status(self, code, send_body):
        self._log(code)
        body = ("%d\n" % code).encode("ascii")
        self.send_response_only(code)
        self.send_header("Date", self.date_time_string())
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def _log(self, code):
        self.server.access_log.write("%s %s %d" % (self.command, self.path, code))

    def send_error(self, code, message=None, explain=None):
        # Malformed request lines end here; they are logged like any other answer.
        self.close_connection = True
        if self.command is None:
            self.command = "-"
        if not hasattr(self, "path"):
            self.path = "-"
        self._send_status(code, send_body=self.command != "HEAD")

    def log_message(self, format, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main(argv=None):
    parser = argparse.ArgumentParser(description="Loopback HTTP server for tests and the demo.")
    parser.add_argument("--root", required=True, help="folder whose files are served")
    parser.add_argument("--port", type=int, default=0, help="TCP port on 127.0.0.1 (0: any free port)")
    parser.add_argument("--log", help="access log file (appended); stdout when not given")
    options = parser.parse_args(argv)

    root = os.path.realpath(options.root)
    if not os.path.isdir(root):
        parser.error("--root is not a folder: %s" % options.root)
    if not 0 <= options.port <= 65535:
        parser.error("--port must lie in 0..65535")

    log_stream = open(options.log, "a", encoding="utf-8") if options.log else sys.stdout
    try:
        server = Server(("127.0.0.1", options.port), Handler)
    except OSError as e:
        print("serve.py: cannot listen on 127.0.0.1:%d: %s" % (options.port, e.strerror), file=sys.stderr)
        return 1
    server.root = root
    server.access_log = AccessLog(log_stream)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        if log_stream is not sys.stdout:
            log_stream.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
