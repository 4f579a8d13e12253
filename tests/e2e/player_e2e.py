#!/usr/bin/env python3
"""End-to-end tests of the Linux program: the real player under a virtual X server, against the loopback
web server tools/serve.py, observed from outside (the server's access log, the X windows, screenshots).

    python3 player_e2e.py [unittest arguments, e.g. PlayerE2E.test_road_view]

Run under an X server of 1600 x 1000 pixels (xvfb-run -a -s "-screen 0 1600x1000x24"). Settings come from
the environment (CTest sets them):
    ORLUNE_E2E_PLAYER  the orlune-swf-player executable
    ORLUNE_E2E_MOVIES  the folder of the compiled test movies (InitProbe.swf, ...)
    ORLUNE_E2E_SERVE   tools/serve.py
    ORLUNE_E2E_OUT     where screenshots are written; a failed case leaves its last screenshot and the
                       program's output in <ORLUNE_E2E_OUT>/failed/<case>/ and names them in its failure
    ORLUNE_E2E_MESSAGE_BOX  the message_box_probe executable (the message-box case)
Some cases run under a window manager (openbox), as a desktop user's session would.
Every process a test starts (players, module instances, road-view windows, their web engine helpers)
carries a tag in its environment and is killed when the test ends.
"""

import functools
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
# The skinned frame (core/player/skin.cpp): caption bar height and colours, caption buttons.
CAPTION_HEIGHT = 26
TOP_BAR_HEIGHT = 26
CAPTION_BUTTON = (26, 18)
BUTTON_FACE = (0xF3, 0xF6, 0xFB)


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

    def start_window_manager(self):
        """Starts openbox on the test's display with Debian's configuration and waits until it manages
        windows. Openbox binds Alt+Space to its own window menu; the test's copy of the configuration leaves
        that key to the program, as a desktop without such a binding does."""
        with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as system:
            config = re.sub(r'<keybind key="A-space">.*?</keybind>', "", system.read(), flags=re.S)
        config_file = os.path.join(self.tmp, "openbox-rc.xml")
        with open(config_file, "w", encoding="utf-8") as out:
            out.write(config)
        env = dict(os.environ, **{TAG_VARIABLE: self.tag, "HOME": self.tmp})
        subprocess.Popen(["openbox", "--sm-disable", "--config-file", config_file], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        wait_until(lambda: "window id #" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), 20,
                   "the window manager to start")

    def keep_evidence(self, name):
        """Copies the program's output and a screenshot of the screen as it is now into the build folder;
        returns a text naming them."""
        folder = os.path.join(self.out, "failed", name)
        os.makedirs(folder, exist_ok=True)
        kept = []
        for output in ("player.out", "probe.out", "probe.err"):
            source = os.path.join(self.tmp, output)
            if os.path.exists(source):
                kept.append(shutil.copy(source, os.path.join(folder, output)))
        try:
            screen = os.path.join(folder, "screen.png")
            run(["import", "-window", "root", screen])
            kept.append(screen)
        except (AssertionError, OSError, subprocess.SubprocessError):
            pass
        return "kept for reading: " + (", ".join(kept) if kept else "nothing")

    def player_output(self):
        path = os.path.join(self.tmp, "player.out")
        with open(path, encoding="utf-8", errors="replace") as output:
            return output.read()

    def row(self, image, y, x0, x1):
        """The pixels of one row of a screenshot from x0 to x1 (exclusive), as (r, g, b) tuples."""
        text = run(["convert", image, "-crop", f"{x1 - x0}x1+{x0}+{y}", "+repage", "-depth", "8", "txt:-"])
        return [tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", line).groups())
                for line in text.splitlines()[1:]]

    def column(self, image, x, y0, y1):
        text = run(["convert", image, "-crop", f"1x{y1 - y0}+{x}+{y0}", "+repage", "-depth", "8", "txt:-"])
        return [tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", line).groups())
                for line in text.splitlines()[1:]]

    def frame_extents(self, window):
        """The decoration the window manager puts around the window (left, right, top, bottom)."""
        text = run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], check=False)
        match = re.search(r"= (\d+), (\d+), (\d+), (\d+)", text)
        return tuple(int(v) for v in match.groups()) if match else (0, 0, 0, 0)

    def maximised_player(self, *arguments):
        """Starts the player under the window manager and waits until it is shown maximised; its window."""
        self.start_window_manager()
        self.start_player(*arguments)
        player = self.window("--name", re.escape(PLAYER_TITLE))
        wait_until(lambda: self.geometry(player) == (0, 0) + SCREEN, 30, "the player to be maximised")
        # The splash closes five seconds after it came up.
        wait_until(lambda: not run(["xdotool", "search", "--onlyvisible", "--name", re.escape(SPLASH_TITLE)],
                                   check=False).strip(), 30, "the splash to close")
        return player

    def restored_player(self):
        """The player, maximised at first, restored to its normal size through its caption bar."""
        player = self.maximised_player()
        run(["xdotool", "mousemove", "600", str(CAPTION_HEIGHT // 2), "click", "--repeat", "2", "--delay", "80", "1"])
        wait_until(lambda: self.geometry(player)[2] < SCREEN[0], 20, "the player to be restored")
        return player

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
        # Below the caption bar of the maximised window (which has no border).
        run(["xdotool", "mousemove", "--window", player_window, "400", str(CAPTION_HEIGHT + 12), "click", "1"])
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
        first = self.screenshot("e2e_splash")
        # It fades: the window's opacity falls below full while it is shown.
        def opacity():
            match = re.search(r"= (\d+)", run(["xprop", "-id", splash, "_NET_WM_WINDOW_OPACITY"], check=False))
            return int(match.group(1)) if match else None
        wait_until(lambda: (opacity() or 0xFFFFFFFF) < 0xFFFFFFFF * 0.9, 20, "the splash to fade")
        # This X server composites nothing, so the opacity alone would show nothing: the card's inside is
        # seen to change as the window draws the fade itself.
        card = f"500x250+{left + 40}+{top + 60}"
        def card_mean(image):
            return float(run(["convert", image, "-crop", card, "+repage", "-colorspace", "gray", "-format", "%[fx:mean]",
                              "info:"]))
        start = card_mean(first)
        wait_until(lambda: abs(card_mean(self.screenshot("e2e_splash_fading")) - start) > 0.05, 20,
                   "the card to fade on the screen")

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

    def test_module_commands_in_a_flood_start_at_most_the_bound(self):
        # 1,000 module commands in one frame: at most 4 instances a second and 16 alive start, the rest is
        # dropped and logged, and the player goes on.
        self.site.movie("ModuleFlood", "flashtest/ModuleFlood.swf")
        self.site.movie("InitProbe", "flashtest/TraceFinder.swf")
        self.start_player(self.server_root + "/flashtest/ModuleFlood.swf")
        self.wait_for_request("/flashtest/TraceFinder.swf?local=true", timeout=90)
        output = os.path.join(self.tmp, "player.out")

        def dropped():
            with open(output, encoding="utf-8", errors="replace") as out:
                return "module instance start(s) over the limit" in out.read()
        wait_until(dropped, 60, "the dropped starts in the player's log")
        time.sleep(5)  # instances that were admitted have had time to ask for their movie
        modules = [sent for sent, _ in self.requests()
                   if urllib.parse.unquote(sent) == "/flashtest/TraceFinder.swf?local=true"]
        players = [pid for pid in tagged_processes(self.tag) if executable_name(pid) == "orlune-swf-player"]
        print(f"1,000 module commands started {len(modules)} instances")
        self.assertGreaterEqual(len(modules), 1)
        self.assertLessEqual(len(modules), 16)
        self.assertLessEqual(len(players), 1 + 16)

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


    def test_initial_settings_scale_the_stage_whole_and_centred_on_the_background_colour(self):
        # A dark 400 x 300 stage with a blue 200 x 150 box in its middle, alignment left to the host.
        self.site.movie("StageProbe", "flashtest/StageProbe.swf")
        self.maximised_player(self.server_root + "/flashtest/StageProbe.swf")
        top = CAPTION_HEIGHT + TOP_BAR_HEIGHT  # maximised: no border
        area = (0, top, SCREEN[0], SCREEN[1] - top)
        scale = min(area[2] / 400, area[3] / 300)
        centre = (area[0] + area[2] // 2, area[1] + area[3] // 2)
        blue = (0x20, 0x40, 0xC0)

        def shown():
            shot = self.screenshot("e2e_stage")
            return shot if self.pixel(shot, *centre) == blue else None
        shot = wait_until(shown, 60, "the movie's box in the middle of the map area")
        # Scaled whole (Scale "ShowAll") and centred (SAlign ""): the box keeps the stage's proportions and
        # lies in the middle, both ways.
        row = self.row(shot, centre[1], 0, SCREEN[0])
        xs = [x for x, colour in enumerate(row) if colour == blue]
        column = self.column(shot, centre[0], top, SCREEN[1])
        ys = [top + y for y, colour in enumerate(column) if colour == blue]
        self.assertAlmostEqual(xs[-1] - xs[0] + 1, 200 * scale, delta=3)
        self.assertAlmostEqual(ys[-1] - ys[0] + 1, 150 * scale, delta=3)
        self.assertAlmostEqual((xs[0] + xs[-1]) / 2, centre[0], delta=2)
        self.assertAlmostEqual((ys[0] + ys[-1]) / 2, centre[1], delta=2)
        # BGColor "FFFFFF" over the movie's dark stage colour: white around the box, on the stage and in the
        # borders beside it.
        stage_left = centre[0] - 200 * scale
        for x, y in ((int(stage_left + 40 * scale), centre[1]), (centre[0], int(area[1] + 30 * scale)),
                     (int(stage_left) - 20, centre[1]), (5, centre[1])):
            self.assertEqual(self.pixel(shot, x, y), (255, 255, 255), (x, y))

    def test_caption_bar_shows_the_caption_and_two_buttons(self):
        player = self.maximised_player()
        # The program draws its frame: the window manager adds none.
        self.assertEqual(self.frame_extents(player), (0, 0, 0, 0))
        shot = self.screenshot("e2e_caption_bar")
        middle = CAPTION_HEIGHT // 2
        # Two buttons at the right end, nothing further left but the bar itself.
        right = SCREEN[0] - 4
        maximise = right - CAPTION_BUTTON[0] // 2
        minimise = right - CAPTION_BUTTON[0] - 2 - CAPTION_BUTTON[0] // 2
        third = right - 2 * (CAPTION_BUTTON[0] + 2) - CAPTION_BUTTON[0] // 2
        self.assertEqual(self.pixel(shot, maximise - 8, middle - 5), BUTTON_FACE)
        self.assertEqual(self.pixel(shot, minimise - 8, middle - 5), BUTTON_FACE)
        self.assertNotEqual(self.pixel(shot, third, middle - 5), BUTTON_FACE)
        # The caption: white text on the bar's gradient at its left end.
        text = self.row(shot, middle, 0, 300)
        self.assertIn((255, 255, 255), text)
        bar = self.pixel(shot, 700, middle)
        self.assertLess(bar[0], 0x80)  # the bar's blue
        self.assertGreater(bar[2], 0x80)
        # The minimise button minimises.
        run(["xdotool", "mousemove", str(minimise), str(middle), "click", "1"])
        wait_until(lambda: "_NET_WM_STATE_HIDDEN" in run(["xprop", "-id", player, "_NET_WM_STATE"], check=False), 20,
                   "the player to be minimised")

    def test_system_menu_offers_the_korean_items_the_state_allows(self):
        player = self.maximised_player()
        # Right click on the caption: the skinned menu (이전 크기로 복원, 최소화, 닫기 while maximised).
        before = set(run(["xdotool", "search", "--onlyvisible", "--class", "orlune-swf-player"], check=False).split())
        run(["xdotool", "mousemove", "300", str(CAPTION_HEIGHT // 2), "click", "3"])
        menu = wait_until(lambda: [w for w in run(["xdotool", "search", "--onlyvisible", "--class", "orlune-swf-player"],
                                                  check=False).split() if w not in before and w != player],
                          20, "the system menu")[0]
        left, top, width, height = self.geometry(menu)
        self.assertEqual((left, top), (300, CAPTION_HEIGHT // 2))
        self.assertGreaterEqual(height, 3 * 23)  # three items of 23 pixels and a separator
        self.assertLess(height, 4 * 23 + 12)
        self.screenshot("e2e_system_menu")
        # The first item restores the window.
        run(["xdotool", "key", "Down", "Return"])
        wait_until(lambda: self.geometry(player)[2] < SCREEN[0], 20, "the player to be restored")
        # Alt+Space opens it again, now with 최소화, 최대화, 닫기; the second item maximises.
        run(["xdotool", "windowfocus", "--sync", player])
        run(["xdotool", "key", "alt+space"])
        wait_until(lambda: [w for w in run(["xdotool", "search", "--onlyvisible", "--class", "orlune-swf-player"],
                                           check=False).split() if w not in before and w != player],
                   20, "the system menu after Alt+Space")
        self.screenshot("e2e_system_menu_restored")
        run(["xdotool", "key", "Down", "Down", "Return"])
        wait_until(lambda: self.geometry(player) == (0, 0) + SCREEN, 20, "the player to be maximised again")

    def drag(self, start, moves):
        """Presses the left button at start, moves the pointer through moves, releases it. The window
        manager takes the pointer over some time after the press: the moves wait for it."""
        run(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"])
        time.sleep(0.6)
        for x, y in moves:
            run(["xdotool", "mousemove", str(x), str(y)])
            time.sleep(0.08)
        time.sleep(0.3)
        run(["xdotool", "mouseup", "1"])

    def test_window_dragged_near_a_screen_edge_snaps_to_it(self):
        player = self.restored_player()
        left, top, width, height = self.geometry(player)
        grab = (left + 200, top + CAPTION_HEIGHT // 2)
        # Drag the caption so that the window's left edge ends 3 pixels right of the screen's, its top 40
        # pixels down: the left edge snaps onto the screen's edge, the top stays.
        target = (3 + 200, 40 + CAPTION_HEIGHT // 2)
        steps = 12
        self.drag(grab, [(grab[0] + (target[0] - grab[0]) * step // steps,
                          grab[1] + (target[1] - grab[1]) * step // steps) for step in range(1, steps + 1)])
        wait_until(lambda: self.geometry(player)[:2] == (0, 40), 20, "the window to snap to the left edge")
        self.screenshot("e2e_snapped")
        # Dragged to 8 pixels from the edge: it stays where it was put.
        left, top, _, _ = self.geometry(player)
        grab = (left + 200, top + CAPTION_HEIGHT // 2)
        self.drag(grab, [(grab[0] + 2 * step, grab[1]) for step in range(1, 5)])
        wait_until(lambda: self.geometry(player)[:2] == (8, 40), 20, "the window to stay 8 pixels off the edge")
        # The border resizes it through the window manager: its right edge dragged 100 pixels further.
        left, top, width, height = self.geometry(player)
        edge = (left + width - 2, top + height // 2)
        self.drag(edge, [(edge[0] + 20 * step, edge[1]) for step in range(1, 6)])
        wait_until(lambda: self.geometry(player) == (left, top, width + 100, height), 20,
                   "the window to be 100 pixels wider")

    def test_maximised_window_fills_the_work_area(self):
        # A window that keeps the top 60 pixels of the screen for itself, as a panel does: the work area
        # is the rest.
        self.start_window_manager()
        env = dict(os.environ, **{TAG_VARIABLE: self.tag})
        subprocess.Popen([setting("ORLUNE_E2E_MESSAGE_BOX"), "information", "ok", "panel"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        panel = self.window("--name", "^정보$", timeout=30)
        run(["xprop", "-id", panel, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", "0, 0, 60, 0"])
        wait_until(lambda: re.search(r"= 0, 60, 1600, 940", run(["xprop", "-root", "_NET_WORKAREA"], check=False)), 20,
                   "the work area to shrink")
        self.start_player()
        player = self.window("--name", re.escape(PLAYER_TITLE))
        wait_until(lambda: self.geometry(player) == (0, 60, SCREEN[0], SCREEN[1] - 60), 30,
                   "the player to fill the work area")
        self.screenshot("e2e_work_area")

    def test_message_box_of_each_kind_shows_its_korean_caption_and_buttons(self):
        self.start_window_manager()
        probe = setting("ORLUNE_E2E_MESSAGE_BOX")
        cases = [("warning", "ok", "알림", "Return", "ok"), ("error", "ok", "오류", "Return", "ok"),
                 ("information", "ok", "정보", "Return", "ok"), ("confirmation", "yesno", "확인", "Return", "yes"),
                 ("confirmation", "yesno", "확인", "Escape", "no")]
        env = dict(os.environ, **{TAG_VARIABLE: self.tag})
        output = os.path.join(self.tmp, "probe.out")
        for kind, buttons, caption, key, result in cases:
            with open(output, "wb") as out, open(os.path.join(self.tmp, "probe.err"), "ab") as errors:
                box = subprocess.Popen([probe, kind, buttons, "지도 파일을 열 수 없습니다."], env=env, stdout=out,
                                       stderr=errors, stdin=subprocess.DEVNULL)
                window = self.window("--name", f"^{caption}$", timeout=30)
                # Drawn by the program: no frame of the window manager around it.
                self.assertEqual(self.frame_extents(window), (0, 0, 0, 0), kind)
                self.assertGreater(self.geometry(window)[2], 200, kind)
                run(["xdotool", "windowfocus", "--sync", window])
                time.sleep(0.2)
                self.screenshot(f"e2e_message_box_{kind}_{buttons}")
                run(["xdotool", "key", key])
                self.assertEqual(box.wait(timeout=20), 0, kind)
            with open(output, encoding="utf-8") as out:
                self.assertEqual(out.read().strip(), f"result={result}", (kind, key))

    def test_movie_that_cannot_be_played_is_logged_and_the_next_one_opens(self):
        self.site.file("flashtest/corrupt.swf", b"this is no movie at all, only some text" * 20)
        whole = open(os.path.join(self.site.movies, "InitProbe.swf"), "rb").read()
        self.site.file("flashtest/cut.swf", whole[: len(whole) // 2])
        self.site.movie("InitProbe", "flashtest/InitProbe.swf")
        missing = self.server_root + "/flashtest/missing.swf"
        player = self.maximised_player(missing)
        self.assertEqual(self.wait_for_request("/flashtest/missing.swf"), ["404"])
        middle = (SCREEN[0] // 2, (SCREEN[1] + CAPTION_HEIGHT + TOP_BAR_HEIGHT) // 2)
        for address in (missing, self.server_root + "/flashtest/corrupt.swf", self.server_root + "/flashtest/cut.swf"):
            if address != missing:
                self.type_address(player, address)
            # The failure and its address go to the program's log; the runtime shows no panel of its own:
            # the map area keeps the control's white.
            wait_until(lambda: f"the movie {address} cannot be played" in self.player_output(), 60,
                       f"the failure of {address} in the log")
            time.sleep(0.5)
            shot = self.screenshot("e2e_unplayable")
            for point in (middle, (200, middle[1]), (SCREEN[0] - 200, SCREEN[1] - 100)):
                self.assertEqual(self.pixel(shot, *point), (255, 255, 255), (address, point))
        # The program goes on: the next movie plays.
        self.type_address(player, self.server_root + "/flashtest/InitProbe.swf")
        self.wait_for_report("/flashtest/")
        wait_until(lambda: self.pixel(self.screenshot("e2e_after_unplayable"), *middle) == MOVIE_COLOUR, 60,
                   "the next movie to show")


def keeps_evidence(test):
    """Wraps a case so that its failure keeps a screenshot and the program's output and names them."""
    @functools.wraps(test)
    def case(self):
        try:
            test(self)
        except unittest.SkipTest:
            raise
        except Exception as failure:
            raise AssertionError(f"{failure}\n{self.keep_evidence(test.__name__)}") from failure
    return case


for _name in [name for name in vars(PlayerE2E) if name.startswith("test_")]:
    setattr(PlayerE2E, _name, keeps_evidence(getattr(PlayerE2E, _name)))


if __name__ == "__main__":
    unittest.main(verbosity=2)
