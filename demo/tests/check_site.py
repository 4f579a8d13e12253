#!/usr/bin/env python3
"""Checks a built demo site: every file at its server path, each movie a well-formed SWF 10 of the right
stage size, the start movie carrying the command and callback names the player relies on, and the
road-view page free of outside resources. Usage: check_site.py <demo-site folder>. Exit 1 on a failure."""

import re
import struct
import sys
import zlib
from pathlib import Path

MOVIES = {
    "OrlunePro/AppraisalView.swf": (800, 600),
    "OrluneSWF/loading.swf": (400, 300),
    "OrlunePro/TraceFinder.swf": (800, 600),
    "OrlunePro/Trace_Board_M.swf": (800, 600),
    "OrlunePro/NetworkSpiderPlot/NetworkSpiderPlot.swf": (800, 600),
    "OrlunePro/HydronetEdit.swf": (800, 600),
    "OrlunePro/HydronetDashboard.swf": (800, 600),
    "OrlunePro/Hydronet.swf": (800, 600),
}

START_MOVIE_NAMES = [
    "onApplicationInitialize", "onLOCAL_FileLoadMode", "onMapLoad", "OnMapMoveEnd",
    "CallMapCenterlatlong", "CallMapMBRlatlong", "navigate_To_URL",
    "SetLocalSystem", "SetFileLoadMode",
    "TraceFinder", "Trace_Board_M", "NetworkSpiderPlot", "edit", "home", "Hydronet",
]

DO_ABC = 82


def read_swf(path):
    """Returns (version, width, height, tag codes, body bytes) or raises ValueError."""
    data = path.read_bytes()
    if len(data) < 8 or data[:3] not in (b"FWS", b"CWS"):
        raise ValueError("not an uncompressed or zlib-compressed SWF")
    version = data[3]
    length = struct.unpack("<I", data[4:8])[0]
    body = zlib.decompress(data[8:]) if data[:1] == b"C" else data[8:]
    if len(body) + 8 != length:
        raise ValueError(f"header says {length} bytes, body gives {len(body) + 8}")
    nbits = body[0] >> 3
    bits = int.from_bytes(body[: (5 + 4 * nbits + 7) // 8], "big")
    total = ((5 + 4 * nbits + 7) // 8) * 8

    def field(i):
        shift = total - 5 - (i + 1) * nbits
        value = (bits >> shift) & ((1 << nbits) - 1)
        return value - (1 << nbits) if value >> (nbits - 1) else value

    xmin, xmax, ymin, ymax = (field(i) for i in range(4))
    pos = (5 + 4 * nbits + 7) // 8 + 4  # rectangle, frame rate, frame count
    codes = []
    while pos + 2 <= len(body):
        code_len = struct.unpack("<H", body[pos:pos + 2])[0]
        pos += 2
        code, size = code_len >> 6, code_len & 0x3F
        if size == 0x3F:
            size = struct.unpack("<I", body[pos:pos + 4])[0]
            pos += 4
        if pos + size > len(body):
            raise ValueError(f"tag {code} runs past the end of the movie")
        codes.append(code)
        pos += size
        if code == 0:
            break
    if not codes or codes[-1] != 0:
        raise ValueError("no End tag")
    return version, (xmax - xmin) // 20, (ymax - ymin) // 20, codes, body


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    site = Path(sys.argv[1])
    failures = []

    for rel, size in MOVIES.items():
        path = site / rel
        try:
            version, w, h, codes, body = read_swf(path)
        except (OSError, ValueError, zlib.error) as e:
            failures.append(f"{rel}: {e}")
            continue
        if version != 10:
            failures.append(f"{rel}: SWF version {version}, expected 10")
        if (w, h) != size:
            failures.append(f"{rel}: stage {w}x{h}, expected {size[0]}x{size[1]}")
        if DO_ABC not in codes:
            failures.append(f"{rel}: no ActionScript 3 code")
        if rel.endswith("AppraisalView.swf"):
            for name in START_MOVIE_NAMES:
                if name.encode() not in body:
                    failures.append(f"{rel}: the name {name!r} is missing")

    page = site / "Local_DaumRoadView.html"
    try:
        html = page.read_text(encoding="utf-8")
        outside = [m for m in re.findall(r"""(?:src|href|url)\s*[=(]\s*["']?([^"' )>]+)""", html, re.I)]
        links = [u for u in re.findall(r"https?://[^\s\"'<>]+", html) if u != "http://www.w3.org/2000/svg"]
        if outside or links:
            failures.append(f"Local_DaumRoadView.html: outside resources {outside + links}")
        if "location.search" not in html:
            failures.append("Local_DaumRoadView.html: does not read its query")
    except OSError as e:
        failures.append(f"Local_DaumRoadView.html: {e}")

    for f in failures:
        print("FAIL", f)
    print(f"demo site {site}: {len(MOVIES) + 1} files checked, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
