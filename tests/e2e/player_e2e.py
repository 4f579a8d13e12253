#!/usr/bin/env python3
"""End-to-end tests of the Linux program: the real player under a virtual X server, against the loopback
web server tools/serve.py, observed from outside (the server's access log, the X windows, screenshots).

    python3 player_e2e.py [unittest arguments, e.g. PlayerE2E.test_road_view]

Run under an X server of 1600 x 1000 pixels (xvfb-run -a -s "-screen 0 1600x1000x24"). Settings come from
the environment (CTest sets them):
    ORLUNE_E2E_PLAYER  the orlune-swf-player executable
    ORLUNE_E2E_MOVIES  the folder of the compiled test movies (InitProbe.swf, ...)
    ORLUNE_E2E_SERVE   tools/serve.py
    ORLUNE_E2E_OUT     where screenshots are written
Every process a test starts (players, module instances, road-view windows, their web engine helpers)
carries a tag in its environment and is killed when the test ends.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
import uuid

SCREEN = (1600, 1000)
SPLASH_TITLE = "Orlune/Professional(Orlune/Pro)"
PLAYER_TITLE = "Orlune/Professional :: SWF Player"
TAG_VARIABLE = "ORLUNE_E2E_TAG"
MOVIE_COLOUR = (0x66, 0xAA, 0xFF)  # the stage of the InitProbe movie


def setting(name):
    value = os.environ.get(name)
    if not value:
        raise SystemExit(f"player_e2e: {name} is not set")
    return value


def wait_until(condition, timeout, what):
    """Polls condition until it returns something true; fails the test with what after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.1)


def run(args, check=True):
    """Runs a tool (argument vector, no shell) and returns its standard output."""
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30)
    if check and done.returncode != 0:
        raise AssertionError(f"{args[0]} failed: {done.stderr.strip()}")
    return done.stdout


def tagged_processes(tag):
    """The ids of the running processes whose environment carries the tag."""
    needle = f"{TAG_VARIABLE}={tag}".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if needle in environ.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def executable_name(pid):
    try:
        return os.path.basename(os.readlink(f"/proc/{pid}/exe"))
    except OSError:
        return ""


class Site:
    """A temporary copy of the maker's web server: the folders a test needs, served by tools/serve.py."""

    def __init__(self, root, movies):
        self.root = root
        self.movies = movies
        os.makedirs(root, exist_ok=True)

    def movie(self, name, path):
        """Puts the compiled test movie name at path (relative to the site root)."""
        self.file(path, open(os.path.join(self.movies, name + ".swf"), "rb").read())

    def file(self, path, data):
        target = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        temporary = target + ".part"
        with open(temporary, "wb") as out:
            out.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        os.replace(temporary, target)


class PlayerE2E(unittest.TestCase):
    def setUp(self):
        self.player = setting("ORLUNE_E2E_PLAYER")
        self.out = setting("ORLUNE_E2E_OUT")
        os.makedirs(self.out, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix="orlune-e2e-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.tag = uuid.uuid4().hex
        self.addCleanup(self.kill_everything)
        self.site = Site(os.path.join(self.tmp, "site"), setting("ORLUNE_E2E_MOVIES"))
        # The built-in movies: a start movie and a loading movie that stay quiet.
        self.site.movie("InitProbe", "OrlunePro/AppraisalView.swf")
        self.site.movie("InitProbe", "OrluneSWF/loading.swf")
        self.site.file("Local_DaumRoadView.html",
                       "<!DOCTYPE html><html><head><title>Road view</title></head>"
                       "<body style='background:#2a8a3a'>road view</body></html>")
        self.log = os.path.join(self.tmp, "access.log")
        open(self.log, "w").close()
        self.server = subprocess.Popen(
            [sys.executable, setting("ORLUNE_E2E_SERVE"), "--root", self.site.root, "--port", "0", "--log", self.log],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        first = self.server.stdout.readline().split()
        self.assertEqual(first[:1], ["PORT"], "the server did not start")
        self.server_root = f"http://127.0.0.1:{first[1]}"

    def kill_everything(self):
        for _ in range(3):
            pids = tagged_processes(self.tag)
            if not pids:
                break
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.2)
        if hasattr(self, "server"):
            self.server.kill()
            self.server.wait()

    # ---- the program ------------------------------------------------------------------------------

    def start_player(self, *arguments, environment=None):
        env = dict(os.environ)
        env.update(environment or {})
        env.update({
            "ORLUNE_SERVER": self.server_root,
            TAG_VARIABLE: self.tag,
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
        })
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        output = open(os.path.join(self.tmp, "player.out"), "ab")
        self.addCleanup(output.close)
        return subprocess.Popen([self.player, *arguments], env=env, stdout=output, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, cwd=self.tmp)

    def requests(self):
        """The access log as (path with query, status) pairs, in order."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            lines = [line.split() for line in log]
        return [(parts[1], parts[2]) for parts in lines if len(parts) == 3 and parts[0] == "GET"]

    def wait_for_request(self, path, timeout=60, count=1):
        """Waits until path (exactly, query included, as sent) has been fetched count times; returns the
        statuses of those requests."""
        def fetched():
            statuses = [status for sent, status in self.requests() if urllib.parse.unquote(sent) == path]
            return statuses if len(statuses) >= count else None
        return wait_until(fetched, timeout, f"a request of {path}")

    def wait_for_report(self, folder, timeout=60):
        """The InitProbe movie's report, fetched relative to its base: the calls it received."""
        prefix = folder + "report?calls="
        def report():
            for sent, _ in self.requests():
                if sent.startswith(prefix):
                    return urllib.parse.unquote_plus(sent[len(prefix):])
            return None
        return wait_until(report, timeout, f"the movie's report under {folder}")

    # ---- the screen ---------------------------------------------------------------------------------

    def window(self, *search, timeout=60):
        """The first visible window that xdotool finds with the given search arguments."""
        def found():
            ids = run(["xdotool", "search", "--onlyvisible", *search], check=False).split()
            return ids[0] if ids else None
        return wait_until(found, timeout, f"a window {search}")

    def geometry(self, window):
        info = run(["xwininfo", "-id", window])
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"))

    def screenshot(self, name):
        path = os.path.join(self.out, name + ".png")
        run(["import", "-window", "root", path])
        return path

    def pixel(self, image, x, y):
        text = run(["convert", image, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],%[fx:int(255*p{{{x},{y}}}.g)],"
                                                f"%[fx:int(255*p{{{x},{y}}}.b)]", "info:"])
        return tuple(int(v) for v in text.split(","))

    def type_address(self, player_window, address):
        """Types address into the address bar and presses Enter, as a person would."""
        run(["xdotool", "windowfocus", "--sync", player_window])
        run(["xdotool", "mousemove", "--window", player_window, "400", "12", "click", "1"])
        run(["xdotool", "key", "ctrl+a", "BackSpace"])
        run(["xdotool", "type", "--delay", "15", address])
        run(["xdotool", "key", "Return"])

    # ---- the tests ----------------------------------------------------------------------------------

    def test_start_without_argument_opens_the_default_movie_after_the_splash(self):
        self.start_player()
        splash = self.window("--name", re.escape(SPLASH_TITLE))
        left, top, width, height = self.geometry(splash)
        self.assertEqual((width, height), (615, 409))
        self.assertEqual((left, top), ((SCREEN[0] - 615) // 2, (SCREEN[1] - 409) // 2))
        self.screenshot("e2e_splash")
        # It fades: the window's opacity falls below full while it is shown.
        def opacity():
            match = re.search(r"= (\d+)", run(["xprop", "-id", splash, "_NET_WM_WINDOW_OPACITY"], check=False))
            return int(match.group(1)) if match else None
        wait_until(lambda: (opacity() or 0xFFFFFFFF) < 0xFFFFFFFF * 0.9, 20, "the splash to fade")

        self.wait_for_request("/OrluneSWF/loading.swf")
        self.wait_for_request("/OrlunePro/AppraisalView.swf")
        self.wait_for_report("/OrlunePro/")
        player = self.window("--name", re.escape(PLAYER_TITLE))
        # Maximised: the whole screen, as there is no window manager to keep a work area.
        self.assertEqual(self.geometry(player), (0, 0) + SCREEN)
        # The taskbar shows the application's title.
        self.assertIn('"Orlune/Pro SWF Player"', run(["xprop", "-id", player, "_NET_WM_ICON_NAME"]))
        # The splash closes itself five seconds after it was shown.
        wait_until(lambda: not run(["xdotool", "search", "--onlyvisible", "--name", re.escape(SPLASH_TITLE)],
                                   check=False).strip(), 30, "the splash to close")
        self.screenshot("e2e_player")

    def test_movie_is_drawn_in_the_map_area(self):
        self.site.movie("InitProbe", "flashtest/InitProbe.swf")
        self.start_player(self.server_root + "/flashtest/InitProbe.swf")
        self.wait_for_report("/flashtest/")
        # The movie's stage colour shows below the top bar.
        wait_until(lambda: self.pixel(self.screenshot("e2e_movie"), SCREEN[0] // 2, 300) == MOVIE_COLOUR, 60,
                   "the movie to show in the map area")

    def test_command_line_movie_is_fetched_with_its_query_and_initialised_before_its_next_frame(self):
        self.site.movie("InitProbe", "flashtest/InitProbe.swf")
        self.start_player(self.server_root + "/flashtest/InitProbe.swf?local=true")
        self.wait_for_request("/flashtest/InitProbe.swf?local=true")
        report = self.wait_for_report("/flashtest/")
        entries = report.split(";")
        sent_at = entries[0]
        self.assertTrue(sent_at.startswith("sent@"), report)
        frame = sent_at[len("sent@"):]
        calls = [entry for entry in entries[1:] if not entry.startswith("script=")]
        # The four initialisation requests, in order, all on the frame that sent the command.
        self.assertEqual(calls, [f"SetLocalSystem(s:|s:)@{frame}", f"SetLocalSystem(s:)@{frame}",
                                 f"SetLocalSystem()@{frame}", f"SetFileLoadMode(s:LOCAL)@{frame}"], report)
        self.assertNotIn("/OrlunePro/AppraisalView.swf", [path for path, _ in self.requests()])

    def test_module_command_starts_an_instance_that_opens_the_module_movie(self):
        # The base address holds a blank: the new instance still gets the whole address.
        self.site.movie("TraceFinderSender", "flash maps/TraceFinderSender.swf")
        self.site.movie("InitProbe", "flash maps/TraceFinder.swf")
        self.start_player(self.server_root + "/flash maps/TraceFinderSender.swf")
        statuses = self.wait_for_request("/flash maps/TraceFinder.swf?local=true", timeout=90)
        self.assertEqual(statuses[0], "200")
        # The module instance is a player of its own, which runs its movie.
        self.wait_for_report("/flash%20maps/", timeout=60)
        players = [pid for pid in tagged_processes(self.tag) if executable_name(pid) == "orlune-swf-player"]
        self.assertGreaterEqual(len(players), 2)

    def test_road_view_command_opens_the_page_in_a_centred_window(self):
        self.site.movie("RoadViewSender", "flashtest/RoadViewSender.swf")
        player = self.start_player(self.server_root + "/flashtest/RoadViewSender.swf")
        self.wait_for_request("/Local_DaumRoadView.html?x=127.5&y=37.25")
        window = self.window("--class", "orlune-road-view")
        # 1000 x 500, centred on the maximised player window.
        self.assertEqual(self.geometry(window), ((SCREEN[0] - 1000) // 2, (SCREEN[1] - 500) // 2, 1000, 500))
        road_views = [pid for pid in tagged_processes(self.tag) if executable_name(pid) == "orlune-road-view"]
        self.assertEqual(len(road_views), 1)
        # The window is a process of its own: it stays open when the player goes.
        player.kill()
        player.wait()
        time.sleep(1)
        self.assertTrue(os.path.exists(f"/proc/{road_views[0]}"))
        self.assertEqual(self.window("--class", "orlune-road-view", timeout=5), window)

    def test_page_typed_into_the_address_bar_is_shown_in_the_browser(self):
        self.site.file("pages/red.html", "<!DOCTYPE html><html><head><title>Red</title></head>"
                                         "<body style='margin:0;background:rgb(200,30,40)'>지도</body></html>")
        self.start_player()
        self.wait_for_report("/OrlunePro/")
        player = self.window("--name", re.escape(PLAYER_TITLE))
        self.type_address(player, self.server_root + "/pages/red.html")
        self.wait_for_request("/pages/red.html")

        def red_shown():
            shot = self.screenshot("e2e_browser")
            return self.pixel(shot, SCREEN[0] // 2, SCREEN[1] // 2) == (200, 30, 40)
        wait_until(red_shown, 30, "the page to show in the map area")

    def test_missing_flash_runtime_is_reported_and_the_start_goes_on(self):
        # The program alone, without the Flash runtime's folder beside it.
        bare = os.path.join(self.tmp, "bare")
        os.makedirs(bare)
        self.player = shutil.copy2(self.player, bare)
        self.start_player()
        box = self.window("--name", "^오류$", timeout=60)
        self.screenshot("e2e_missing_runtime")
        run(["xdotool", "windowfocus", "--sync", box])
        run(["xdotool", "key", "Return"])
        # The start goes on: the player window comes, with nothing to play in it.
        self.window("--name", re.escape(PLAYER_TITLE), timeout=60)

    def test_movie_loads_relative_to_its_base(self):
        self.site.movie("RelativeLoad", "flashtest/RelativeLoad.swf")
        self.site.file("flashtest/data/relative.txt", "relative file beside the movie")
        self.start_player(self.server_root + "/flashtest/RelativeLoad.swf")
        self.assertEqual(self.wait_for_request("/flashtest/data/relative.txt"), ["200"])

    def player_output(self):
        with open(os.path.join(self.tmp, "player.out"), encoding="utf-8", errors="replace") as out:
            return out.read()

    def test_local_movie_in_a_folder_named_with_a_hash_is_opened_whole(self):
        folder = os.path.join(self.tmp, "maps #1")
        os.makedirs(folder)
        shutil.copy2(os.path.join(setting("ORLUNE_E2E_MOVIES"), "InitProbe.swf"), os.path.join(folder, "map.swf"))
        self.start_player(os.path.join(folder, "map.swf"),
                          environment={"QT_LOGGING_RULES": "orlune.flash.command.debug=true"})
        # The movie ran (its commands reach the host); being local without network access, it sent
        # nothing to the server.
        wait_until(lambda: "fscommand report sent@" in self.player_output(), 60, "the local movie's report")
        self.assertNotIn("/report?calls=", " ".join(path for path, _ in self.requests()))
        if os.geteuid() == 0:
            self.assertEqual(self.player_output().count("Chromium's sandbox cannot run"), 1)

    def test_movie_changed_on_the_server_is_fetched_anew_on_the_next_open(self):
        self.site.movie("InitProbe", "maps/Map.swf")
        address = self.server_root + "/maps/Map.swf"
        self.start_player(address)
        self.wait_for_report("/maps/")
        self.assertEqual(self.wait_for_request("/maps/Map.swf"), ["200"])
        # The server now has another movie under the same address; opening it again fetches it whole
        # (no stale copy from the cache) and plays the new one.
        self.site.movie("RelativeLoad", "maps/Map.swf")
        self.site.file("maps/data/relative.txt", "the new movie's file")
        player = self.window("--name", re.escape(PLAYER_TITLE))
        self.type_address(player, address)
        self.assertEqual(self.wait_for_request("/maps/Map.swf", count=2), ["200", "200"])
        self.wait_for_request("/maps/data/relative.txt")


if __name__ == "__main__":
    unittest.main(verbosity=2)
