#!/usr/bin/env python3
"""Builds the .deb with CPack and checks what a user's system would get from it.

    check_deb.py --cpack CPACK --config CPackConfig.cmake --work DIR [--serve tools/serve.py]

Exits 1 with one line per fault: lintian or appstreamcli reporting an error or a warning, missing or
misplaced files, a desktop entry that would not open .swf
files with the player, a program that still looks into the build folder, files not owned by root. With
--serve (and Xvfb installed) it also starts the unpacked program on a movie address of a loopback server
and waits for the movie's request, which shows that the program finds its page and Ruffle where the
package puts them.
"""

import argparse
import configparser
import glob
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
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
    ("usr/share/doc/orlune-swf-player/changelog.gz", "file"),
    ("usr/share/man/man1/orlune-swf-player.1.gz", "file"),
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


def check_lint(deb, root, faults):
    """Debian's and AppStream's own checks: neither may report an error or a warning."""
    result = run(["lintian", "--tag-display-limit", "0", deb])
    for line in (result.stdout + result.stderr).splitlines():
        if line.startswith(("E:", "W:")):
            faults.append("lintian: " + line)
    for path in glob.glob(os.path.join(root, "usr/share/metainfo/*.xml")) or ["(no AppStream metadata)"]:
        if not os.path.exists(path):
            faults.append("missing: usr/share/metainfo/<id>.metainfo.xml")
            continue
        result = run(["appstreamcli", "validate", "--no-net", path])
        if result.returncode != 0:
            faults.append("appstreamcli validate: " + (result.stdout + result.stderr).strip())


def _stop(process):
    """Stops a process started in a session of its own, and everything in that session."""
    pids = [process.pid]
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    stat = f.read()
            except OSError:
                continue
            if int(stat[stat.rfind(")") + 2:].split()[3]) == process.pid:
                pids.append(int(entry))
    for pid in set(pids):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()


def check_program_runs(root, serve, faults, timeout=90):
    """Starts the unpacked program through its link in usr/bin on a movie address of a loopback server and
    waits for the movie's request."""
    xvfb_path = shutil.which("Xvfb")
    if not xvfb_path:
        print("note: Xvfb is not installed; the unpacked program was not started")
        return
    home = tempfile.mkdtemp(prefix="home-", dir=os.path.dirname(root))
    site = os.path.join(home, "site")
    os.makedirs(site)
    with open(os.path.join(site, "probe.swf"), "wb") as f:
        f.write(b"FWS\x0a")  # the request is what is awaited; the movie need not play
    started = []
    try:
        server = subprocess.Popen([sys.executable, serve, "--root", site, "--port", "0"], stdout=subprocess.PIPE,
                                  start_new_session=True)
        started.append(server)
        port = os.read(server.stdout.fileno(), 64).decode("ascii", "replace").split("\n")[0].split()[-1]
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen([xvfb_path, "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        started.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        origin = "http://127.0.0.1:" + port
        env = dict(os.environ, DISPLAY=":" + number, ORLUNE_SERVER=origin, QT_QPA_PLATFORM="xcb",
                   QTWEBENGINE_DISABLE_SANDBOX="1")
        for key in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            env[key] = os.path.join(home, key.lower())
        program = subprocess.Popen([os.path.join(root, "usr/bin/orlune-swf-player"), origin + "/probe.swf"],
                                   env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        started.append(program)
        # The server flushes one line per request; read them as they come, never past the deadline.
        deadline = time.monotonic() + timeout
        pending = ""
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([server.stdout.fileno()], [], [], left)[0]:
                break
            chunk = os.read(server.stdout.fileno(), 4096).decode("utf-8", "replace")
            if not chunk:
                break
            pending += chunk
            if any(line.startswith("GET /probe.swf ") for line in pending.split("\n")):
                return
        faults.append("the unpacked program did not request its movie within %d s" % timeout)
    finally:
        for process in reversed(started):
            _stop(process)
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--serve", help="tools/serve.py, to start the unpacked program against it")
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
    check_lint(deb, root, faults)
    if options.serve and not faults:
        check_program_runs(root, options.serve, faults)
    for fault in faults:
        print("FAULT: " + fault)
    if faults:
        return 1
    print("%s: %d files checked, desktop entry and dependencies as expected" % (os.path.basename(deb), len(EXPECTED)))
    shutil.rmtree(options.work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
