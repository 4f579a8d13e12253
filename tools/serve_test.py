#!/usr/bin/env python3
"""Checks tools/serve.py from outside: a real server process on a free loopback port."""

import http.client
import os
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve.py")


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "site")
        os.makedirs(os.path.join(cls.root, "maps", "한글"))
        for name, data in (("maps/map.swf", b"FWS\x0a-movie"), ("maps/notes.txt", b"notes"),
                           ("maps/한글/지도.swf", b"FWS-korean")):
            with open(os.path.join(cls.root, name), "wb") as f:
                f.write(data)
        with open(os.path.join(cls.tmp.name, "secret.txt"), "wb") as f:
            f.write(b"outside the root")
        cls.log = os.path.join(cls.tmp.name, "access.log")
        cls.proc = subprocess.Popen([sys.executable, SERVE, "--root", cls.root, "--port", "0", "--log", cls.log],
                                    stdout=subprocess.PIPE, text=True)
        line = cls.proc.stdout.readline()
        if not line.startswith("PORT "):
            cls.proc.kill()
            raise RuntimeError("serve.py printed %r" % line)
        cls.port = int(line.split()[1])

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(10)
        cls.proc.stdout.close()
        cls.tmp.cleanup()

    def request(self, path, headers=None, method="GET"):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request(method, path, headers=headers or {})
            response = conn.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            conn.close()

    def log_lines(self):
        with open(self.log, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_serves_files_with_validators_and_swf_freshness(self):
        cases = [
            ("/maps/map.swf", b"FWS\x0a-movie", "application/x-shockwave-flash", "max-age=3600"),
            ("/maps/notes.txt", b"notes", "text/plain; charset=utf-8", "no-cache"),
            ("/maps/%ED%95%9C%EA%B8%80/%EC%A7%80%EB%8F%84.swf", b"FWS-korean", "application/x-shockwave-flash",
             "max-age=3600"),
        ]
        for path, body, content_type, cache_control in cases:
            with self.subTest(path=path):
                status, headers, data = self.request(path)
                self.assertEqual((status, data), (200, body))
                self.assertEqual(headers["Content-Type"], content_type)
                self.assertEqual(headers["Cache-Control"], cache_control)
                self.assertTrue(headers["ETag"].startswith('"'))
                self.assertIn("GMT", headers["Last-Modified"])

    def test_conditional_requests(self):
        _, headers, _ = self.request("/maps/map.swf")
        etag, last_modified = headers["ETag"], headers["Last-Modified"]
        cases = [
            ({"If-None-Match": etag}, 304),
            ({"If-None-Match": '"other", ' + etag}, 304),
            ({"If-None-Match": '"other"'}, 200),
            ({"If-None-Match": '"other"', "If-Modified-Since": last_modified}, 200),
            ({"If-Modified-Since": last_modified}, 304),
            ({"If-Modified-Since": "Thu, 01 Jan 1970 00:00:00 GMT"}, 200),
            ({"If-Modified-Since": "not a date"}, 200),
        ]
        for request_headers, expected in cases:
            with self.subTest(headers=request_headers):
                status, headers, data = self.request("/maps/map.swf", request_headers)
                self.assertEqual(status, expected)
                if expected == 304:
                    self.assertEqual(data, b"")
                    self.assertEqual(headers["ETag"], etag)

    def test_changed_file_gets_new_validator(self):
        path = os.path.join(self.root, "maps", "changing.swf")
        with open(path, "wb") as f:
            f.write(b"FWS-one")
        _, first, _ = self.request("/maps/changing.swf")
        with open(path, "wb") as f:
            f.write(b"FWS-two, longer")
        os.utime(path, ns=(time.time_ns() + 5_000_000_000,) * 2)
        status, _, data = self.request("/maps/changing.swf", {"If-None-Match": first["ETag"]})
        self.assertEqual((status, data), (200, b"FWS-two, longer"))

    def test_names_outside_the_root_or_missing_are_not_found(self):
        for path in ("/../secret.txt", "/maps/../../secret.txt", "/%2e%2e/secret.txt", "/maps/%00x",
                     "/missing.swf", "/report?calls=a%3Db", "/%ff"):
            with self.subTest(path=path):
                status, _, data = self.request(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside", data)

    def test_each_request_is_logged_at_once_with_its_query(self):
        self.request("/maps/map.swf?id=7&local=true")
        self.request("/nothing/here?x=1")
        self.request("/maps/notes.txt", method="HEAD")
        lines = self.log_lines()
        self.assertIn("GET /maps/map.swf?id=7&local=true 200", lines)
        self.assertIn("GET /nothing/here?x=1 404", lines)
        self.assertIn("HEAD /maps/notes.txt 200", lines)

    def test_listens_on_loopback_only(self):
        with open("/proc/net/tcp") as f:
            listeners = [line.split() for line in f.readlines()[1:]]
        mine = [fields[1] for fields in listeners if fields[3] == "0A" and int(fields[1].split(":")[1], 16) == self.port]
        self.assertEqual(mine, ["0100007F:%04X" % self.port])


if __name__ == "__main__":
    unittest.main()
