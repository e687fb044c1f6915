#!/usr/bin/env python3
"""The whole game in the page, in the system's Chromium, headless.

    whole_game_test.py SITE_FOLDER [--shots FOLDER]

Plays tests/scripts/playthrough_whole_game.cws (the desktop's own script:
title, opening story, the twelve floors with their riddles, letters and
keywords, the hint book, a give-up, the coins, the ending) in the page
through its script runner, with two pictures taken on the way (a floor in
the middle of the game, the ending story). Then reloads the page: the
ending's progress must be kept (a check script of the same facts), and the
page played live must show the finished first floor. --shots keeps the
pictures (the script's two and the live page's) in FOLDER.
"""
import argparse
import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage as wp  # noqa: E402
from browser_test import png_pixels  # noqa: E402

WHOLE_GAME = os.path.join(wp.TESTS, "scripts", "playthrough_whole_game.cws")
MID_FLOOR = "B6階"
check = wp.check


def whole_game_lines():
    with open(WHOLE_GAME, encoding="utf-8") as f:
        return f.read().splitlines()


def with_pictures(lines):
    """The script with a picture of the middle floor on arrival and one of
    the ending story's last page."""
    out, mid, ending = [], False, False
    for line in lines:
        if line == "expect-visible close" and ending:
            out.append("screenshot whole-ending.png")
        out.append(line)
        if line == "expect-text location " + MID_FLOOR and not mid:
            out += ["wait 1.0", "screenshot whole-mid.png"]
            mid = True
        if line.startswith("# The last keyword opens the ending"):
            ending = True
    if not (mid and ending):
        raise RuntimeError("the whole game's script has no %s or no ending" % MID_FLOOR)
    return out


def kept_lines(lines):
    """What a player finds after a reload: the title, then the first floor
    with all its letters, the coins and give-ups the game ended with."""
    ending = lines[lines.index("# After the ending: back on the first floor, every letter found."):]
    facts = [line for line in ending if line.startswith(("expect-text", "expect-setting"))]
    return ["expect-scene TITLE", "tap play", "wait 2.5", "expect-scene MAIN"] + facts


def is_picture(png):
    """A picture with something drawn: more than a handful of colours."""
    pixels = png_pixels(png)
    return len({tuple(p) for p in pixels[::7, ::7].reshape(-1, 4)}) > 20


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    lines = whole_game_lines()
    with wp.browser_on(args.site) as (browser, base):
        tab = browser.open("about:blank")
        wp.new_game(tab, base)
        script = wp.write_script("whole_game.cws", with_pictures(lines))
        started = time.monotonic()
        result = wp.run_script(tab, base + "?script=" + script + "&seed=1")
        took = time.monotonic() - started
        check(result["status"] == 0, "the whole game plays in the page in %.0f s: %s"
              % (took, result["message"] or "every check passed"))
        for name in ("mid", "ending"):
            png = base64.b64decode(tab.evaluate("cobblewickPage.fileBase64('/whole-%s.png')" % name))
            check(is_picture(png), "the page drew the %s" % ("floor " + MID_FLOOR if name == "mid" else "ending"))
            if args.shots:
                with open(os.path.join(args.shots, "whole-%s.png" % name), "wb") as f:
                    f.write(png)

        # A new page load in the same tab: the game starts on what the page kept.
        kept = wp.write_script("whole_game_kept.cws", kept_lines(lines))
        result = wp.run_script(tab, base + "?script=" + kept + "&seed=1")
        check(result["status"] == 0, "after a reload the ending's progress is there: "
              + (result["message"] or "every check passed"))
        check(tab.evaluate("cobblewickPage.checkLoaded().length") == 0, "the progress found after the reload is whole")

        # Played live: the title, then the finished first floor in the canvas.
        tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
        tab.navigate(base)
        tab.wait_for("window.cobblewickPage && cobblewickPage.running", 60)
        time.sleep(1.5)
        tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=320, y=1136 - 324)
        for kind in ("mousePressed", "mouseReleased"):
            tab.call("Input.dispatchMouseEvent", type=kind, x=320, y=1136 - 324, button="left", clickCount=1)
        time.sleep(3.5)
        live = tab.screenshot()
        check(is_picture(live), "the live page shows the first floor after the ending")
        if args.shots:
            with open(os.path.join(args.shots, "whole-live-after-ending.png"), "wb") as f:
                f.write(live)
        tab.close()
    return wp.summary()


if __name__ == "__main__":
    sys.exit(main())
