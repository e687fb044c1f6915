#!/usr/bin/env python3
"""The web edition's costs in headless Chromium, beside the desktop's.

    bench/web_page.py SITE_FOLDER DESKTOP_BINARY

- page weight: the bytes of the page's files, and what a cold load transfers
- time to the title: from the start of the page's load to the end of its
  first frame, cold (a new profile) and warm (reloaded from the cache)
- frame cost: a minute of frames of the virtual clock (3,600) from the still
  title, from the start of the opening story (typing itself, then still), and
  from the answer screen with its help showing, in the page (timed in the
  page) and on the desktop (headless, the same script; the difference of two
  whole runs, with and without the frames, over their number; best of five)
- the same in the page played live, on its canvas (the answer screen with
  its help reached by the browser's own clicks): each frame handed to the
  canvas as a player's would be; and the page's own work after each frame
  (the look for changed files in the data folder to keep in the browser)
Prints figures only; nothing is asserted.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402
import cdp  # noqa: E402

FRAMES = 3600
RUNS = 5


def scenes():
    answer = browser_test.pictures_script()
    answer = [line for line in answer if not line.startswith("screenshot")]
    return {
        "still title": ["expect-scene TITLE", "wait 2.0"],
        "story typing": ["expect-scene TITLE", "tap play", "wait 2.5", "expect-scene SENTENCE"],
        "answer with help": answer,
    }


def page_weight(site):
    names = sorted(os.listdir(site))
    return {n: os.path.getsize(os.path.join(site, n)) for n in names}


def time_to_title(base):
    browser = cdp.Browser()
    try:
        tab = browser.open("about:blank")
        tab.call("Network.enable")
        browser.events.clear()
        tab.navigate(base)
        tab.wait_for("window.cobblewickPage && cobblewickPage.frames > 0", 60, every=0.01)
        cold = tab.evaluate("cobblewickPage.firstFrameMs")
        time.sleep(0.5)
        transferred = sum(e["params"].get("encodedDataLength", 0) for e in browser.events
                          if e.get("method") == "Network.loadingFinished")
        warm = []
        for _ in range(RUNS):
            tab.evaluate("window.oldPage = true")
            tab.reload()
            tab.wait_for("!window.oldPage && window.cobblewickPage && cobblewickPage.frames > 0", 60, every=0.01)
            warm.append(tab.evaluate("cobblewickPage.firstFrameMs"))
        return cold, sorted(warm)[len(warm) // 2], transferred
    finally:
        browser.close()


def page_frames(base, lines):
    browser = cdp.Browser()
    try:
        tab = browser.open("about:blank")
        browser_test.new_game(tab, base)
        result = browser_test.run_script(tab, base + "?script=" + browser_test.write_script("bench.cws", lines)
                                         + "&seed=1")
        if result["status"] != 0:
            raise RuntimeError(result["message"])
        best = None
        for _ in range(RUNS):
            ms = tab.evaluate("(() => { const t = performance.now(); Module._cobblewickStepFrames(%d); "
                              "return performance.now() - t; })()" % FRAMES)
            best = ms if best is None else min(best, ms)
        return best / FRAMES
    finally:
        browser.close()


def timed_frames(tab, call):
    best = None
    for _ in range(RUNS):
        ms = tab.evaluate("(() => { const t = performance.now(); for (let i = 0; i < %d; i++) %s; "
                          "return performance.now() - t; })()" % (FRAMES, call))
        best = ms if best is None else min(best, ms)
    return best / FRAMES


def live_frames(base):
    """The answer screen with its help, reached by clicks on the live page
    (after the picture run has shown the opening story): the frame cost on
    the canvas, and the cost of the page's look at the data folder."""
    browser = cdp.Browser()
    try:
        tab = browser.open("about:blank")
        browser_test.new_game(tab, base)
        script = browser_test.write_script("bench-pictures.cws", browser_test.pictures_script())
        result = browser_test.run_script(tab, base + "?script=" + script + "&seed=1")
        if result["status"] != 0:
            raise RuntimeError(result["message"])
        tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
        if not browser_test.start_game(tab, base):
            raise RuntimeError("the live page did not start")

        def tap(x, design_y, settle):
            y = 1136 - design_y
            tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            for kind in ("mousePressed", "mouseReleased"):
                tab.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            time.sleep(settle)

        time.sleep(1.5)
        tap(320, 324, 3.0)       # はじめる, then the floor
        for _ in range(3):
            tap(320, 536, 1.2)   # the floor's help
        tap(140, 796, 2.0)       # the first chest: its answer screen, with its help
        canvas = timed_frames(tab, "Module._cobblewickStepFrames(1)")
        keep = timed_frames(tab, "Module.frameDone()")
        return canvas, keep
    finally:
        browser.close()


def desktop_run(desktop, lines):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "bench.cws")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        t = time.perf_counter()
        subprocess.run([desktop, "--headless", "--data-dir", os.path.join(folder, "data"), "--seed", "1",
                        "--script", script], env=env, check=True, capture_output=True)
        return time.perf_counter() - t


def desktop_frames(desktop, lines):
    # The same frames as the page's: the wait after the script's end.
    base = min(desktop_run(desktop, lines) for _ in range(RUNS))
    longer = min(desktop_run(desktop, lines + ["wait %.4f" % (FRAMES / 60.0)]) for _ in range(RUNS))
    return (longer - base) * 1000.0 / FRAMES


def main():
    site, desktop = sys.argv[1], os.path.abspath(sys.argv[2])
    server, base = browser_test.serve(site)
    try:
        weight = page_weight(site)
        print("page: " + ", ".join("%s %.2f MB" % (n, b / 1e6) for n, b in weight.items()))
        print("page: %.2f MB in all" % (sum(weight.values()) / 1e6))
        cold, warm, transferred = time_to_title(base)
        print("cold load: %.2f MB transferred, first frame (the title) %.0f ms after the load began" %
              (transferred / 1e6, cold))
        print("warm load: first frame %.0f ms after the load began (median of %d)" % (warm, RUNS))
        for name, lines in scenes().items():
            web = page_frames(base, lines)
            native = desktop_frames(desktop, lines)
            print("frame, %-17s page %.3f ms, desktop %.3f ms, page/desktop %.2f" % (name + ":", web, native,
                                                                                    web / native if native > 0 else 0))
            if name == "answer with help":
                canvas, keep = live_frames(base)
                print("frame, %-17s page %.3f ms on the live canvas, page/desktop %.2f; the page's look at "
                      "the data folder %.3f ms a frame" % (name + ":", canvas, canvas / native if native > 0 else 0,
                                                           keep))
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
