#!/usr/bin/env python3
"""End-to-end tests of the Windows program OrluneMapSystem.exe (x86_64) under wine64 on a virtual X
display, observed from outside: the lines the stand-in controls append to their log, the loopback
server's access log, the probe program (e2e_probe.exe) for window state and dropped files, xdotool for
typing, and screenshots (ImageMagick).

Run by scripts/test.d/win32.sh under xvfb-run, with WINEPREFIX naming a prefix where the Flash control
is not registered (the program registers its own stand-in at start-up) and a Wine server of its own:
    program_e2e.py --build build/win32-x86_64 --out build/win32-e2e

Exits non-zero when a check fails; the screenshot and the program's output are kept and named."""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import threading
import time

FLASH_STREAM_PROPERTIES = [  # the Flash control's 28 properties: None = no string, "" = empty string
    "", None, None, "Window", "-1", "-1", "High", "", "-1", None, "", "ShowAll", "0", "0", "FFFFFF", None, "",
    "OBJECT", "1", "0", None, "0", "all", "false", "false", "-1", "scale", "-1"]


def flash_stream():
    """The 352 bytes the player window stores for the Flash control, written out independently."""
    out = b"gUfU" + struct.pack("<Iii", 0x0E00, 26670, 14605)
    for value in FLASH_STREAM_PROPERTIES:
        if value == "OBJECT":
            out += struct.pack("<H", 13) + bytes(16)
        elif value is None:
            out += struct.pack("<HI", 8, 0)
        else:
            text = (value + "\0").encode("utf-16-le")
            out += struct.pack("<HI", 8, len(text)) + text
    return out


class Failure(Exception):
    pass


class Run:
    def __init__(self, options, name):
        self.options = options
        self.name = name
        self.folder = os.path.join(options.out, name)
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)
        self.wine = options.wine64
        self.log = os.path.join(self.folder, "stand_in.log")
        self.output = os.path.join(self.folder, "program.out")
        self.screenshot = os.path.join(self.folder, "screen.png")
        self.app = os.path.join(self.folder, "app")
        os.makedirs(self.app)
        shutil.copy(os.path.join(options.build, "bin", "OrluneMapSystem.exe"), self.app)
        self.process = None

    def windows_path(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def start(self, args=()):
        env = dict(os.environ)
        env["ORLUNE_SERVER"] = self.options.server
        env["ORLUNE_STAND_IN_LOG"] = self.windows_path(self.log)
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen([self.wine, os.path.join(self.app, "OrluneMapSystem.exe"), *args],
                                            stdout=out, stderr=subprocess.STDOUT, env=env, cwd=self.folder)

    def lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n").split(" ", 2) for line in f]
        except FileNotFoundError:
            return []

    def records(self, pid=None):
        """(pid, what, details) of every log line, of one process when pid is given."""
        out = []
        for parts in self.lines():
            while len(parts) < 3:
                parts.append("")
            if pid is None or parts[0] == pid:
                out.append(tuple(parts))
        return out

    def wait_for(self, what, predicate, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            result = predicate()
            if result:
                return result
            time.sleep(0.2)
        raise Failure("timed out waiting for " + what)

    def first_pid(self):
        """The program's process: the first to log, regsvr32's registrations aside."""
        return next((r[0] for r in self.records() if r[1] != "DllRegisterServer"), None)

    def probe(self, *args):
        result = subprocess.run([self.wine, os.path.join(self.options.build, "bin", "e2e_probe.exe"), *args],
                                capture_output=True, text=True, timeout=60)
        return result.stdout

    def state(self, pid):
        state = {}
        for line in self.probe("state", pid).splitlines():
            key, _, value = line.partition(" ")
            if key in ("panel", "subpanel", "button", "child"):
                state.setdefault(key, []).append(value)
            else:
                state[key] = value
        return state

    def shoot(self):
        subprocess.run(["import", "-window", "root", self.screenshot], capture_output=True, timeout=60)


def check(condition, message):
    if not condition:
        raise Failure(message)


def covers_work_area(state):
    """Maximised to the work area: the client area at least covers it (the frame may lie outside)."""
    if "workarea" not in state or "window" not in state:
        return False
    work = [int(v) for v in state["workarea"].split()]
    window = [int(v) for v in state["window"].split()]
    return window[2] >= work[2] and window[3] >= work[3]


def window_checks(run, pid):
    # The maximised state is set before the window has its new size: both are waited for.
    last = {}

    def maximised():
        last.clear()
        last.update(run.state(pid))
        return dict(last) if last.get("maximized") == "1" and covers_work_area(last) else None

    try:
        state = run.wait_for("the maximised player window", maximised, timeout=20)
    except Failure:
        if last.get("maximized") == "1":
            raise Failure("window %s does not cover the work area %s" % (last.get("window"), last.get("workarea")))
        raise
    check(state.get("visible") == "1", "the player window is not visible")
    check(state.get("caption") == "Orlune/Professional :: SWF Player", "caption: %r" % state.get("caption"))
    # The taskbar button is the application's: its window owns the player window and carries the title.
    check(state.get("owner") == "Orlune/Pro SWF Player" and state.get("ownervisible") == "1",
          "taskbar window: %r, visible %r" % (state.get("owner"), state.get("ownervisible")))

    tops = [[int(v) for v in p.split()] for p in state.get("panel", [])]
    check(any(p[3] == 26 for p in tops), "no top bar 26 pixels high among %s" % tops)
    buttons = " ".join(state.get("button", []))
    for caption in ("이동", "열기", "FlashOCX등록"):
        check(caption in buttons, "no button %s in %s" % (caption, buttons))
    return state


def test_start_up(options):
    """No argument: window, stored state, Base and the default movie, the four requests, typing, drops."""
    run = Run(options, "start_up")
    try:
        run.start()
        pid = run.wait_for("the first control", run.first_pid)
        default_movie = options.server + "/OrlunePro/AppraisalView.swf"
        run.wait_for("the default start movie", lambda: any(
            r[1] == "LoadMovie" and r[2] == default_movie for r in run.records(pid)))
        window_checks(run, pid)

        records = run.records(pid)
        loads = [r[2].split(" ", 1) for r in records if r[1] == "Load"]
        check(len(loads) == 2, "two controls load stored state, got %d" % len(loads))
        check(loads[0][0] == "352" and bytes.fromhex(loads[0][1]) == flash_stream(),
              "the Flash control got other bytes: %s" % loads[0][1])
        browser = bytes.fromhex(loads[1][1])
        check(len(browser) == 156 and struct.unpack("<Iii", browser[:12]) == (76, 26670, 14605),
              "the browser got other bytes: %s" % loads[1][1])
        check(("PutSilent", "true") in [(r[1], r[2]) for r in records], "Silent was not set")
        check(("PutBase", options.server + "/OrlunePro/") in [(r[1], r[2]) for r in records], "Base was not set")

        # "onApplicationInitialize" is answered with the four requests before the event returns.
        run.wait_for("the initialisation event", lambda: any(
            r[1] == "FSCommand-end" for r in run.records(pid)))
        records = run.records(pid)
        begin = next(i for i, r in enumerate(records) if r[1] == "FSCommand-begin")
        end = next(i for i, r in enumerate(records) if r[1] == "FSCommand-end")
        calls = [r[2] for r in records[begin:end] if r[1] == "CallFunction"]
        check(records[begin][2].startswith("onApplicationInitialize"), "first event: %s" % records[begin][2])
        expected = [
            '<invoke name="SetLocalSystem"><arguments><string></string><string></string></arguments></invoke>',
            '<invoke name="SetLocalSystem"><arguments><string></string></arguments></invoke>',
            '<invoke name="SetLocalSystem"><arguments></arguments></invoke>',
            '<invoke name="SetFileLoadMode"><arguments><string>LOCAL</string></arguments></invoke>']
        check(calls == expected, "requests inside the event: %s" % calls)
        # The second timer step left the keyboard focus in the Flash control.
        check(run.state(pid).get("focus") == "OrluneFlashStandIn", "focus: %r" % run.state(pid).get("focus"))

        # An address typed into the edit box reaches the browser control.
        state = run.state(pid)
        edit = [int(v) for v in state["edit"].split()]
        page = options.server + "/typed/page.html"
        subprocess.run(["xdotool", "mousemove", str(edit[0] + 40), str(edit[1] + edit[3] // 2), "click", "1"],
                       check=True)
        subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "30", page], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        run.wait_for("the typed address in the browser", lambda: any(
            r[1] == "Navigate" and r[2].startswith(page + "\t") for r in run.records(pid)), timeout=20)
        navigate = [r[2] for r in run.records(pid) if r[1] == "Navigate" and r[2].startswith(page)][0]
        check(navigate.endswith("\t5----"), "Navigate is called with four missing arguments: %s" % navigate)

        # A dropped movie opens; a text file after it stops the drop.
        movies = os.path.join(run.folder, "dropped")
        os.makedirs(movies)
        paths = []
        for name in ("a.swf", "b.txt", "c.swf"):
            with open(os.path.join(movies, name), "w") as f:
                f.write("#fscommands\n")
            paths.append(run.windows_path(os.path.join(movies, name)))
        check(run.probe("drop", pid, *paths) == "", "the drop could not be posted")
        run.wait_for("the dropped movie", lambda: any(
            r[1] == "LoadMovie" and r[2] == paths[0] for r in run.records(pid)))
        time.sleep(1)
        loaded = [r[2] for r in run.records(pid) if r[1] == "LoadMovie"]
        check(paths[2] not in loaded, "the movie after the text file was opened too")
        check(run.state(pid).get("edittext") == paths[0], "the address bar does not show the dropped movie")
        run.shoot()

        # A failure that reaches the event dispatch shows an error box with the caption of its kind.
        failing = os.path.join(movies, "stand-in-fails.swf")
        with open(failing, "w") as f:
            f.write("#fscommands\n")
        check(run.probe("drop", pid, run.windows_path(failing)) == "", "the drop could not be posted")
        box = run.wait_for("the error box", lambda: (lambda d: d if "caption" in d else None)(dict(
            line.partition(" ")[::2] for line in run.probe("dialog", pid).splitlines())), timeout=20)
        check(box.get("caption") == "오류", "error box caption: %r" % box.get("caption"))
        check("the stand-in cannot play this movie" in box.get("text", ""), "error box text: %r" % box.get("text"))
        check(box.get("ok") == "확인", "error box button: %r" % box.get("ok"))

        # The skinned frame: a caption bar with minimise and maximise only; edges snap to the work area.
        hits = run.probe("caption", pid).split()
        check("8" in hits and "9" in hits and "2" in hits, "caption hit codes: %s" % hits)
        check("20" not in hits and "3" not in hits, "a close or system-menu box in the caption: %s" % hits)
        check(run.probe("snap", pid, "3", "-4").split() == ["0", "0"], "an edge 3 and 4 pixels off did not snap")
        check(run.probe("snap", pid, "20", "30").split() == ["20", "30"], "an edge 20 pixels off snapped")

        # Closing the window ends the program, with exit code 0.
        run.probe("close", pid)
        try:
            code = run.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after its window was closed")
        check(code == 0, "exit code %d after closing" % code)
    except Exception:
        run.shoot()
        raise
    finally:
        stop(options)
    return run

FLASH_CLSID = "{D27CDB6E-AE6D-11CF-96B8-444553540000}"


def prefix_path(*parts):
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *parts)


def find_path(root, *parts):
    """root joined with parts, each matched without regard to case as Windows does; None when missing."""
    path = root
    for part in parts:
        if not os.path.isdir(path):
            return None
        match = [name for name in os.listdir(path) if name.lower() == part.lower()]
        if not match:
            return None
        path = os.path.join(path, match[0])
    return path


def dialog(run, pid, choose):
    """The message box's caption, text and buttons ({id: (text, x, y, w, h)}), once it is up."""
    def look():
        out = run.probe("dialog", pid, str(choose))
        if not out.startswith("caption"):
            return None
        box = {"buttons": {}}
        for line in out.splitlines():
            key, _, value = line.partition(" ")
            if key == "button":
                id_, x, y, w, h, text = value.split(" ", 5)
                box["buttons"][int(id_)] = (text, int(x), int(y), int(w), int(h))
            else:
                box[key] = value
        return box
    return run.wait_for("a message box", look, timeout=20)


def shoot_burst(folder, seconds):
    started = time.time()
    while time.time() - started < seconds:
        name = "splash-%04d.png" % int((time.time() - started) * 1000)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name)], capture_output=True, timeout=60)
        time.sleep(0.3)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.3", "mousedown", "1", "sleep", "0.1",
                    "mouseup", "1"], check=True)


def test_provisioning(options):
    """Fresh start: splash, the control written and registered before the window; second start writes nothing;
    the registration command with its Korean boxes, three installations and two deployments."""
    run = Run(options, "provisioning")
    chrome = None
    try:
        subprocess.run([options.wine64, "reg", "delete", "HKCR\\CLSID\\" + FLASH_CLSID, "/f"], capture_output=True,
                       timeout=60)
        # As in a fresh prefix: no system copy of the control (the start-up check would register that one).
        macromed = find_path(prefix_path("windows"), "syswow64", "Macromed")
        if macromed:
            shutil.rmtree(macromed)
        private = os.path.join(run.app, "Flash64.ocx")
        run.start()
        # Screenshots of the first seconds, splash-<ms>.png: the splash is up before the player window
        # shows, which (with no window manager to keep the splash topmost) is then drawn over it.
        shots = threading.Thread(target=shoot_burst, args=(run.folder, 4.0))
        shots.start()
        # The splash: up, topmost, 615 x 409, fading, then gone.
        pid = run.wait_for("the program's first control", run.first_pid)
        splash = run.wait_for("the splash", lambda: (lambda o: o.split() if o.startswith("splash") else None)(
            run.probe("splash", pid)), timeout=10)
        check(splash[1] == "1" and splash[3:5] == ["615", "409"], "splash: %s" % splash)
        alphas = set()
        run.wait_for("the splash closing", lambda: (lambda o: alphas.add(o.split()[2]) if o.startswith("splash")
                                                      else True)(run.probe("splash", pid)), timeout=15)
        check(len(alphas) > 1, "the splash did not fade: alpha %s" % sorted(alphas))
        shots.join()

        # Registered (by regsvr32, another process) before the window created its control.
        records = run.records()
        registered = [i for i, r in enumerate(records) if r[1] == "DllRegisterServer" and r[2] == "ok"]
        first_control = next(i for i, r in enumerate(records) if r[0] == pid)
        # The registering process logs only its registration.
        check(registered and registered[0] < first_control and records[registered[0]][0] != pid,
              "the control was not registered before the window: %s" % records[:5])
        check(os.path.exists(private), "the start-up check did not write %s" % private)
        written = os.stat(private).st_mtime_ns
        window_checks(run, pid)
        run.probe("close", pid)
        run.process.wait(timeout=30)

        # The second start finds the control creatable: nothing written, nothing registered.
        os.remove(run.log)
        time.sleep(0.05)
        run.start()
        pid = run.wait_for("the second start's control", run.first_pid)
        state = window_checks(run, pid)
        check(os.stat(private).st_mtime_ns == written, "the second start wrote the control again")
        check(not any(r[1] == "DllRegisterServer" for r in run.records()), "the second start registered again")

        # A browser running: a stand-in process named like Chrome's.
        idle = os.path.join(run.folder, "chrome.exe")
        shutil.copy(os.path.join(options.build, "bin", "win32_idle.exe"), idle)
        chrome = subprocess.Popen([options.wine64, idle, "120000"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        # The splash gone first: it lies over the middle of the screen, where the boxes open.
        run.wait_for("the splash closing", lambda: run.probe("splash", pid).startswith("nosplash"), timeout=15)
        button = next(b for b in state["button"] if b.startswith("FlashOCX등록 "))
        x, y, w, h = (int(v) for v in button.split()[1:])
        time.sleep(1)
        click(x + w // 2, y + h // 2)
        box = dialog(run, pid, 0)
        check(box.get("caption") == "확인" and box.get("text") == "FlashOCX를등록하시겠습니까?",
              "confirmation box: %r %r" % (box.get("caption"), box.get("text")))
        check({i: b[0] for i, b in box["buttons"].items()} == {6: "예", 7: "아니오"}, "buttons: %s" % box["buttons"])
        run.shoot()
        shutil.copy(run.screenshot, os.path.join(run.folder, "confirmation.png"))
        yes = box["buttons"][6]
        click(yes[1] + yes[3] // 2, yes[2] + yes[4] // 2)
        box = run.wait_for("the closing box", lambda: (lambda b: b if b.get("caption") != "확인" else None)(
            dialog(run, pid, 0)), timeout=60)
        check(box.get("caption") == "오류" and box.get("text") == "Google Chrome이 실행중입니다.\\r\\n닫고 다시하세요)",
              "closing box: %r %r" % (box.get("caption"), box.get("text")))
        run.shoot()
        shutil.copy(run.screenshot, os.path.join(run.folder, "browser_running.png"))
        ok = box["buttons"][1]
        click(ok[1] + ok[3] // 2, ok[2] + ok[4] // 2)

        # The three installations and the two deployments, in the prefix's folders.
        windows = prefix_path("windows")
        for parts in (("syswow64", "Macromed", "Flash", "Flash64.ocx"), ("syswow64", "Macromed", "Flash", "Flash.ocx")):
            check(find_path(windows, *parts), "not installed: %s" % "\\".join(parts))
        registrations = [r for r in run.records() if r[1] == "DllRegisterServer" and r[2] == "ok"]
        check(len(registrations) == 3, "three registrations, got %d" % len(registrations))
        local = [find_path(user, "AppData", "Local") for user in
                 (os.path.join(prefix_path("users"), u) for u in os.listdir(prefix_path("users")))]
        local = next(p for p in local if p and find_path(p, "Google"))
        for browser in (("Google", "Chrome"), ("Microsoft", "Edge")):
            for name in ("pepflashplayer.dll", "manifest.fingerprint", "manifest.json"):
                check(find_path(local, *browser, "User Data", "PepperFlash", "32.0.0.465", name),
                      "not deployed: %s %s" % ("\\".join(browser), name))

        # With no browser running the command says it is done.
        chrome.terminate()
        chrome.wait(timeout=30)
        run.wait_for("the closing box gone", lambda: dialog_gone(run, pid), timeout=10)
        click(x + w // 2, y + h // 2)
        yes = dialog(run, pid, 0)["buttons"][6]
        click(yes[1] + yes[3] // 2, yes[2] + yes[4] // 2)
        box = run.wait_for("the done box", lambda: (lambda b: b if "등록하였습니다" in b.get("text", "") else None)(
            dialog(run, pid, 0)), timeout=60)
        check(box.get("caption") == "확인" and box.get("text") == "등록하였습니다.\\r\\n(웹브라우저가 실행중이면 다시하세요)",
              "done box: %r %r" % (box.get("caption"), box.get("text")))
        check({i: b[0] for i, b in box["buttons"].items()} == {1: "확인"}, "done box buttons: %s" % box["buttons"])
        run.probe("dialog", pid, "1")
        run.probe("close", pid)
        check(run.process.wait(timeout=30) == 0, "exit code after closing")
    except Exception:
        run.shoot()
        raise
    finally:
        if chrome is not None and chrome.poll() is None:
            chrome.kill()
        stop(options)
    return run


def dialog_gone(run, pid):
    return run.probe("dialog", pid, "0").startswith("nodialog")



def test_module_instance(options):
    """A module command starts a second instance with the quoted parameter (a base address with blanks)."""
    run = Run(options, "module_instance")
    try:
        folder = os.path.join(run.folder, "my maps")
        os.makedirs(folder)
        with open(os.path.join(folder, "start.swf"), "w") as f:
            f.write("#fscommands\nTraceFinder\t\n")
        with open(os.path.join(folder, "TraceFinder.swf"), "w") as f:
            f.write("#fscommands\nonMapLoad\t\n")
        movie = run.windows_path(os.path.join(folder, "start.swf"))
        run.start([movie])
        pid = run.wait_for("the first control", run.first_pid)
        module = run.windows_path(os.path.join(folder, "TraceFinder.swf")) + "?local=true"
        second = run.wait_for("the module instance", lambda: next(
            (r[0] for r in run.records() if r[0] != pid and r[1] == "LoadMovie" and r[2] == module), None), timeout=40)
        run.wait_for("the module movie playing", lambda: any(
            r[1] == "FSCommand-end" and r[2].startswith("onMapLoad") for r in run.records(second)))
        run.shoot()
    except Exception:
        run.shoot()
        raise
    finally:
        stop(options)
    return run


def stop(options):
    subprocess.run([options.wineserver, "-k"], capture_output=True)
    subprocess.run([options.wineserver, "-w"], capture_output=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--wine64", default=shutil.which("wine64") or "/usr/lib/wine/wine64")
    parser.add_argument("--wineserver", default=shutil.which("wineserver") or "wineserver")
    parser.add_argument("--only", help="run only the test of this name (start_up, module_instance, provisioning)")
    options = parser.parse_args()
    options.out = os.path.abspath(options.out)
    options.build = os.path.abspath(options.build)
    os.makedirs(options.out, exist_ok=True)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

    # The maker's server: the default start movie and the loading movie as stand-in movie scripts.
    site = os.path.join(options.out, "site")
    shutil.rmtree(site, ignore_errors=True)
    for path, text in (("OrlunePro/AppraisalView.swf", "#fscommands\nonApplicationInitialize\t\n"
                        "CallMapCenterlatlong\t127.5,37.25\n"),
                       ("OrluneSWF/loading.swf", "#fscommands\n"),
                       ("typed/page.html", "<html></html>\n")):
        os.makedirs(os.path.dirname(os.path.join(site, path)), exist_ok=True)
        with open(os.path.join(site, path), "w") as f:
            f.write(text)
    access = os.path.join(options.out, "access.log")
    server = subprocess.Popen([sys.executable, os.path.join(root, "tools", "serve.py"), "--root", site, "--log", access],
                              stdout=subprocess.PIPE, text=True)
    try:
        port = server.stdout.readline().split()[1]
        options.server = "http://127.0.0.1:" + port
        # Wine on a display without a window manager: Wine draws the frames and maximises itself. The
        # browser control is our stand-in (Wine's needs Wine Gecko, which is not available here).
        stop(options)
        # The Flash control unregistered, so that each program registers the stand-in it carries.
        for command in (["reg", "delete", r"HKCR\CLSID\{D27CDB6E-AE6D-11CF-96B8-444553540000}", "/f"],
                        ["reg", "delete", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/f"],
                        ["reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/t", "REG_SZ", "/d", "N",
                         "/f"],
                        ["regsvr32", "/s", "Z:" + os.path.abspath(os.path.join(options.build, "bin",
                                                                               "browser_stand_in.dll")).replace("/", "\\")]):
            subprocess.run([options.wine64, *command], capture_output=True, timeout=120)
        failed = 0
        for test in (test_start_up, test_module_instance, test_provisioning):
            if options.only and test.__name__ != "test_" + options.only:
                continue
            started = time.time()
            try:
                test(options)
                print("[  PASSED  ] %s (%.1f s)" % (test.__name__, time.time() - started))
            except Exception as e:
                failed += 1
                folder = os.path.join(options.out, test.__name__[5:])
                print("[  FAILED  ] %s: %s" % (test.__name__, e))
                print("             screenshot %s, program output %s, stand-in log %s" % (
                    os.path.join(folder, "screen.png"), os.path.join(folder, "program.out"),
                    os.path.join(folder, "stand_in.log")))
        return 1 if failed else 0
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
