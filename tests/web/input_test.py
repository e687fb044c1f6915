#!/usr/bin/env python3
"""The web edition's screen and input in a real browser (the system's
Chromium, headless).

    input_test.py SITE_FOLDER [--only NAME,...] [--shots FOLDER]

  scaling  the canvas in browser windows of odd sizes and pixel ratios,
           followed as they change: one canvas pixel on one device pixel,
           the game at a whole multiple of its pixels where that fits,
           centred with bars, and a click lands on the game point under it
  ime      the browser's input method composes at the answer box's caret
           (shown in the box, the page's field at the caret), its word is
           committed once, romaji typed as keys still gives kana, and the
           answer is accepted
  touch    a phone: taps play as clicks do (once each, no page scrolling),
           a tap on the answer box focuses the page's field inside the tap
           (so the phone's keyboard comes up), and the keyboard's text and
           Enter answer the riddle

--shots FOLDER keeps screenshots of the answer box with a composition at
640x1136 points and in a desktop-sized window.
"""
import argparse
import base64
import io
import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

DESIGN_W, DESIGN_H = 640, 1136
# The page's server, the scripts it serves and the checks' tally.
from webpage import (GENERATED, check, failures, first_floor_lines, new_game, run_script,  # noqa: E402
                     serve, write_script)


def png(data):
    from PIL import Image
    import numpy
    return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGB")).astype(int)


class Game:
    """The page in one tab, played live through the browser's own events."""

    def __init__(self, browser, base):
        self.tab = browser.open("about:blank")
        self.base = base

    def metrics(self, width, height, ratio, mobile=False):
        self.tab.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=ratio, mobile=mobile)

    def new_game_past_the_story(self):
        """Forgets the progress, then plays the title and the opening story
        with the first floor's own script lines, so that live play starts
        on the floor."""
        new_game(self.tab, self.base)
        lines = first_floor_lines()
        script = write_script("story.cws", lines[:lines.index("expect-scene MAIN") + 1])
        result = run_script(self.tab, self.base + "?script=" + script + "&seed=1")
        return check(result["status"] == 0, "the opening story played by script: " + (result["message"] or "ok"))

    def play(self, query="?seed=1"):
        self.tab.navigate(self.base + query)
        self.tab.wait_for("window.cobblewickPage && (cobblewickPage.running || cobblewickPage.stopped)", 60)
        return self.until("expect-scene TITLE")

    def js(self, expression):
        return self.tab.evaluate(expression)

    def check_line(self, line):
        return self.js("cobblewickPage.check(%s)" % json.dumps(line))

    def until(self, line, seconds=10):
        """Waits until one of the game's checks holds; its last message if it never does."""
        deadline = time.monotonic() + seconds
        while True:
            said = self.check_line(line)
            if not said or time.monotonic() > deadline:
                return said
            time.sleep(0.05)

    def canvas_rect(self):
        return self.js("(r => [r.left, r.top, r.width, r.height])(document.getElementById('canvas')"
                       ".getBoundingClientRect())")

    def to_page(self, x, y):
        """A design point (y up) to the page's points."""
        left, top, width, height = self.canvas_rect()
        return left + x * width / DESIGN_W, top + (DESIGN_H - y) * height / DESIGN_H

    def click(self, x, y):
        px, py = self.to_page(x, y)
        # A pointer moves to where it presses, as a real one does.
        self.tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        for kind in ("mousePressed", "mouseReleased"):
            self.tab.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left", clickCount=1)

    def touch(self, x, y):
        px, py = self.to_page(x, y)
        self.tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        self.tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def key(self, name, code, text=None, keycode=13):
        down = dict(type="keyDown", key=name, code=code, windowsVirtualKeyCode=ord(text.upper()) if text else keycode)
        if text:
            down["text"] = text
        self.tab.call("Input.dispatchKeyEvent", **down)
        self.tab.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=code,
                      windowsVirtualKeyCode=down["windowsVirtualKeyCode"])

    def box(self):
        return self.js("cobblewickPage.textBox()")

    def field(self):
        return self.js("cobblewickPage.field()")

    def to_answer_box(self, tap):
        """From the title to the first riddle's answer screen with `tap`
        (click or touch), its help stepped through; True once there. The
        floor's help takes exactly three taps: a tap counted twice would
        end it early."""
        tap(320, 324)  # はじめる
        if self.until("expect-scene MAIN"):
            return False
        steps = []
        for _ in range(3):
            time.sleep(1.15)  # each help step answers a tap once it has shown
            steps.append(not self.check_line("expect-visible tap"))
            tap(320, 536)
        check(steps == [True, True, True], "the floor's help took one tap per step (%s)" % steps)
        deadline = time.monotonic() + 3
        while not self.check_line("expect-visible tap") and time.monotonic() < deadline:
            time.sleep(0.05)
        check(self.check_line("expect-visible tap") != "", "the floor's help ended with its third tap")
        tap(140, 796)  # the first chest
        if self.until("expect-text number No.1"):
            return False
        # The answer screen's help: tapped through while it shows.
        if self.until("expect-visible tap", 3):
            return False
        for _ in range(8):
            time.sleep(1.15)
            if self.check_line("expect-visible tap"):
                break
            tap(320, 536)
        time.sleep(0.5)
        return self.check_line("expect-visible tap") != ""

    def open_box(self, tap):
        """Taps the answer box (again, if the first tap came while the
        screen's help was still going away); True once it has the keyboard."""
        for _ in range(2):
            tap(266, 117)
            time.sleep(0.3)
            if self.box()["editing"]:
                return True
        return False

    def field_at_caret(self):
        """True when the page's field covers the box's caret as the canvas shows it."""
        box, field = self.box(), self.field()
        if not box.get("editing"):
            return False
        x, y, w, h = box["caret"]
        left, top = self.to_page(x, y + h)
        _, _, cw, ch = self.canvas_rect()
        return (abs(field["x"] - left) < 1 and abs(field["y"] - top) < 1 and
                abs(field["w"] - w * cw / DESIGN_W) < 1 and abs(field["h"] - h * ch / DESIGN_H) < 1)

    def screenshot(self, name, shots):
        data = self.tab.screenshot()
        if shots:
            with open(os.path.join(shots, name), "wb") as f:
                f.write(data)
        return data

    def close(self):
        self.tab.close()


def scaling(browser, base):
    """One tab, its window changed under the running game (size and pixel
    ratio): after each change the canvas has been fitted again."""
    windows = [  # CSS width, height, device pixel ratio
        (640, 1136, 1), (640, 1136, 2), (1280, 800, 1), (1001, 777, 1.5), (390, 844, 3),
        (412, 915, 2.625), (1400, 2400, 1), (999, 1501, 1.25)]
    game = Game(browser, base)
    game.metrics(*windows[0])
    if not check(game.play("?seed=1") == "", "the title shows live"):
        return game.close()
    for width, height, ratio in windows:
        game.metrics(width, height, ratio)
        what = "%dx%d points at ratio %g" % (width, height, ratio)
        device_w, device_h = int(width * ratio + 1e-6), int(height * ratio + 1e-6)
        fitted = None
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            time.sleep(0.1)
            fitted = game.js("(c => c && c.ratio === devicePixelRatio && [c.x, c.y, c.w, c.h, "
                             "document.getElementById('canvas').width, document.getElementById('canvas').height])"
                             "(cobblewickPage.input.canvas)")
            if fitted and fitted[2] <= device_w and fitted[3] <= device_h and (fitted[2] == device_w or
                                                                               fitted[3] == device_h or
                                                                               fitted[2] % DESIGN_W == 0):
                break
        if not check(bool(fitted), what + ": the canvas was placed"):
            continue
        x, y, w, h, backing_w, backing_h = fitted
        check((backing_w, backing_h) == (w, h), what + ": the canvas has the pixels it shows (%dx%d)" % (w, h))
        fits = min(device_w / DESIGN_W, device_h / DESIGN_H)
        whole = int(fits)
        if whole >= 1 and whole >= 0.9 * fits:
            check((w, h) == (DESIGN_W * whole, DESIGN_H * whole),
                  what + ": the game at %d device pixels to its pixel (%dx%d)" % (whole, w, h))
        else:
            check(w == device_w or h == device_h, what + ": the game fills the window one way (%dx%d)" % (w, h))
        check(abs(w / h - DESIGN_W / DESIGN_H) < 2 / h, what + ": the game keeps its shape")
        check(abs(x - (device_w - w) // 2) <= 1 and abs(y - (device_h - h) // 2) <= 1 and x >= 0 and y >= 0,
              what + ": centred with bars (at %d,%d)" % (x, y))
        # Sharp: the canvas on the screen is its own pixels, one on one device
        # pixel, not a resampled picture (the game is held still meanwhile).
        game.js("Module.pauseMainLoop()")
        time.sleep(0.25)
        game.tab.screenshot()
        shot = png(game.tab.screenshot())
        own = png(base64.b64decode(game.js("document.getElementById('canvas').toDataURL('image/png')").split(",")[1]))
        game.js("Module.resumeMainLoop()")
        crop = shot[y:y + h, x:x + w]
        differing = int((abs(crop - own).max(axis=2) > 0).sum()) if crop.shape == own.shape else -1
        check(differing == 0, what + ": on the screen pixel for pixel (%d differ)" % differing)
        # Clicks land on the game point under them, bars or no bars.
        # The browser rounds a click to whole points from the canvas's corner,
        # the game takes whole pixels of them: a click lands within a point
        # and a half and a pixel of the spot.
        tolerance = (1.5 * ratio + 1) * DESIGN_W / w
        for point in ((100, 1000), (600, 37), (320, 568)):
            game.click(*point)
            time.sleep(0.05)
            got = game.js("cobblewickPage.pointer()")
            check(abs(got["x"] - point[0]) <= tolerance and abs(got["y"] - point[1]) <= tolerance,
                  what + ": a click at %s lands at %.1f,%.1f" % (point, got["x"], got["y"]))
        if x > 1 or y > 1:
            # A click on a bar does not reach the game.
            on_bar = (x / ratio / 2, height / 2) if x > 1 else (width / 2, y / ratio / 2)
            game.tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=on_bar[0], y=on_bar[1])
            for kind in ("mousePressed", "mouseReleased"):
                game.tab.call("Input.dispatchMouseEvent", type=kind, x=on_bar[0], y=on_bar[1], button="left",
                              clickCount=1)
            time.sleep(0.05)
            check(game.js("cobblewickPage.pointer()") == got, what + ": a click on a bar does not reach the game")
    # F11: the browser's full screen for the whole page (not the toolkit's
    # own for the canvas), the canvas fitted to it, and back.
    def full_screen(want):
        game.key("F11", "F11", keycode=122)
        deadline = time.monotonic() + 5
        while game.js("document.fullscreenElement === document.documentElement") != want:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True
    shown = full_screen(True)
    time.sleep(0.3)
    fitted = game.js("(c => [c.w, c.h, document.getElementById('canvas').width, innerWidth, innerHeight])"
                     "(cobblewickPage.input.canvas)")
    check(shown and fitted[0] == fitted[2] and fitted[0] <= fitted[3] * 1.25 + 1,
          "F11 puts the page in full screen, the canvas fitted to it (%s)" % fitted)
    check(full_screen(False), "F11 again leaves full screen")
    # At the last, odd window, the title's button answers the click.
    game.click(320, 324)
    check(game.until("expect-scene SENTENCE") == "", "a click on はじめる in an odd window starts the game")
    game.close()


def ime(browser, base, shots):
    game = Game(browser, base)
    game.metrics(640, 1136, 1)
    if not game.new_game_past_the_story() or not check(game.play() == "", "the page plays on"):
        return game.close()
    if not check(game.to_answer_box(game.click), "clicks reach the first riddle's answer screen"):
        return game.close()
    check(game.open_box(game.click) and game.field()["focused"],
          "a click on the answer box gives the page's field the focus")
    check(game.field_at_caret(), "the field sits at the box's caret: %s %s" % (game.box(), game.field()))

    # Romaji as keys, with no composition: kana, once.
    for letter in "me":
        game.key(letter, "Key" + letter.upper(), letter)
    time.sleep(0.2)
    box = game.box()
    check(box["text"] == "め" and box["composition"] == "" and game.field()["value"] == "",
          "romaji typed as keys gives kana once: %s" % box)
    before = png(game.tab.screenshot())
    caret_before = box["caret"][0]

    # The input method composes at the caret.
    game.tab.call("Input.imeSetComposition", text="が", selectionStart=1, selectionEnd=1)
    time.sleep(0.3)
    box = game.box()
    check(box["text"] == "め" and box["composition"] == "が", "the input method's composition is the box's: %s" % box)
    check(game.field_at_caret(), "the field follows the caret past the composition")
    game.tab.call("Input.imeSetComposition", text="がね", selectionStart=2, selectionEnd=2)
    time.sleep(0.3)
    check(game.box()["composition"] == "がね", "the composition grows as the input method changes it")
    during = png(game.screenshot("composition-640x1136.png", shots))
    # Drawn in the box, after the typed kana: the ink between where the caret
    # was and where it is now.
    # (Inside the box's frame, past the caret's old place.)
    x0, _ = game.to_page(caret_before + 3, 92)
    x1, _ = game.to_page(game.box()["caret"][0], 92)
    _, top = game.to_page(0, 142 - 5)
    _, bottom = game.to_page(0, 92 + 5)
    region = (slice(int(top), int(bottom)), slice(int(x0), int(x1)))
    ink_before = int((before[region].max(axis=2) < 100).sum())
    ink_during = int((during[region].max(axis=2) < 100).sum())
    check(ink_before == 0 and ink_during > 100,
          "the composition is drawn in the box at the caret (dark pixels %d -> %d)" % (ink_before, ink_during))

    # Its word committed: taken once, as it is, and the answer accepted.
    game.tab.call("Input.insertText", text="がね")
    time.sleep(0.3)
    box = game.box()
    check(box["text"] == "めがね" and box["composition"] == "" and game.field()["value"] == "",
          "the input method's word is committed once: %s" % box)
    game.key("Enter", "Enter")
    check(game.until("expect-visible correct", 5) == "", "Return answers: 正解")

    if shots:
        # The same composition in a desktop-sized window.
        game.metrics(1280, 800, 1)
        game.until("expect-visible correct", 1)
        game.close()
        wide = Game(browser, base)
        wide.metrics(1280, 800, 1)
        wide.play()
        wide.click(320, 324)
        time.sleep(2.5)
        wide.click(140, 796)
        time.sleep(1.5)
        wide.click(266, 117)
        time.sleep(0.3)
        wide.tab.call("Input.imeSetComposition", text="めがね", selectionStart=3, selectionEnd=3)
        time.sleep(0.4)
        wide.screenshot("composition-1280x800.png", shots)
        wide.close()
        return
    game.close()


def touch(browser, base, shots):
    game = Game(browser, base)
    game.metrics(390, 844, 3, mobile=True)
    game.tab.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    if not game.new_game_past_the_story() or not check(game.play() == "", "the page plays on a phone"):
        return game.close()
    game.js("window.mouseDowns = 0; document.getElementById('canvas').addEventListener('mousedown', "
            "() => window.mouseDowns++); window.scrolled = 0; addEventListener('scroll', () => window.scrolled++)")
    if not check(game.to_answer_box(game.touch), "taps reach the first riddle's answer screen"):
        return game.close()
    check(game.js("window.mouseDowns") == 0, "no tap came twice as a mouse press too (%d)" % game.js("window.mouseDowns"))
    # A drag on the canvas and one on the bars move nothing of the page.
    for at in ((320, 400), (320, 1130)):
        px, py = game.to_page(*at)
        py = min(py, 843)
        game.tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        for step in range(1, 6):
            game.tab.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": px, "y": py - step * 40}])
        game.tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.3)
    check(game.js("window.scrollY === 0 && window.scrollX === 0 && window.scrolled === 0 && "
                  "(!window.visualViewport || visualViewport.scale === 1)"), "drags neither scroll nor zoom the page")

    # The box: the field takes the focus while the tap is being handled,
    # which is when a phone's browser brings up its keyboard.
    game.open_box(game.touch)
    game.js("document.activeElement.blur(); cobblewickPage.input.focusedIn = ''")
    game.touch(266, 117)
    time.sleep(0.3)
    field, state = game.field(), game.js("cobblewickPage.input")
    check(field["focused"] and state["focusedIn"] == "touchend",
          "a tap on the answer box focuses the page's field inside the tap (%s)" % state["focusedIn"])
    attributes = game.js("(f => [f.type, f.inputMode, f.getAttribute('autocapitalize'), f.autocomplete, "
                         "f.getAttribute('enterkeyhint')])(document.getElementById('field'))")
    check(attributes == ["text", "text", "off", "off", "done"], "the field asks for a plain keyboard: %s" % attributes)
    check(game.field_at_caret(), "the field sits at the box's caret on the phone's screen")
    game.js("cobblewickPage.input.focusCount = 0")
    game.touch(266, 117)  # again, with the keyboard put away meanwhile
    time.sleep(0.3)
    check(game.js("cobblewickPage.input.focusCount") == 1 and game.field()["focused"],
          "a tap on the box that has the keyboard brings the keyboard back")
    # The phone's keyboard types into the field; its Enter answers.
    game.tab.call("Input.insertText", text="めがね")
    time.sleep(0.2)
    check(game.box()["text"] == "めがね", "the phone keyboard's text is the box's: %s" % game.box())
    game.key("Enter", "Enter")
    check(game.until("expect-visible correct", 5) == "", "the keyboard's Enter answers: 正解")
    game.screenshot("verdict-390x844-touch.png", shots)
    # A tap elsewhere lets the field go (the phone's keyboard goes away).
    game.touch(320, 311)  # とじる

    # The floor picker scrolls under a dragging finger (the way there is
    # the game's own taps).
    for pause, step in ((2.4, "tap Yes"), (0.4, "tap back"), (2.4, "expect-scene MAIN")):
        time.sleep(pause)  # as the first floor's script waits
        said = game.until(step, 5)
        if not check(said == "", "on to the floor picker: " + step + (" (%s)" % said if said else "")):
            return game.close()
    # Off the answer screen, the box has let the field go (the phone's keyboard goes away).
    check(not game.field()["focused"] and not game.box()["editing"], "with the box gone the field lets go")
    for step in ("tap selectArea", "expect-visible listView"):
        said = game.until(step, 5)
        if not check(said == "", "on to the floor picker: " + step + (" (%s)" % said if said else "")):
            open("/tmp/i24a/fail.png", "wb").write(game.tab.screenshot())
            return game.close()
    time.sleep(1.2)
    before = game.js("cobblewickPage.node('listView')")
    px, py = game.to_page(*before["centre"])
    game.tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
    for step in range(1, 9):
        game.tab.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": px, "y": py + step * 20}])
        time.sleep(0.02)
    game.tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.3)
    after = game.js("cobblewickPage.node('listView')")
    # (The picker opens at the bottom, at B12階: the finger pulls the list down.)
    check(after["scrolled"] < before["scrolled"] - 50 and game.check_line("expect-visible listView") == "",
          "a finger's drag scrolls the floor picker (%.0f -> %.0f) and picks nothing" %
          (before["scrolled"], after["scrolled"]))
    check(game.js("window.scrollY === 0 && window.scrolled === 0"), "the page itself stays put")
    game.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--only", default="")
    parser.add_argument("--shots", default="")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    sections = {"scaling": lambda b, base: scaling(b, base),
                "ime": lambda b, base: ime(b, base, args.shots),
                "touch": lambda b, base: touch(b, base, args.shots)}
    chosen = [name for name in sections if not args.only or name in args.only.split(",")]
    server, base = serve(args.site)
    browser = cdp.Browser()
    try:
        for name in chosen:
            sections[name](browser, base)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(GENERATED, ignore_errors=True)
    print(("%d failed" % len(failures)) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
