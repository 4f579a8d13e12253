#!/usr/bin/env python3
"""Builds the .deb with CPack and checks what a user's system would get from it.

    check_deb.py --cpack CPACK --config CPackConfig.cmake --work DIR

Exits 1 with one line per fault: missing or misplaced files, a desktop entry that would not open .swf
files with the player, a program that still looks into the build folder, files not owned by root.
"""

import argparse
import configparser
import glob
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

PACKAGE = "orlune-swf-player"
LIBDIR = "usr/lib/" + PACKAGE
MIME_TYPES = {"application/x-shockwave-flash", "application/vnd.adobe.flash.movie"}

# (path inside the package, what it must be)
EXPECTED = [
    (LIBDIR + "/orlune-swf-player", "elf"),
    (LIBDIR + "/orlune-road-view", "elf"),
    (LIBDIR + "/web/flash.html", "file"),
    (LIBDIR + "/web/flash-host.js", "file"),
    (LIBDIR + "/web/ruffle/ruffle.js", "file"),
    (LIBDIR + "/web/ruffle/LICENSE_MIT", "file"),
    (LIBDIR + "/web/ruffle/LICENSE_APACHE", "file"),
    ("usr/bin/orlune-swf-player", "link"),
    ("usr/share/applications/orlune-swf-player.desktop", "file"),
    ("usr/share/icons/hicolor/scalable/apps/orlune-swf-player.svg", "svg"),
    ("usr/share/doc/orlune-swf-player/copyright", "file"),
]
REQUIRED_DEPENDS = ["libqt6webenginecore6-bin", "libqt6webenginewidgets6", "libqt6gui6"]


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def build(cpack, config, work):
    out = os.path.join(work, "out")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(out)
    # gzip instead of the package's xz: the contents are the same, the check is faster.
    result = run([cpack, "--config", config, "-G", "DEB", "-B", out, "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=gzip"])
    if result.returncode != 0:
        raise SystemExit("cpack failed:\n" + result.stdout[-2000:] + result.stderr[-2000:])
    debs = glob.glob(os.path.join(out, "*.deb"))
    if len(debs) != 1:
        raise SystemExit("cpack made %d .deb files, expected one: %s" % (len(debs), debs))
    return debs[0]


def check_fields(deb, faults):
    fields = {}
    for name in ("Package", "Architecture", "Version", "Depends", "Section"):
        fields[name] = run(["dpkg-deb", "--field", deb, name]).stdout.strip()
    if fields["Package"] != PACKAGE:
        faults.append("package name is %r" % fields["Package"])
    if not fields["Version"]:
        faults.append("package has no version")
    depends = [d.strip().split(" ")[0] for d in fields["Depends"].replace("|", ",").split(",")]
    for needed in REQUIRED_DEPENDS:
        if needed not in depends:
            faults.append("Depends lacks %s: %s" % (needed, fields["Depends"]))


def check_owners(deb, faults):
    listing = run(["dpkg-deb", "--contents", deb]).stdout.splitlines()
    for line in listing:
        parts = line.split()
        if len(parts) >= 2 and parts[1] != "root/root":
            faults.append("not owned by root: " + line)
    if any(line.endswith(".map") for line in listing):
        faults.append("source maps are packaged")


def check_files(root, faults):
    for path, kind in EXPECTED:
        full = os.path.join(root, path)
        if kind == "link":
            if not os.path.islink(full):
                faults.append("%s is not a symbolic link" % path)
                continue
            target = os.readlink(full)
            resolved = os.path.normpath(os.path.join(os.path.dirname(full), target))
            if os.path.isabs(target) or not os.path.isfile(resolved) or not os.access(resolved, os.X_OK):
                faults.append("%s -> %s does not reach the program inside the package" % (path, target))
            continue
        if not os.path.isfile(full):
            faults.append("missing: " + path)
            continue
        if kind == "elf":
            with open(full, "rb") as f:
                if f.read(4) != b"\x7fELF" or not os.access(full, os.X_OK):
                    faults.append("%s is not an executable program" % path)
            dynamic = run(["readelf", "-d", full]).stdout
            for line in dynamic.splitlines():
                if "RPATH" in line or "RUNPATH" in line:
                    faults.append("%s keeps a library path: %s" % (path, line.strip()))
        elif kind == "svg":
            try:
                tag = ET.parse(full).getroot().tag
            except ET.ParseError as e:
                faults.append("%s is not well-formed: %s" % (path, e))
                continue
            if tag != "{http://www.w3.org/2000/svg}svg":
                faults.append("%s is not an SVG image" % path)
    if not glob.glob(os.path.join(root, LIBDIR, "web", "ruffle", "*.wasm")):
        faults.append("no Ruffle WebAssembly in " + LIBDIR + "/web/ruffle")


def check_desktop_entry(root, faults):
    path = os.path.join(root, "usr/share/applications/orlune-swf-player.desktop")
    if not os.path.isfile(path):
        return
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    if "Desktop Entry" not in entry:
        faults.append("the desktop entry has no [Desktop Entry] group")
        return
    group = entry["Desktop Entry"]
    if group.get("Type") != "Application":
        faults.append("the desktop entry is not of type Application")
    exec_words = group.get("Exec", "").split()
    if not exec_words or not os.path.lexists(os.path.join(root, "usr/bin", exec_words[0])):
        faults.append("Exec does not name the installed program: %r" % group.get("Exec"))
    codes = [w for w in exec_words[1:] if w in ("%f", "%F", "%u", "%U")]
    if len(codes) != 1:
        faults.append("Exec must pass the opened file once: %r" % group.get("Exec"))
    mime = {m for m in group.get("MimeType", "").split(";") if m}
    if not MIME_TYPES <= mime:
        faults.append("MimeType lacks %s" % ", ".join(sorted(MIME_TYPES - mime)))
    icon = group.get("Icon", "")
    if not glob.glob(os.path.join(root, "usr/share/icons/hicolor/*/apps", icon + ".*")):
        faults.append("Icon %r is not installed" % icon)
    validator = shutil.which("desktop-file-validate")
    if validator:
        result = run([validator, path])
        if result.returncode != 0 or result.stdout.strip():
            faults.append("desktop-file-validate: " + (result.stdout + result.stderr).strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()

    deb = build(options.cpack, options.config, options.work)
    root = os.path.join(options.work, "root")
    result = run(["dpkg-deb", "-x", deb, root])
    if result.returncode != 0:
        raise SystemExit("dpkg-deb -x failed: " + result.stderr)

    faults = []
    check_fields(deb, faults)
    check_owners(deb, faults)
    check_files(root, faults)
    check_desktop_entry(root, faults)
    for fault in faults:
        print("FAULT: " + fault)
    if faults:
        return 1
    print("%s: %d files checked, desktop entry and dependencies as expected" % (os.path.basename(deb), len(EXPECTED)))
    shutil.rmtree(options.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
