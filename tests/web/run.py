#!/usr/bin/python3
"""The web build in a real browser: Debian's Chromium, headless, WebGL 2 on
SwiftShader, driven through chromedriver.

    tests/web/run.py [--web build-web] [--native build/ride-missions] [--only NAME...]

Serves the built page on 127.0.0.1 from this process and checks that the
page draws the main menu as the desktop build does, that real touches reach
level selection and ride the bike, that progress survives a reload, that the
bad conditions (no WebGL 2, a failed download, no storage, a hidden page) are
met in plain words, that a script's page draws the level while the script
runs the desktop's own run, and that the runner's playthroughs pass in the
page.

The page runs on the browser's clock, so every wait here is for a condition
the page reports, with a deadline; none sleeps a fixed time to let the game
catch up.
"""
import argparse
import functools
import glob
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from PIL import Image, ImageChops, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WIDTH, HEIGHT = 1280, 720

# Where the menus' buttons sit on a 1280x720 page (the same layout as the
# desktop window of that size).
ACCEPT = (466, 511)      # the privacy panel's ACCEPT
PLAY = (360, 233)        # the main menu's PLAY
GO = (640, 457)          # the level brief's GO!
EXIT = (1180, 53)        # the main menu's QUIT, which asks first
QUIT = (517, 472)        # the quit panel's QUIT, once the panel is down
RATE_US = (366, 327)     # the main menu's RATE US, the store page
THROTTLE = (1166, 594)   # the bike's throttle pedal
# GO! slides the level's brief off the screen to the right.
BRIEF_GONE = "(p => !p || p[0] > 5)(Module.rmWhere('Hud/Brief/StoryBg'))"


# ---------------------------------------------------------------- the server
class PageServer:
    """build-web/ on a free port of 127.0.0.1; can refuse the game's data a
    number of times, as a dropped connection would."""

    def __init__(self, folder):
        self.refuse_data = 0
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".js": "text/javascript",
                              ".data": "application/octet-stream", ".rms": "text/plain"}

            def do_GET(self):
                if self.path.split("?")[0].endswith(".data") and server.refuse_data > 0:
                    server.refuse_data -= 1
                    self.send_error(503, "Service Unavailable")
                    return
                super().do_GET()

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# ---------------------------------------------------------------- the browser
class Browser:
    """One Chromium with its own profile: pages opened in it share their
    IndexedDB, as a player's visits do."""

    # WebGL on SwiftShader, Chromium's own software rasteriser. MESA_GL is
    # ANGLE on the system's Mesa GL (llvmpipe without a graphics card), the
    # rasteriser the desktop window draws on.
    SWIFTSHADER = ("--use-angle=swiftshader", "--enable-unsafe-swiftshader")
    MESA_GL = ("--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist")

    def __init__(self, extra_args=(), gl=SWIFTSHADER):
        self.profile = tempfile.mkdtemp(prefix="rm-web-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        args = ["--headless=new", *gl,
                "--window-size=%d,%d" % (WIDTH, HEIGHT), "--touch-events=enabled",
                "--user-data-dir=" + self.profile, "--no-first-run", "--disable-gpu-sandbox",
                "--disable-dev-shm-usage"]
        # Chromium's sandbox cannot start as root; anyone else keeps it.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        for a in list(args) + list(extra_args):
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                       options=options)
        self.driver.set_script_timeout(30)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})

    def open(self, url):
        self.driver.get(url)

    def js(self, expr):
        return self.driver.execute_script("return " + expr)

    def wait(self, what, expr, seconds=60):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.js(expr)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("%s: not within %d s (%s); console: %s" % (what, seconds, expr, self.console_tail()))

    def first_frame(self):
        return self.wait("the first frame", "window.Module && Module.rmFirstFrameMs")

    def touch(self, point):
        self.touch_down(point)
        self.touch_up()

    def touch_down(self, point):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": point[0], "y": point[1], "id": 1}]})

    def touch_up(self):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def console(self):
        try:
            return [e["message"] for e in self.driver.get_log("browser")]
        except Exception:
            return []

    def console_tail(self):
        return " | ".join(m[-160:] for m in self.console()[-6:])

    def trace(self):
        text = self.js("Module.rmTrace()") or ""
        return [json.loads(line) for line in text.splitlines() if line.strip()]

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


def touch_until(browser, what, point, expr, seconds=60):
    """Touches point until the page says expr holds: the menus take touches
    only once their buttons have come in."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        browser.touch(point)
        try:
            return browser.wait(what, expr, 0.5)
        except AssertionError:
            continue
    raise AssertionError("%s: not within %d s; console: %s" % (what, seconds, browser.console_tail()))


# ---------------------------------------------------------------- the tests
def desktop_menu_frame(native, workdir):
    """The desktop build's picture of the main menu's first frames at 1280x720,
    on a fresh store."""
    out = os.path.join(workdir, "desktop-menu.png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([native, "--headless", "--screenshot", out, "--size", "%dx%d" % (WIDTH, HEIGHT),
                    "--data-dir", os.path.join(workdir, "desktop-store")],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return Image.open(out).convert("RGB")


def picture_difference(a, b):
    """Mean difference per channel (0-255) and the share of pixels off by more
    than a quarter of the range in some channel."""
    diff = ImageChops.difference(a, b)
    mean = sum(ImageStat.Stat(diff).mean) / 3
    far = sum(1 for p in diff.convert("L").point(lambda v: 255 if v > 64 else 0).getdata() if p) / (a.width * a.height)
    return mean, far


def test_menu_matches_desktop(ctx):
    b = ctx.browser()
    b.open(ctx.server.url)
    b.first_frame()
    # The first frame the player sees is the privacy panel over the menu.
    b.wait("the privacy panel", "Module.rmWhere('PolicyPanel') !== null")
    assert b.driver.title == "Ride Missions", "a plain visit is titled %r" % b.driver.title
    assert b.js("document.getElementById('fullscreen').hidden"), "a mouse and keyboard are offered full screen"
    page = b.screenshot()
    desktop = desktop_menu_frame(ctx.native, ctx.workdir)
    assert page.size == desktop.size, "page %s, desktop %s" % (page.size, desktop.size)
    mean, far = picture_difference(page, desktop)
    ctx.note("menu picture: mean difference %.1f of 255, %.1f%% of pixels far off" % (mean, far * 100))
    if mean > 12 or far > 0.06:
        page.save(os.path.join(ctx.workdir, "page-menu.png"))
        raise AssertionError("the page's menu differs from the desktop's: mean %.1f, %.1f%% far off (saved %s)"
                             % (mean, far * 100, ctx.workdir))
    # A blank or single-colour canvas would pass no eye: the picture has detail.
    assert ImageStat.Stat(page.convert("L")).stddev[0] > 20, "the page's picture is flat"


def test_touch_play_reaches_level_selection(ctx):
    b = ctx.browser()
    b.open(ctx.server.url)
    b.first_frame()
    assert b.js("Module.rmScene()") == 0, "the page does not open on the main menu"
    # Browsers hold sound back until the player touches the page.
    assert b.js("Module.SDL2.audioContext.state") != "running", "sound started before any touch"
    touch_until(b, "ACCEPT closes the privacy panel", ACCEPT, "Module.rmWhere('PolicyPanel') === null")
    b.wait("sound starts on the first touch", "Module.SDL2.audioContext.state === 'running'")
    touch_until(b, "PLAY opens level selection", PLAY, "Module.rmScene() === 1")


def test_held_throttle_rides_the_bike(ctx):
    b = ctx.browser()
    b.open(ctx.server.url + "?level=1&vehicle=1")
    b.first_frame()
    assert b.js("Module.rmScene()") == 2, "--level 1 does not open the gameplay scene"
    touch_until(b, "GO! starts the run", GO, BRIEF_GONE)
    start = b.js("Module.rmWhere('Player')")
    b.touch_down(THROTTLE)
    try:
        b.wait("the bike rides off on the held throttle",
               "(p => p && Math.hypot(p[0] - %f, p[2] - %f) > 5)(Module.rmWhere('Player'))" % (start[0], start[2]))
    finally:
        b.touch_up()


def test_reload_keeps_progress(ctx):
    b = ctx.browser()
    b.open(ctx.server.url)
    b.first_frame()
    b.wait("a fresh profile shows the privacy panel", "Module.rmWhere('PolicyPanel') !== null")
    touch_until(b, "ACCEPT closes the privacy panel", ACCEPT, "Module.rmWhere('PolicyPanel') === null")
    b.wait("the choice reaches IndexedDB", "Module.rmStoreSettled()")
    b.driver.refresh()
    b.first_frame()
    assert b.js("Module.rmWhere('PolicyPanel')") is None, "after a reload the privacy panel asks again"
    # A fresh profile has no such memory: the store is the browser's, not the build's.
    other = ctx.browser()
    other.open(ctx.server.url)
    other.first_frame()
    assert other.js("Module.rmWhere('PolicyPanel')") is not None, "a new profile skipped the privacy panel"


def accept_privacy(b):
    b.first_frame()
    touch_until(b, "ACCEPT closes the privacy panel", ACCEPT, "Module.rmWhere('PolicyPanel') === null")


def test_quit_returns_to_the_menu(ctx):
    b = ctx.browser()
    b.open(ctx.server.url + "?trace=1")
    accept_privacy(b)
    touch_until(b, "QUIT brings the quit panel down", EXIT,
                "(p => p && p[1] < 5)(Module.rmWhere('Quitpanel'))")
    b.wait("the quit panel settles", "(p => p && p[1] < -0.4)(Module.rmWhere('Quitpanel'))")
    touch_until(b, "the quit panel's QUIT is taken",
                QUIT, "Module.rmTrace().includes('\"event\":\"quit\"')")
    # A page cannot close itself: the main menu opens afresh and goes on.
    b.wait("the main menu is back", "Module.rmScene() === 0 && "
           "(p => !p || p[1] > 5)(Module.rmWhere('Quitpanel'))")
    touch_until(b, "the menu takes touches after QUIT", PLAY, "Module.rmScene() === 1")


def test_store_page_opens_in_a_new_tab(ctx):
    b = ctx.browser()
    # Kept in the page: the test machine has no way out to the store.
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "window.rmOpened = []; window.open = (url, target) => { window.rmOpened.push([url, target]); return null; };"})
    b.open(ctx.server.url)
    accept_privacy(b)
    opened = touch_until(b, "RATE US opens the store page", RATE_US, "window.rmOpened.length && window.rmOpened")
    url, target = opened[0]
    assert url.startswith("https://"), "opened %r" % url
    assert target == "_blank", "the store page replaced the game (target %r)" % target
    assert b.js("Module.rmScene()") == 0, "the game left its menu"


def test_canvas_follows_pixel_ratio_and_size(ctx):
    b = ctx.browser()
    cases = [(800, 450, 2), (1000, 600, 1.5), (640, 900, 3)]   # a phone held upright last
    b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                             {"width": cases[0][0], "height": cases[0][1], "deviceScaleFactor": cases[0][2], "mobile": True})
    b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    b.open(ctx.server.url)
    b.first_frame()
    # A phone is offered the whole screen, held in landscape.
    assert b.js("!document.getElementById('fullscreen').hidden"), "no full screen button on a touch screen"
    for w, h, ratio in cases:
        b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                 {"width": w, "height": h, "deviceScaleFactor": ratio, "mobile": True})
        want = [int(w * ratio), int(h * ratio)]
        b.wait("the canvas at %dx%d, ratio %s" % (w, h, ratio),
               "(c => c.width === %d && c.height === %d && c.getBoundingClientRect().width === %d)"
               "(document.getElementById('canvas'))" % (want[0], want[1], w), 20)


def run_script(b, url, script, store=None, seconds=240, extra=""):
    address = url + "?script=" + script + ("&store=" + store if store else "") + extra
    b.open(address)
    title = b.wait(script + " ends", "document.title.startsWith('exit ') && document.title", seconds)
    return int(title.split()[1])


def desktop_lines(native, workdir, script):
    """What the desktop's headless run of a script prints, line by line."""
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    store = tempfile.mkdtemp(prefix="store-", dir=workdir)
    done = subprocess.run([native, "--headless", "--data-dir", store, "--script", os.path.join(ROOT, script)],
                          env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=300)
    return done.returncode, done.stdout.splitlines()


def test_script_draws_while_it_runs(ctx):
    script = "tests/playthroughs/level1_win.rms"
    b = ctx.browser()
    assert run_script(b, ctx.server.url, script) == 0, b.console_tail()
    figures = b.js("Module.rmScriptFigures")
    drawn_in = b.js("Module.rmScriptDrawn")
    console = b.console()
    ctx.note("level 1 in the page: %d frames run, %d drawn (%d of the level), %.0f ms running, %.0f ms drawing"
             % (figures["frames"], figures["drawn"], drawn_in[2], figures["runMs"], figures["drawMs"]))
    # Frames of the level itself were on the canvas while the script rode,
    # not only the menu before it; and the script ran many frames to each
    # drawn one, as fast as it could.
    assert drawn_in[2] > 0, "no frame of the level was drawn: %s" % drawn_in
    assert 0 < figures["drawn"] < figures["frames"], figures
    # The run itself is the desktop's: the same lines, from the same frames.
    code, want = desktop_lines(ctx.native, ctx.workdir, script)
    assert code == 0 and want, "the desktop's run: exit %d, %d lines" % (code, len(want))
    got = []
    for message in console:
        start, end = message.find('"'), message.rfind('"')
        text = message[start + 1:end].replace('\\"', '"') if 0 <= start < end else ""
        if text.startswith("drive "):
            got.append(text)
    assert got == want, "the page printed %s; the desktop %s" % (got, want)


def test_playthroughs(ctx):
    b = ctx.browser()
    failed = []
    scripts = sorted(glob.glob(os.path.join(ROOT, "tests", "playthroughs", "*.rms")))
    for path in scripts:
        name = os.path.basename(path)
        if name == "whole_game_second_start.rms":
            continue   # runs below, on the store the whole game leaves
        code = run_script(b, ctx.server.url, "tests/playthroughs/" + name)
        if code != 0:
            failed.append("%s: exit %d: %s" % (name, code, b.console_tail()))
    # The whole game on a named store, then a second visit on the same store
    # finds every level open: the unlocks outlived the page.
    for name in ("whole_game.rms", "whole_game_second_start.rms"):
        code = run_script(b, ctx.server.url, "tests/playthroughs/" + name, store="whole-game")
        if code != 0:
            failed.append("%s on the kept store: exit %d: %s" % (name, code, b.console_tail()))
    ctx.note("playthroughs: %d scripts in the page" % len(scripts))
    assert not failed, "\n  ".join(failed)


def test_script_failure_and_missing_script(ctx):
    b = ctx.browser()
    # A script that names nothing it can find ends as on the desktop: exit 2.
    assert run_script(b, ctx.server.url, "tests/playthroughs/no_such_script.rms", seconds=60) == 2


def test_no_webgl2_says_so(ctx):
    b = ctx.browser(["--disable-webgl2"])
    b.open(ctx.server.url)
    text = b.wait("the page explains", "document.getElementById('message').textContent.includes('WebGL 2') && "
                  "document.getElementById('message').textContent")
    assert "browser" in text, text
    assert b.js("!document.getElementById('cover').classList.contains('gone')"), "the message is hidden"
    # A script draws nothing, so it runs all the same.
    assert run_script(b, ctx.server.url, "tests/playthroughs/level1_win.rms") == 0


def test_failed_download_offers_retry(ctx):
    b = ctx.browser()
    ctx.server.refuse_data = 1
    try:
        b.open(ctx.server.url)
        b.wait("the page says the download failed",
               "!document.getElementById('retry').hidden && document.getElementById('message').textContent")
        b.driver.find_element("id", "retry").click()
        b.first_frame()
    finally:
        ctx.server.refuse_data = 0


def test_storage_refused_plays_on_and_says_so(ctx):
    b = ctx.browser()
    # A browser that keeps nothing for the page, as in some private modes.
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "Object.defineProperty(window, 'indexedDB', {get: () => undefined});"})
    b.open(ctx.server.url + "?trace=1")
    b.first_frame()
    b.wait("the game says progress cannot be saved",
           "Module.rmTrace().split('\\n').some(l => l.includes('\"saving\"') && l.includes('\"ok\":false'))")
    touch_until(b, "the game still takes touches", ACCEPT, "Module.rmWhere('PolicyPanel') === null")


def set_page_hidden(b, hidden):
    """The page as the browser shows it when another tab, app or the lock
    screen covers it, without the window losing its focus."""
    b.js("""(hidden => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        Object.defineProperty(document, 'visibilityState', {configurable: true,
                              get: () => hidden ? 'hidden' : 'visible'});
        document.dispatchEvent(new Event('visibilitychange'));
        return true;
    })(%s)""" % ("true" if hidden else "false"))


def test_full_storage_says_so_and_recovers(ctx):
    b = ctx.browser()
    # The browser's quota for the page is used up: writes to IndexedDB fail.
    b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.rmQuotaFull = true;
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
            if (window.rmQuotaFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
            return put.apply(this, args);
        };"""})
    b.open(ctx.server.url + "?trace=1")
    b.first_frame()
    saving = "Module.rmTrace().split('\\n').filter(l => l.includes('\"saving\"')).map(l => JSON.parse(l))"
    refused = b.wait("the game says progress cannot be saved", "(s => s.length && s)(%s)" % saving)
    assert not refused[0]["ok"] and "full" in refused[0]["reason"], refused[0]
    touch_until(b, "the game plays on", ACCEPT, "Module.rmWhere('PolicyPanel') === null")
    # Room again: the game's progress reaches IndexedDB, and the game says so.
    b.js("window.rmQuotaFull = false")
    b.wait("the game says progress is saved again", "(s => s[s.length - 1].ok)(%s)" % saving)
    b.wait("the store is in IndexedDB", "Module.rmStoreSettled()")


def test_hidden_page_pauses_without_a_jump(ctx):
    b = ctx.browser()
    b.open(ctx.server.url + "?level=1&vehicle=1&trace=1")
    b.first_frame()
    touch_until(b, "GO! starts the run", GO, BRIEF_GONE)
    set_page_hidden(b, True)
    # Hidden is a lost focus: the run pauses.
    b.wait("the hidden page lost focus", "Module.rmTrace().includes('\"focus\"')")
    set_page_hidden(b, False)
    b.wait("the run paused",
           "Module.rmTrace().split('\\n').some(l => l.includes('timescale') && l.includes('\"value\":0.0'))")
    events = b.trace()
    lost = next(e for e in events if e["event"] == "focus")
    paused = [e for e in events if e["event"] == "timescale" and e["value"] == 0 and e["frame"] >= lost["frame"]]
    assert paused, "no pause after the focus loss: %s" % events[-5:]
    # However long the page was away, the game's clock took at most one short
    # step per frame on its return.
    frames = paused[0]["frame"] - lost["frame"]
    step = paused[0]["time"] - lost["time"]
    assert step <= 0.1 * max(frames, 1) + 1e-6, "the clock ran %.3f s over %d frames" % (step, frames)


TESTS = [
    test_menu_matches_desktop,
    test_touch_play_reaches_level_selection,
    test_held_throttle_rides_the_bike,
    test_reload_keeps_progress,
    test_quit_returns_to_the_menu,
    test_store_page_opens_in_a_new_tab,
    test_canvas_follows_pixel_ratio_and_size,
    test_no_webgl2_says_so,
    test_failed_download_offers_retry,
    test_storage_refused_plays_on_and_says_so,
    test_full_storage_says_so_and_recovers,
    test_hidden_page_pauses_without_a_jump,
    test_script_failure_and_missing_script,
    test_script_draws_while_it_runs,
    test_playthroughs,
]


class Context:
    def __init__(self, server, native, workdir):
        self.server, self.native, self.workdir = server, native, workdir
        self.browsers = []

    def browser(self, extra_args=()):
        b = Browser(extra_args)
        self.browsers.append(b)
        return b

    def note(self, text):
        print("  " + text, flush=True)

    def close_browsers(self):
        for b in self.browsers:
            b.close()
        self.browsers = []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--web", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "ride-missions"))
    parser.add_argument("--only", nargs="*", default=[])
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.web, "ride-missions.wasm")):
        print("web tests: no web build in %s (run scripts/web.sh)" % args.web, file=sys.stderr)
        return 2
    server = PageServer(args.web)
    workdir = tempfile.mkdtemp(prefix="rm-web-tests-")
    ctx = Context(server, args.native, workdir)
    passed = failed = 0
    try:
        for test in TESTS:
            name = test.__name__[len("test_"):]
            if args.only and name not in args.only:
                continue
            start = time.monotonic()
            try:
                test(ctx)
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - start), flush=True)
            except Exception as e:
                failed += 1
                detail = str(e) if isinstance(e, AssertionError) else traceback.format_exc()
                print("FAIL %s: %s" % (name, detail), flush=True)
            finally:
                ctx.close_browsers()
    finally:
        server.close()
    if not failed:
        shutil.rmtree(workdir, ignore_errors=True)
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
