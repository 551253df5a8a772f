#!/usr/bin/env python3
"""The browser build (tools/web) played in headless Chromium at 640x360 with a phone's touch:
the menu comes up, a touch on PLAY starts a run, a tilt steers the bike both ways, the save and
the settings come back after a reload, and a script's screenshot matches the native game's.

Exits 77 (CTest's "skipped") with the reason when Chromium or the built page is missing.
  web_e2e.py --page-dir build/web --native build/debug-asan/hoverlane [--screens docs/screens]
--screens writes web-menu.png and web-ride.png (what the browser shows) into that folder."""
import argparse
import base64
import importlib.util
import json
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import cdp  # noqa: E402

SKIP = 77
WIDTH, HEIGHT = 640, 360
# Where PLAY sits on the main menu, as fractions of the screen (the button's centre).
PLAY_AT = (0.845, 0.725)
# Mean difference per colour channel (0-255) allowed between the browser's picture and the native
# one: the page runs on real frame times, the native run on fixed steps, and WebGL rounds a little
# differently; a missing layer or a wrong colour costs far more.
SCREENSHOT_TOLERANCE = 6.0

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def load_server():
    spec = importlib.util.spec_from_file_location("web_serve", os.path.join(SOURCE, "tools", "web-serve.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def read_png(data):
    """(width, height, channels, rows of bytes) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A) is read here"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def mean_difference(png_a, png_b):
    wa, ha, ca, ra = read_png(png_a)
    wb, hb, cb, rb = read_png(png_b)
    if (wa, ha) != (wb, hb):
        return float("inf")
    total = 0
    for y in range(ha):
        for x in range(wa):
            for k in range(3):
                total += abs(ra[y][x * ca + k] - rb[y][x * cb + k])
    return total / (wa * ha * 3)


class Page:
    """The game's page in the browser, read back through its automation commands."""

    def __init__(self, browser):
        self.b = browser

    def command(self, line):
        return self.b.evaluate("Module.ccall('hl_web_command', 'string', ['string'], [%s])" % json.dumps(line))

    def dump(self):
        error = self.command("dump /tmp/page-dump.json")
        if error:
            raise RuntimeError("dump: " + error)
        return json.loads(base64.b64decode(self.b.evaluate("Module.hlReadFile('/tmp/page-dump.json')")))

    def open(self, url=None):
        """Loads the page anew (url, or the same one); the old document is marked so that the new
        one is told from it."""
        self.b.evaluate("window.hlOldDocument = true")
        if url:
            self.b.send("Page.navigate", url=url)
        else:
            self.b.send("Page.reload")

    def wait_started(self, timeout):
        self.b.wait_for("!window.hlOldDocument && typeof Module !== 'undefined' && Module.calledRun === true", timeout)
        deadline = time.monotonic() + timeout
        while True:
            d = self.dump()
            if d.get("frames", 0) >= 3 and d.get("screen") == "Menu":
                return d
            if time.monotonic() > deadline:
                raise TimeoutError("no menu: screen %s after %s frames" % (d.get("screen"), d.get("frames")))
            time.sleep(0.1)

    def wait_dump(self, predicate, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            d = self.dump()
            if predicate(d):
                return d
            if time.monotonic() > deadline:
                raise TimeoutError(what)
            time.sleep(0.1)

    def click(self, name, timeout=20):
        """Presses a button as the script's click does, once it can be pressed; "" or the error."""
        try:
            self.wait_dump(lambda d: name in d["ui"]["clickable"], timeout, "")
        except TimeoutError:
            return "%s never became pressable" % name
        return self.command("click " + name)

    def touch(self, fx, fy):
        x, y = fx * WIDTH, fy * HEIGHT
        self.b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        time.sleep(0.12)
        self.b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def tilt(self, screen_x, seconds):
        """Holds the phone tilted: gravity's pull along the screen's x in g (+ is the right side down)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            # devicemotion reports the reaction to gravity in the device's portrait axes, so the
            # screen's pull is turned back by the screen's rotation, as a real phone would report it.
            self.b.evaluate("""(function (gx) {
                var a = (screen.orientation ? screen.orientation.angle : 0) * Math.PI / 180;
                var sx = -gx * 9.80665, sy = 0, sz = 9.0;
                var x = sx * Math.cos(a) + sy * Math.sin(a), y = -sx * Math.sin(a) + sy * Math.cos(a);
                window.dispatchEvent(new DeviceMotionEvent('devicemotion',
                    {accelerationIncludingGravity: {x: x, y: y, z: sz}, interval: 16}));
            })(%f)""" % screen_x)
            time.sleep(0.05)

    def tilt_until(self, screen_x, predicate, timeout):
        """Tilts until the game's dump satisfies predicate; returns that dump (or the last one)."""
        deadline = time.monotonic() + timeout
        while True:
            self.tilt(screen_x, 0.1)
            d = self.dump()
            if predicate(d) or time.monotonic() > deadline:
                return d

    def shoot(self, path):
        shot = self.b.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def synced(self, since):
        return self.b.wait_for("Module.hlStorage.syncs > %d && !Module.hlStorage.failures" % since, 10)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page-dir", required=True)
    ap.add_argument("--native", required=True)
    ap.add_argument("--screens")
    opts = ap.parse_args()
    opts.native = os.path.abspath(opts.native)

    chromium = cdp.find_chromium()
    if not chromium:
        print("skipped: no Chromium (apt-get install chromium; then tools/web builds the page)")
        return SKIP
    if not os.path.isfile(os.path.join(opts.page_dir, "hoverlane.html")):
        print("skipped: no web build in %s (run tools/web first)" % opts.page_dir)
        return SKIP

    tmp = tempfile.mkdtemp(prefix="hoverlane-web-")
    served = os.path.join(tmp, "served")
    os.makedirs(served)
    server = load_server().serve(opts.page_dir, 0, {"/t": served})
    base = "http://127.0.0.1:%d/hoverlane.html" % server.server_port
    browser = cdp.Chromium(chromium, os.path.join(tmp, "profile"), WIDTH, HEIGHT)
    page = Page(browser)
    try:
        browser.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                     mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

        # 1. The menu, and how long the first screen takes.
        start = time.monotonic()
        page.open(base + "?arg=--seed&arg=7")
        menu = page.wait_started(60)
        print("first screen after %.1f s (page load, data, start-up, %d frames)" % (time.monotonic() - start,
                                                                                  menu["frames"]))
        check(menu["platform"] == "android", "a touch screen gets the phone's controls (platform %s)" % menu["platform"])
        check((menu["render"]["width"], menu["render"]["height"]) == (WIDTH, HEIGHT),
              "the game draws the whole %dx%d screen (%sx%s)" % (WIDTH, HEIGHT, menu["render"]["width"],
                                                                 menu["render"]["height"]))
        if opts.screens:
            time.sleep(1.0)
            page.shoot(os.path.join(opts.screens, "web-menu.png"))

        # 2. Settings written into the data folder come back after a reload: the lessons marked
        # passed (so no lesson stops the ride below).
        with open(os.path.join(SOURCE, "docs", "screens", "lessons-passed.json")) as f:
            lessons = json.load(f)
        syncs = browser.evaluate("Module.hlStorage.syncs")
        browser.evaluate("FS.writeFile('/data/prefs.json', %s); Module.hlSyncNow(); true" % json.dumps(json.dumps(lessons)))
        page.synced(syncs)
        page.open()
        menu = page.wait_started(60)
        check(all(menu["prefs"].get(k) == 1 for k in lessons), "the settings written before a reload are read after it")

        # 3. A purchase in the upgrades shop (pressed as the script's clicks press), then home.
        syncs = browser.evaluate("Module.hlStorage.syncs")
        for name in ("buttonToScreen2", "buttonUpgradePopUp0", "buttonUpgrade"):
            error = page.click(name)
            check(error == "", "click %s (%s)" % (name, error or "pressed"))
        # The pop-up may close by itself as the purchase plays out; closed either way.
        if "buttonClosePopUp" in page.dump()["ui"]["clickable"]:
            page.command("click buttonClosePopUp")
        error = page.click("buttonToScreen0")
        check(error == "", "click buttonToScreen0 (%s)" % (error or "pressed"))
        bought = page.wait_dump(lambda d: d["data"]["playerData"]["Acceleration"][0] == 1, 10,
                                "no upgrade was bought")["data"]["playerData"]
        check(bought["Acceleration"][0] == 1 and bought["Diamonds"] == 400, "an upgrade is bought for 100 diamonds")
        page.synced(syncs)

        # 4. A touch on PLAY starts a run.
        page.wait_dump(lambda d: d["screen"] == "Menu" and "buttonPlay" in d["ui"]["clickable"], 20, "no menu")
        page.touch(*PLAY_AT)
        ride = page.wait_dump(lambda d: d.get("screen") == "Gameplay" and d.get("player", {}).get("currentSpeed", 0) > 1,
                              20, "a touch on PLAY started no run")
        check(ride["screen"] == "Gameplay", "a touch on PLAY starts a run")

        # 5. Tilt steers: right, then left. Held until the bike has moved (the page's frame rate
        # is whatever the machine gives headless Chromium's software GL).
        x0 = page.dump()["player"]["position"][0]
        right = page.tilt_until(+0.5, lambda d: d["player"]["position"][0] > x0 + 1.5, 30)
        x1 = max(right["player"]["position"][0], x0)
        left = page.tilt_until(-0.5, lambda d: d["player"]["position"][0] < x1 - 1.5, 30)
        print("tilt: x %.2f -> %.2f (right) -> %.2f (left)" % (x0, right["player"]["position"][0],
                                                                left["player"]["position"][0]))
        check(right["player"]["turnDirection"] > 0 and right["player"]["position"][0] > x0 + 1.5,
              "a tilt to the right steers the bike right")
        check(left["player"]["turnDirection"] < 0 and left["player"]["position"][0] < x1 - 1.5,
              "a tilt to the left steers it back")
        page.tilt(0.0, 0.1)
        if opts.screens:
            page.shoot(os.path.join(opts.screens, "web-ride.png"))

        # 6. The run's end saves; the purchase and the run are in the save read after a reload.
        syncs = browser.evaluate("Module.hlStorage.syncs")
        error = page.command("endrun diamondsCollected=40 distanceTravelled=900")
        check(error == "", "the run ends through the results (%s)" % (error or "no error"))
        saved = page.wait_dump(lambda d: d.get("screen") != "Gameplay", 20, "the run never ended")["data"]["playerData"]
        page.synced(syncs)
        page.open()
        again = page.wait_started(60)["data"]
        check(again["playerData"] == saved and saved["Acceleration"][0] == 1 and saved["Diamonds"] > 400,
              "the purchase and the run's diamonds are read back after a reload (diamonds %s)" %
              again["playerData"].get("Diamonds"))

        # 7. The browser refusing to store (a full quota, a private window): the save notice says
        # so, as for a full disk.
        browser.evaluate("""FS.syncfs = function (populate, done) {
            done(new DOMException('The quota has been exceeded.', 'QuotaExceededError')); };
            Module.hlSyncNow(); true""")
        notice = page.wait_dump(lambda d: d["notice"]["visible"], 20, "no notice of the refused storage")["notice"]
        check(notice["text"].startswith("Progress could not be saved") and "full" in notice["text"],
              "a refused write to IndexedDB shows the save notice (%s)" % notice["text"])

        # 8. One script, in the page and in the native game: the same picture, near enough.
        with open(os.path.join(served, "shot.txt"), "w") as f:
            # A relative path: the page's working folder is /, the native game's the test's folder.
            f.write("2.0 screenshot shot.png\n2.1 quit\n")
        common = ["--seed", "3", "--platform", "editor", "--size", "%dx%d" % (WIDTH, HEIGHT)]
        url = base + "?script=/t/shot.txt&" + "&".join("arg=" + a for a in common + ["--data-dir", "/tmp/fresh"])
        page.open(url)
        browser.wait_for("!window.hlOldDocument && typeof Module !== 'undefined' && Module.hlExitStatus !== null", 60)
        status = browser.evaluate("Module.hlExitStatus")
        web_png = base64.b64decode(browser.evaluate("Module.hlReadFile('/shot.png')") or "")
        run = subprocess.run([opts.native, "--offscreen", "--script", os.path.join(served, "shot.txt"),
                              "--data-dir", os.path.join(tmp, "native-data")] + common, cwd=tmp,
                             capture_output=True, text=True, env={**os.environ, "SDL_AUDIODRIVER": "dummy"},
                             timeout=120)
        native = b""
        if os.path.isfile(os.path.join(tmp, "shot.png")):
            with open(os.path.join(tmp, "shot.png"), "rb") as f:
                native = f.read()
        check(status == 0 and len(web_png) > 0, "the page ran the script to its quit (status %s)" % status)
        check(run.returncode == 0, "the native game ran the same script (status %d)" % run.returncode)
        if web_png and native:
            diff = mean_difference(web_png, native)
            print("screenshot: mean difference %.2f per channel (tolerance %.1f)" % (diff, SCREENSHOT_TOLERANCE))
            check(diff <= SCREENSHOT_TOLERANCE, "the script's screenshot in the page matches the native one")
            with open(os.path.join(tmp, "web-shot.png"), "wb") as f:  # beside the native shot.png
                f.write(web_png)
    except Exception as e:  # the page's console says why more often than the exception does
        failures.append(repr(e))
        print("FAIL  %r" % e)
        for line in browser.console()[-30:]:
            print("page: " + line)
    finally:
        browser.close()
        server.shutdown()
    if failures:
        print("%d failed; the files are in %s" % (len(failures), tmp))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
