#!/usr/bin/env python3
"""Runs the player's benchmarks from outside its process and prints the figures side by side.

    python3 benchmarks/bench_driver.py --build-dir DIR [--runs N] [--quick] [--only NAMES] [--markdown FILE]

DIR is a build folder with the player (bin/orlune-swf-player and its bin/web folder), the benchmark site
(bench-site/, target orlune_bench_site), the demo site (demo-site/) and bin/bench_url_cache. What is
missing is reported and its benchmarks are skipped.

Every figure is observed from outside: the movies of benchmarks/movies report through requests to a
loopback server (tools/serve.py), whose access log this script reads line by line and stamps on arrival.
The player runs on an X server of its own (Xvfb); Debian's Chromium runs headless on a page with the same
Ruffle files and the same movie. Processes are started with argument vectors and stopped by their ids.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHROMIUM = "/usr/lib/chromium/chromium"
SCREEN = (1920, 1080)

TARGETS = {
    "launch": 2.0,         # seconds, launch to the first FSCommand (warm start)
    "launch_ratio": 0.55,  # the same, as a share of Chromium's in the same run
    "median_ms": 2.0,      # milliseconds, FSCommand to callback
    "dropped": 0,          # map-move commands
    "pss_mib": 300.0,      # MiB, whole process tree
}


class BenchError(Exception):
    pass


# ---- the loopback server and its access log ---------------------------------------------------------

class AccessLog:
    """Lines of the server's access log, each stamped with time.monotonic() when it arrived."""

    def __init__(self, stream):
        self._lines = []
        self._cond = threading.Condition()
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for raw in stream:
            stamp = time.monotonic()
            with self._cond:
                self._lines.append((stamp, raw.rstrip("\n")))
                self._cond.notify_all()

    def mark(self):
        with self._cond:
            return len(self._lines)

    def wait_for(self, path_prefix, since, timeout, suffix=""):
        """The first request at or after index `since` whose path starts with path_prefix (and ends with
        suffix), as (stamp, path, query dict); None when none comes within timeout seconds."""
        deadline = time.monotonic() + timeout
        with self._cond:
            index = since
            while True:
                while index < len(self._lines):
                    stamp, line = self._lines[index]
                    index += 1
                    parts = line.split(" ")
                    if len(parts) < 3:
                        continue
                    target = urllib.parse.urlsplit(parts[1])
                    if target.path.startswith(path_prefix) and target.path.endswith(suffix):
                        query = {k: v[-1] for k, v in urllib.parse.parse_qs(target.query).items()}
                        return stamp, target.path, query
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self._cond.wait(left)

    def lines_since(self, since):
        with self._cond:
            return [line for _, line in self._lines[since:]]


class Server:
    def __init__(self, root):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(SOURCE_DIR, "tools", "serve.py"), "--root", root, "--port", "0"],
            stdout=subprocess.PIPE, text=True, bufsize=1)
        first = self.process.stdout.readline().split()
        if len(first) != 2 or first[0] != "PORT":
            self.process.kill()
            raise BenchError("the loopback server did not start")
        self.port = int(first[1])
        self.origin = "http://127.0.0.1:%d" % self.port
        self.log = AccessLog(self.process.stdout)

    def stop(self):
        stop_process(self.process.pid)
        self.process.wait()


# ---- processes --------------------------------------------------------------------------------------

def _stat(pid):
    """(state, ppid, session id) of a process, or None when it is gone."""
    try:
        with open("/proc/%d/stat" % pid, "rb") as f:
            data = f.read().decode("ascii", "replace")
    except OSError:
        return None
    fields = data[data.rfind(")") + 2:].split()
    return fields[0], int(fields[1]), int(fields[3])


def _alive(pid):
    info = _stat(pid)
    return info is not None and info[0] not in ("Z", "X")


def process_tree(root):
    """root and every process descended from it or in the session it leads (each started as a new
    session), in no particular order."""
    children = {}
    session = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        info = _stat(int(name))
        if info is None:
            continue
        children.setdefault(info[1], []).append(int(name))
        session[int(name)] = info[2]
    found = {root} if root in session else set()
    found.update(pid for pid, sid in session.items() if sid == root)
    stack = list(found)
    while stack:
        for child in children.get(stack.pop(), []):
            if child not in found:
                found.add(child)
                stack.append(child)
    return found


def stop_process(root, grace=3.0):
    """Stops root (a process this script started) and what it started: SIGTERM to root, then SIGKILL to
    each process of its tree still alive after the grace time. The caller reaps root."""
    tree = process_tree(root)
    try:
        os.kill(root, signal.SIGTERM)
    except ProcessLookupError:
        pass
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        if not any(_alive(pid) for pid in tree | process_tree(root)):
            return
        time.sleep(0.05)
    for pid in tree | process_tree(root):
        if _alive(pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def pss_of(pid):
    """The Pss of one process (KiB); 0 when it has gone."""
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def process_label(pid):
    """The process's name and, for a Chromium helper, its --type (renderer, gpu-process, zygote, ...)."""
    try:
        with open("/proc/%d/comm" % pid) as f:
            name = f.read().strip()
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = [a for a in f.read().decode("utf-8", "replace").split("\0") if a]
        if len(args) == 1:
            args = args[0].split(" ")  # a process that rewrote its own command line
    except OSError:
        return "?"
    kind = next((a.split("=", 1)[1] for a in args if a.startswith("--type=")), None)
    return "%s (%s)" % (name, kind) if kind else name


class Xvfb:
    """An X server of this run's own, on a free display."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.process.kill()
            raise BenchError("Xvfb did not start")
        self.display = ":" + number.strip().decode()

    def stop(self):
        stop_process(self.process.pid)
        self.process.wait()


# ---- the two clients --------------------------------------------------------------------------------

class Client:
    name = ""

    def start(self, movie_url):
        """Starts the client on the movie; returns the Popen object."""
        raise NotImplementedError


class Player(Client):
    name = "player"

    def __init__(self, executable, server, display, home, log_dir):
        self.executable = executable
        self.server = server
        self.log_dir = log_dir
        self.home = home
        self.homes = 0
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": display,
            "ORLUNE_SERVER": server.origin,
            "QTWEBENGINE_DISABLE_SANDBOX": "1",
        })
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        self.runs = 0
        self.fresh()

    def fresh(self):
        """The next starts find empty cache, configuration and data folders, as after an install."""
        self.homes += 1
        home = os.path.join(self.home, "player-%d" % self.homes)
        for key, name in (("XDG_CACHE_HOME", "cache"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                          ("XDG_RUNTIME_DIR", "runtime")):
            self.env[key] = os.path.join(home, name)
            os.makedirs(self.env[key], mode=0o700, exist_ok=True)

    def start(self, movie_url):
        self.runs += 1
        args = [self.executable] + ([movie_url] if movie_url else [])
        log = open(os.path.join(self.log_dir, "player-%d.log" % self.runs), "w")
        try:
            return subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
        finally:
            log.close()


class Chromium(Client):
    name = "chromium"

    def __init__(self, server, home, log_dir):
        self.server = server
        self.home = home
        self.log_dir = log_dir
        self.runs = 0
        self.profiles = 0
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)
        self.fresh()

    def fresh(self):
        """The next starts use a new, empty profile."""
        self.profiles += 1
        self.profile = os.path.join(self.home, "chromium-%d" % self.profiles)
        shutil.rmtree(self.profile, ignore_errors=True)

    def page(self, movie_url):
        return "%s/chromium/index.html?%s" % (self.server.origin, urllib.parse.urlencode({"movie": movie_url}))

    def start(self, movie_url):
        self.runs += 1
        args = [
            CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
            "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % SCREEN,
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--disable-domain-reliability",
            "--disable-client-side-phishing-detection", "--disable-breakpad", "--no-pings",
            "--no-first-run", "--no-default-browser-check", "--metrics-recording-only", "--mute-audio",
            "--password-store=basic", "--use-mock-keychain",
            self.page(movie_url),
        ]
        log = open(os.path.join(self.log_dir, "chromium-%d.log" % self.runs), "w")
        try:
            return subprocess.Popen(args, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
        finally:
            log.close()


# ---- benchmarks -------------------------------------------------------------------------------------

def launch_once(client, server, movie_url, timeout):
    """Seconds from process start to the movie's first fscommand, to the request of the movie itself and to
    the request of Ruffle's WebAssembly (None when the server did not serve it), and the number of host
    calls the movie received in answer (None when it reported none)."""
    since = server.log.mark()
    started = time.monotonic()
    process = client.start(movie_url)
    try:
        # Both marks follow the fscommand; the movie's two requests may reach the server in either order.
        hit = server.log.wait_for("/mark/", since, timeout)
        if hit is None:
            raise BenchError("%s: no first fscommand within %d s" % (client.name, timeout))
        fetched = server.log.wait_for(urllib.parse.urlsplit(movie_url).path, since, 0)
        wasm = server.log.wait_for("/", since, 0, suffix=".wasm")
        answered = server.log.wait_for("/mark/initialized", since, 10)
        calls = int(answered[2].get("calls", "0")) if answered else None
        since_start = lambda found: found[0] - started if found else None
        return hit[0] - started, since_start(fetched), since_start(wasm), calls
    finally:
        stop_process(process.pid)
        process.wait()


def run_movie_report(client, server, movie_url, report, timeout):
    """Plays the movie until it requests /report/<report>; returns the report's fields."""
    since = server.log.mark()
    process = client.start(movie_url)
    try:
        hit = server.log.wait_for("/report/" + report, since, timeout)
        if hit is None:
            raise BenchError("%s: the movie sent no %s report within %d s" % (client.name, report, timeout))
        if "error" in hit[2]:
            raise BenchError("%s: the movie reported: %s" % (client.name, hit[2]["error"]))
        return hit[2]
    finally:
        stop_process(process.pid)
        process.wait()


def measure_pss(client, server, movie_url, movie_path, settle, samples):
    """Mean and peak PSS (MiB) of the client's process tree while it plays the movie: sampled once a
    second, `samples` times, starting `settle` seconds after the movie was fetched."""
    since = server.log.mark()
    process = client.start(movie_url)
    try:
        if server.log.wait_for(movie_path, since, 60) is None:
            raise BenchError("%s: %s was never fetched" % (client.name, movie_path))
        time.sleep(settle)
        values = []
        for i in range(samples):
            if i:
                time.sleep(1.0)
            each = {pid: pss_of(pid) for pid in process_tree(process.pid)}
            values.append(sum(each.values()) / 1024.0)
        if process.poll() is not None:
            raise BenchError("%s ended while it was being measured" % client.name)
        for pid, kib in sorted(each.items(), key=lambda item: -item[1]):
            print("    %7.1f MiB  %s" % (kib / 1024.0, process_label(pid)), flush=True)
        return statistics.mean(values), max(values), len(each)
    finally:
        stop_process(process.pid)
        process.wait()


def url_cache_benchmark(executable):
    out = subprocess.run([executable, "--benchmark_format=json", "--benchmark_min_time=0.2"],
                         capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        raise BenchError("bench_url_cache failed: " + out.stderr.strip()[-400:])
    rows = []
    for entry in json.loads(out.stdout)["benchmarks"]:
        if entry.get("error_occurred"):
            raise BenchError("bench_url_cache: %s: %s" % (entry["name"], entry.get("error_message")))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry.get("time_unit", "ns")]
        entries = entry["entries"]
        real_ms = entry["real_time"] * scale
        cpu_ms = entry["cpu_time"] * scale
        rows.append((int(entries), int(entry["deleted"]), real_ms, cpu_ms, cpu_ms * 1e6 / entries))
    return rows


# ---- the site ---------------------------------------------------------------------------------------

def _link_tree(source, target):
    """Copies the files of source into target, hard-linking where the file system allows."""
    for folder, _, files in os.walk(source):
        destination = os.path.join(target, os.path.relpath(folder, source))
        os.makedirs(destination, exist_ok=True)
        for name in files:
            src = os.path.join(folder, name)
            dst = os.path.join(destination, name)
            if os.path.exists(dst):
                os.remove(dst)
            try:
                os.link(src, dst)
            except OSError:
                shutil.copy2(src, dst)


def stage_site(build_dir, run_dir, ruffle_dir):
    """One folder for the server: the demo site, the benchmark site and Ruffle beside the reference page
    (the server serves nothing outside its root, so links out of it would not do)."""
    site = os.path.join(run_dir, "site")
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    demo = os.path.join(build_dir, "demo-site")
    if os.path.isdir(demo):
        _link_tree(demo, site)
    _link_tree(os.path.join(build_dir, "bench-site"), site)
    if ruffle_dir:
        _link_tree(ruffle_dir, os.path.join(site, "chromium", "ruffle"))
    return site


def find_ruffle(build_dir):
    for candidate in (os.path.join(build_dir, "bin", "web", "ruffle"),
                      os.path.join(SOURCE_DIR, "frontends", "qt", "flash", "web", "node_modules", "@ruffle-rs",
                                   "ruffle")):
        if os.path.isfile(os.path.join(candidate, "ruffle.js")):
            return candidate
    return None


# ---- report -----------------------------------------------------------------------------------------

def verdict(value, target, lower_is_better=True):
    if value is None:
        return "-"
    ok = value <= target if lower_is_better else value >= target
    return "met" if ok else "MISSED"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, player, chromium="", ratio="", target="", result=""):
        self.rows.append((figure, player, chromium, ratio, target, result))

    def text(self):
        header = ("Figure", "Player", "Chromium", "Ratio", "Target", "Result")
        rows = [header] + self.rows
        widths = [max(len(str(r[i])) for r in rows) for i in range(len(header))]
        lines = []
        for n, row in enumerate(rows):
            lines.append("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip())
            if n == 0:
                lines.append("  ".join("-" * w for w in widths))
        return "\n".join(lines)

    def markdown(self):
        header = ("Figure", "Player", "Chromium", "Ratio", "Target", "Result")
        lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
        for row in self.rows:
            lines.append("| " + " | ".join(str(c) for c in row) + " |")
        return "\n".join(lines)


def fmt(value, unit, digits=2):
    return "-" if value is None else ("%.*f %s" % (digits, value, unit)).strip()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--runs", type=int, default=5, help="warm launches of each client, after one cold one (default 5)")
    parser.add_argument("--trips", type=int, default=1000, help="measured round trips (default 1000)")
    parser.add_argument("--map-seconds", type=int, default=60, help="length of the map-move load (default 60)")
    parser.add_argument("--quick", action="store_true",
                        help="a short smoke run: 1 cold and 1 warm launch, 200 trips, 10 s of map moves")
    parser.add_argument("--only", default="launch,roundtrip,mapmove,pss,urlcache",
                        help="comma-separated subset of launch,roundtrip,mapmove,pss,urlcache")
    parser.add_argument("--markdown", help="also write the table as Markdown to this file")
    options = parser.parse_args(argv)
    if options.quick:
        options.runs, options.trips, options.map_seconds = 1, 200, 10
    if options.runs < 1 or options.trips < 1 or options.map_seconds < 1:
        parser.error("--runs, --trips and --map-seconds must be positive")
    wanted = set(options.only.split(","))
    unknown = wanted - {"launch", "roundtrip", "mapmove", "pss", "urlcache"}
    if unknown:
        parser.error("unknown benchmark(s): " + ",".join(sorted(unknown)))

    build_dir = os.path.realpath(options.build_dir)
    player_exe = os.path.join(build_dir, "bin", "orlune-swf-player")
    bench_exe = os.path.join(build_dir, "bin", "bench_url_cache")
    notes = []
    have_player = os.access(player_exe, os.X_OK)
    if not have_player:
        notes.append("player not built (%s): its figures are skipped" % player_exe)
    have_chromium = os.access(CHROMIUM, os.X_OK)
    if not have_chromium:
        notes.append("Chromium not installed (%s): its figures are skipped" % CHROMIUM)
    ruffle_dir = find_ruffle(build_dir)
    if not os.path.isdir(os.path.join(build_dir, "bench-site", "bench")):
        raise BenchError("no benchmark site in %s: build the target orlune_bench_site" % build_dir)
    if ruffle_dir is None:
        have_chromium = False
        notes.append("no Ruffle files found: Chromium's figures are skipped")
    if not os.path.isdir(os.path.join(build_dir, "demo-site")):
        notes.append("no demo site (target demo_site): the memory figures are skipped")
        wanted.discard("pss")

    load_before = os.getloadavg()
    run_dir = tempfile.mkdtemp(prefix="bench-run-", dir=build_dir)
    table = Table()
    failures = []
    server = xvfb = None
    try:
        site = stage_site(build_dir, run_dir, ruffle_dir)
        server = Server(site)
        clients = []
        if have_player:
            xvfb = Xvfb()
            clients.append(Player(player_exe, server, xvfb.display, os.path.join(run_dir, "home"), run_dir))
        if have_chromium:
            clients.append(Chromium(server, os.path.join(run_dir, "home"), run_dir))
        by_name = {c.name: c for c in clients}
        movie = lambda name, query="": "%s/bench/%s.swf%s" % (server.origin, name, query)

        def guarded(title, action):
            try:
                return action()
            except BenchError as e:
                failures.append(title)
                notes.append("%s: %s" % (title, e))
                print("  !! %s: %s" % (title, e), flush=True)
                return None

        if "launch" in wanted and clients:
            # Cold: the first start after an install (empty cache and configuration folders for the player,
            # a new profile for Chromium). Warm: the starts after it, with the same folders or profile, as a
            # user starts the program again and again. The clients take turns.
            print("== launch to the first FSCommand (1 cold and %d warm runs each, alternating)" % options.runs,
                  flush=True)
            kinds = ("cold", "warm")
            times = {k: {c.name: [] for c in clients} for k in kinds}
            fetches = {k: {c.name: [] for c in clients} for k in kinds}
            wasms = {k: {c.name: [] for c in clients} for k in kinds}
            answered = {c.name: [] for c in clients}
            for client in clients:
                client.fresh()
            for run in range(options.runs + 1):
                kind = "cold" if run == 0 else "warm"
                for client in clients:
                    result = guarded("launch (%s)" % client.name,
                                     lambda: launch_once(client, server, movie("LaunchMark"), 60))
                    if result:
                        times[kind][client.name].append(result[0])
                        if result[1] is not None:
                            fetches[kind][client.name].append(result[1])
                        if result[2] is not None:
                            wasms[kind][client.name].append(result[2])
                        answered[client.name].append(result[3])
                        print("  %-8s %s run %d: %.3f s (movie requested at %s s, host calls received: %s)"
                              % (client.name, kind, run, result[0],
                                 "-" if result[1] is None else "%.3f" % result[1], result[3]), flush=True)
            median = lambda values: statistics.median(values) if values else None
            for kind in kinds:
                med = {n: median(v) for n, v in times[kind].items()}
                fetch = {n: median(v) for n, v in fetches[kind].items()}
                wasm = {n: median(v) for n, v in wasms[kind].items()}
                p, c = med.get("player"), med.get("chromium")
                span = (lambda n: " (%.2f-%.2f)" % (min(times[kind][n]), max(times[kind][n]))
                        if len(times[kind].get(n, [])) > 1 else "")
                title = ("Launch to first FSCommand, cold (first start)" if kind == "cold"
                         else "Launch to first FSCommand, warm, median of %d" % options.runs)
                ratio = p / c if p and c else None
                result = "-"
                if kind == "warm" and p is not None:
                    met = p <= TARGETS["launch"] and (ratio is None or ratio <= TARGETS["launch_ratio"])
                    result = "met" if met else "MISSED"
                table.add(title, fmt(p, "s") + span("player"), fmt(c, "s") + span("chromium"),
                          "%.2f" % ratio if ratio else "-",
                          "<= %.1f s, <= %.2fx" % (TARGETS["launch"], TARGETS["launch_ratio"]) if kind == "warm"
                          else "", result)
                table.add("  of which: start to Ruffle's WebAssembly request", "(file://, not seen)",
                          fmt(wasm.get("chromium"), "s"))
                table.add("  of which: start to the movie's request", fmt(fetch.get("player"), "s"),
                          fmt(fetch.get("chromium"), "s") if fetch.get("chromium") is not None
                          else "(from its cache)" if kind == "warm" and "chromium" in med else "-")
            for name in answered:
                if any(a != 4 for a in answered[name]):
                    notes.append("%s: the launch movie did not always receive the 4 initialisation calls: %s"
                                 % (name, answered[name]))

        if "roundtrip" in wanted and clients:
            print("== FSCommand to callback, %d round trips" % options.trips, flush=True)
            results = {}
            for client in clients:
                results[client.name] = guarded(
                    "round trip (%s)" % client.name,
                    lambda: run_movie_report(client, server, movie("RoundTrip", "?trips=%d" % options.trips),
                                             "roundtrip", 90 + options.trips * 0.5))
                if results[client.name]:
                    print("  %-8s %s" % (client.name, results[client.name]), flush=True)
            p, c = results.get("player"), results.get("chromium")

            def field(r, key):
                return float(r[key]) if r and key in r else None

            def share(r):
                if not r or not int(r["trips"]):
                    return None
                return 100.0 * int(r["beforeNextFrame"]) / int(r["trips"])

            def chain_mean(r):
                if not r or int(r.get("chain", 0)) <= 0 or int(r.get("chainMs", -1)) < 0:
                    return None
                return float(r["chainMs"]) / int(r["chain"])

            table.add("Round trip median (getTimer, 1 ms steps)", fmt(field(p, "median"), "ms", 0),
                      fmt(field(c, "median"), "ms", 0), "", "<= %.0f ms" % TARGETS["median_ms"],
                      verdict(field(p, "median"), TARGETS["median_ms"]))
            table.add("Round trip p99", fmt(field(p, "p99"), "ms", 0), fmt(field(c, "p99"), "ms", 0))
            table.add("Round trip max", fmt(field(p, "max"), "ms", 0), fmt(field(c, "max"), "ms", 0))
            table.add("Answered before the movie's next frame", fmt(share(p), "%", 1), fmt(share(c), "%", 1))
            table.add("Round trips lost (no answer within 1 s)", fmt(field(p, "lost"), "", 0),
                      fmt(field(c, "lost"), "", 0))
            pm, cm = chain_mean(p), chain_mean(c)
            table.add("Chained round trip, mean", fmt(pm, "ms", 3), fmt(cm, "ms", 3),
                      "%.1f" % (pm / cm) if pm and cm else "")

        if "mapmove" in wanted and "player" in by_name:
            print("== map moves: 60 a second for %d s" % options.map_seconds, flush=True)
            r = guarded("map moves", lambda: run_movie_report(
                by_name["player"], server, movie("MapMove", "?seconds=%d" % options.map_seconds), "mapmove",
                options.map_seconds + 90))
            if r:
                print("  player   %s" % r, flush=True)
                table.add("Map moves sent / answered", "%s / %s" % (r["sent"], r["received"]))
                table.add("Map moves dropped", r["dropped"], "", "", "0",
                          verdict(int(r["dropped"]), TARGETS["dropped"]))
                table.add("Longest gap between frames during the load", r["maxFrameGapMs"] + " ms")
                table.add("Frame gaps over 50 ms / over 100 ms", "%s / %s" % (r["gapsOver50ms"],
                                                                            r["gapsOver100ms"]))
                table.add("Frame rate during the load (movie asks 60)", r["fps"] + " fps")

        if "pss" in wanted and clients:
            print("== memory (PSS of the process tree) playing the demo", flush=True)
            start_movie = "/OrlunePro/AppraisalView.swf"
            found = {}
            for client in clients:
                url = None if client.name == "player" else server.origin + start_movie
                found[client.name] = guarded("memory (%s)" % client.name,
                                             lambda: measure_pss(client, server, url, start_movie, 8, 3))
                if found[client.name]:
                    print("  %-8s mean %.1f MiB, peak %.1f MiB over %d processes"
                          % ((client.name,) + found[client.name]), flush=True)
            p, c = found.get("player"), found.get("chromium")
            table.add("PSS playing the demo (mean of 3 samples)", fmt(p and p[0], "MiB", 0),
                      fmt(c and c[0], "MiB", 0), "%.2f" % (p[0] / c[0]) if p and c else "-",
                      "<= %.0f MiB" % TARGETS["pss_mib"], verdict(p and p[0], TARGETS["pss_mib"]))
            table.add("Processes in the tree", p[2] if p else "-", c[2] if c else "-")

        if "urlcache" in wanted:
            if os.access(bench_exe, os.X_OK):
                print("== ClearUrlCacheFor (Google Benchmark, in-memory cache)", flush=True)
                rows = guarded("url cache", lambda: url_cache_benchmark(bench_exe))
                for entries, deleted, real_ms, cpu_ms, ns in rows or []:
                    table.add("ClearUrlCacheFor, %d entries, %d deleted" % (entries, deleted),
                              "%.2f ms (%.0f ns/entry)" % (cpu_ms, ns))
            else:
                notes.append("bench_url_cache not built (%s)" % bench_exe)
    finally:
        if server:
            server.stop()
            with open(os.path.join(run_dir, "access.log"), "w") as f:
                f.writelines(line + "\n" for line in server.log.lines_since(0))
        if xvfb:
            xvfb.stop()

    load_after = os.getloadavg()
    notes.insert(0, "machine: %d cores; load average (1 min) %.1f before, %.1f after the run; other work on the "
                    "machine inflates every timing" % (os.cpu_count() or 0, load_before[0], load_after[0]))
    print()
    print(table.text())
    for note in notes:
        print("note: " + note)
    if options.markdown:
        with open(options.markdown + ".part", "w") as f:
            f.write(table.markdown() + "\n")
            for note in notes:
                f.write("\nNote: %s\n" % note)
        os.replace(options.markdown + ".part", options.markdown)
    if failures:
        print("logs kept in " + run_dir)
        return 1
    shutil.rmtree(run_dir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BenchError as e:
        print("bench: " + str(e), file=sys.stderr)
        sys.exit(1)
