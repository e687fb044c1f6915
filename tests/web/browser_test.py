#!/usr/bin/env python3
"""The web edition in a real browser (the system's Chromium, headless).

    browser_test.py SITE_FOLDER DESKTOP_BINARY [--crash-rounds N] [--only NAME]

Serves the built page on 127.0.0.1 and checks, through the page:
  first-floor  the first floor played by the desktop's own script (verdicts,
               keyword letters), the page reloaded, the progress still there
  second-tab   a second tab on the same progress is told so and writes nothing
  pictures     the title and the answer screen as the desktop draws them
  live         the page played in real time draws the title in its canvas
  live-play    the first riddle solved through the browser's mouse and keys
  crash        reloads and closed tabs at random moments while the game saves:
               the progress is never broken nor older than its last kept save
"""
import argparse
import base64
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from webpage import (GENERATED, check, failures, first_floor_lines, new_game, run_script,  # noqa: E402
                     serve, start_game, write_script)
FIRST_FLOOR = "tests/scripts/playthrough_first_floor.cws"
FIRST_FLOOR_ARGS = "seed=1&ads=stand-in"
def pictures_script():
    """The title, then the first riddle's answer screen with its help
    showing: the first floor's own script up to the first riddle."""
    lines = ["expect-scene TITLE", "wait 1.0", "screenshot web-title.png"]
    for line in first_floor_lines()[1:]:
        lines.append(line)
        if line.startswith("expect-text number No.1"):
            break
    else:
        raise RuntimeError("the first floor's script never reaches riddle 1")
    return lines + ["wait 1.1", "screenshot web-answer.png"]

    def log_message(self, *args):
        pass


def first_floor(browser, base):
    tab = browser.open("about:blank")
    new_game(tab, base)
    result = run_script(tab, base + "?script=" + FIRST_FLOOR + "&" + FIRST_FLOOR_ARGS)
    check(result["status"] == 0, "the first floor plays in the page: " + (result["message"] or "every check passed"))
    kept = tab.evaluate("cobblewickPage.generation")
    check(kept > 0, "the page kept the progress in the browser's storage (%d transactions)" % kept)
    settings = json.loads(tab.evaluate("cobblewickPage.fileText('/progress/settings.json')"))
    # The same tab again: the game must find what it saved. The opening story
    # was seen, so the floor comes straight after the title, with its nine
    # letters found and the coins the floor left.
    lines = ["expect-scene TITLE", "tap play", "wait 2.5", "expect-scene MAIN", "expect-text location B12階"]
    lines += [line for line in first_floor_lines() if line.startswith("expect-text keyword")]
    lines += ["expect-setting coins %d" % settings["coins"], "expect-setting failedCount %d" % settings["failedCount"]]
    kept_script = write_script("first_floor_kept.cws", lines)
    result = run_script(tab, base + "?script=" + kept_script + "&seed=1")
    check(result["status"] == 0, "after a reload the progress is there: " + (result["message"] or "every check passed"))
    check(tab.evaluate("cobblewickPage.checkLoaded().length") == 0, "the progress found after the reload is whole")
    return tab


def second_tab(browser, base, first):
    before = first.evaluate("cobblewickPage.generation")
    second = browser.open(base)
    refused = second.wait_for("window.cobblewickPage && (cobblewickPage.refused || cobblewickPage.running)", 60)
    check(second.evaluate("cobblewickPage.refused === true && !cobblewickPage.running"),
          "a second tab on the same progress is refused")
    text = second.evaluate("document.getElementById('status').textContent")
    check("ほかのタブ" in (text or ""), "the second tab tells the player why: " + repr(text))
    time.sleep(1.0)
    check(second.evaluate("!cobblewickPage.storageOpened && !cobblewickPage.running && cobblewickPage.generation === 0"),
          "the second tab never opened the storage nor started the game")
    second.close()
    first.close()
    # With the first tab gone, a new one plays on (the browser lets the lock
    # go a moment after the tab has closed; a player would reload).
    third = browser.open("about:blank")
    check(start_game(third, base), "once the first tab is closed, a new tab plays")
    third.close()
    return refused


def png_pixels(data):
    from PIL import Image
    import numpy
    return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGBA")).astype(int)


def compare(name, page_png, desktop_png):
    a, b = png_pixels(page_png), png_pixels(desktop_png)
    if not check(a.shape == b.shape, "%s: the same size (%s, %s)" % (name, a.shape, b.shape)):
        return
    diff = abs(a - b).max(axis=2)
    differing = int((diff > 0).sum())
    # Tolerance: identical but for at most 0.5% of the pixels, each off by at
    # most 2 of 255. The scripted pictures come out identical; a live
    # canvas is shown opaque, where the desktop's picture keeps the alpha
    # its blends leave on the soft edges of translucent pictures (253, 254).
    check(differing <= a.shape[0] * a.shape[1] // 200 and int(diff.max()) <= 2,
          "%s: as the desktop draws it (%d pixels differ, by at most %d)" % (name, differing, int(diff.max())))


pictures_seen = {}


def pictures(browser, base, desktop):
    script = write_script("pictures.cws", pictures_script())
    folder = tempfile.mkdtemp(prefix="cobblewick-desktop-")
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        data = os.path.join(folder, "data")
        os.mkdir(data)
        # The script writes its pictures beside the run, the same names in both editions.
        run = subprocess.run([desktop, "--headless", "--data-dir", data, "--seed", "1", "--script",
                              os.path.join(GENERATED, "pictures.cws")],
                             env=env, capture_output=True, text=True, cwd=folder)
        check(run.returncode == 0, "the desktop draws the pictures: " + run.stderr.strip()[-300:])
        tab = browser.open("about:blank")
        new_game(tab, base)
        result = run_script(tab, base + "?script=" + script + "&seed=1")
        check(result["status"] == 0, "the page draws the pictures: " + (result["message"] or "ok"))
        for name in ("title", "answer"):
            page_png = base64.b64decode(tab.evaluate("cobblewickPage.fileBase64('/web-%s.png')" % name))
            with open(os.path.join(folder, "web-%s.png" % name), "rb") as f:
                desktop_png = f.read()
            compare(name, page_png, desktop_png)
            pictures_seen[name] = desktop_png
        tab.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def live(browser, base, desktop_title):
    """The page played in real time, its canvas at one pixel per point: the
    title as the desktop draws it."""
    tab = browser.open("about:blank")
    tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
    new_game(tab, base)
    tab.navigate(base)
    tab.wait_for("window.cobblewickPage && cobblewickPage.running", 60)
    time.sleep(3.0)
    compare("the live page's title", tab.screenshot(), desktop_title)
    tab.close()


def live_play(browser, base):
    """The page played as a player plays it, through the browser's own mouse
    and key events: on from the picture run's progress (the opening story
    seen), the first chest opened, the answer typed in romaji and Return
    pressed. The verdict's coins must be in the kept progress."""
    tab = browser.open("about:blank")
    tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
    if not check(start_game(tab, base), "the page plays on the kept progress"):
        return
    before = json.loads(tab.evaluate("cobblewickPage.fileText('/progress/settings.json')"))["coins"]

    def tap(x, design_y, settle=1.2):
        # A pointer moves to where it presses, as a real one does.
        y = 1136 - design_y
        tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            tab.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        time.sleep(settle)

    def key(name, code, text=None):
        down = dict(type="keyDown", key=name, code=code, windowsVirtualKeyCode=ord(text.upper()) if text else 13)
        if text:
            down["text"] = text
        tab.call("Input.dispatchKeyEvent", **down)
        tab.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=code,
                 windowsVirtualKeyCode=down["windowsVirtualKeyCode"])
        time.sleep(0.1)

    time.sleep(1.5)
    tap(320, 324, 3.0)                # はじめる, then the floor
    for _ in range(3):
        tap(320, 536)                 # the floor's help
    tap(140, 796, 2.0)                # the first chest
    for _ in range(4):
        tap(320, 536)                 # the answer screen's help
    tap(266, 117, 0.5)                # the answer box
    for letter in "megane":
        key(letter, "Key" + letter.upper(), letter)
    key("Enter", "Enter", None)
    deadline = time.monotonic() + 10
    after = before
    while time.monotonic() < deadline and after == before:
        time.sleep(0.2)
        after = json.loads(tab.evaluate("cobblewickPage.fileText('/progress/settings.json')"))["coins"]
    check(after > before, "a click, romaji typed as keys and Return solve the first riddle (coins %d -> %d)"
          % (before, after))
    check(tab.wait_for("cobblewickPage.settled()", 30), "the verdict is kept in the browser's storage")
    tab.close()


def crash(browser, base, rounds, seed):
    """Each round plays a new game with the first floor's script and cuts it
    at a random moment: a reload, a closed tab, or a reload while a save is
    being written. The page that opens next must find progress that is whole
    (every file as the last transaction left it, none kept aside as
    damaged) and no older than the last save the page had confirmed."""
    rng = random.Random(seed)
    url = base + "?script=" + FIRST_FLOOR + "&" + FIRST_FLOOR_ARGS
    broken = lost = kept_any = 0
    cuts = {"reload": 0, "close": 0, "in-save": 0}
    survived = 0
    tab = browser.open("about:blank")
    for n in range(rounds):
        # Each round starts a new game, so the script's saves come at once.
        new_game(tab, base)
        start_game(tab, url)
        time.sleep(rng.uniform(0.05, 2.0))
        how = rng.choice(sorted(cuts))
        cuts[how] += 1
        if how == "in-save":
            tab.evaluate("window.oldPage = true; sessionStorage.removeItem('cobblewick-cut'); "
                         "cobblewickPage.cutDuringSave = {afterMs: %d}" % rng.randint(0, 4))
            # The cut comes with the next save; a script that has already
            # made its last one (a quick machine) is cut by a plain reload.
            tab.wait_for("!window.oldPage || (cobblewickPage.script !== null && "
                         "cobblewickPage.cutDuringSave !== null && !cobblewickPage.saving())", 60, every=0.02)
            if tab.evaluate("window.oldPage === true"):
                cuts[how] -= 1
                how = "reload"
                cuts[how] += 1
        if how == "in-save":
            tab.wait_for("!window.oldPage && window.cobblewickPage && "
                         "(cobblewickPage.running || cobblewickPage.stopped || cobblewickPage.refused)", 60, every=0.02)
            cut = json.loads(tab.evaluate("sessionStorage.getItem('cobblewick-cut')"))
            seen = cut["kept"]
        else:
            seen = tab.evaluate("cobblewickPage.generation") or 0
            if how == "reload":
                tab.evaluate("window.oldPage = true")
                tab.reload()
                tab.wait_for("!window.oldPage && window.cobblewickPage && "
                             "(cobblewickPage.running || cobblewickPage.stopped)", 60, every=0.02)
            else:
                tab.close()
                tab = browser.open("about:blank")
                start_game(tab, base)
        kept_any += 1 if seen > 0 else 0
        problems = tab.evaluate("cobblewickPage.checkLoaded()")
        found = tab.evaluate("cobblewickPage.loaded.manifest ? cobblewickPage.loaded.manifest.generation : 0")
        damaged = tab.evaluate("Object.keys(cobblewickPage.loaded.files).filter(n => n.includes('.damaged-'))")
        stopped = tab.evaluate("cobblewickPage.stopped")
        if how == "in-save" and found == cut["writing"]:
            survived += 1
        if problems or damaged or stopped:
            broken += 1
            print("      round %d (%s): %s %s %s" % (n, how, problems, damaged, stopped))
        if found < seen:
            lost += 1
            print("      round %d (%s): kept %d, found %d" % (n, how, seen, found))
    tab.close()
    print("      cuts: %s; %d of %d rounds had saved before the cut; %d of the %d cut during a save kept that save"
          % (cuts, kept_any, rounds, survived, cuts["in-save"]))
    check(kept_any > rounds // 2, "crash: the game had saved before most cuts")
    check(broken == 0, "crash: %d rounds of reloads and closed tabs during saves, the progress never broken" % rounds)
    check(lost == 0, "crash: nothing kept was lost")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("desktop", type=os.path.abspath)
    parser.add_argument("--crash-rounds", type=int, default=50)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    server, base = serve(args.site)
    browser = cdp.Browser()
    only = set(args.only.split(",")) if args.only else None
    try:
        if not only or "first-floor" in only or "second-tab" in only:
            tab = first_floor(browser, base)
            second_tab(browser, base, tab)
        if not only or "pictures" in only:
            pictures(browser, base, args.desktop)
        if not only or "live-play" in only:
            live_play(browser, base)  # on from the pictures' progress
        if not only or "live" in only:
            if "title" not in pictures_seen:
                pictures(browser, base, args.desktop)
            live(browser, base, pictures_seen["title"])
        if not only or "crash" in only:
            crash(browser, base, args.crash_rounds, 24)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(GENERATED, ignore_errors=True)
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
