#!/usr/bin/env python3
"""The page's sound, in the system's Chromium, headless, with the browser's
own rule that a page makes no sound before its first click or key.

    sound_test.py SITE_FOLDER [--rate HZ ...]

A test-only meter (tests/web/sound_meter.js) is put into the page before
its scripts run; it hears everything the page sends to the speakers. At
each rate (the browser's own, and rates asked of it) on the title of a new
game:
  - before any input the page's sound is suspended and nothing is heard;
  - after a key the title music plays: it is the game's tune at the game's
    music volume (the recording matches the tune, resampled to the rate by
    the test's own decoder, at 0.4 of its level), so it plays at the right
    speed and pitch;
  - the player's keys: music down to nothing (F2), then a button's click
    at the effects volume (0.8), at half the effects level (F4) half as loud,
    nothing at all when muted (F12), the music back (F3); the levels are kept;
  - the music plays on while a new screen (the opening story) is built.
And the sound starts with a phone's first tap, and with the first letter key
after a Shift (which the browser does not count as the player's input).
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webpage as wp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
check = wp.check
# The game's own volumes on the desktop (and so in the page).
MUSIC_VOLUME = 0.4
EFFECTS_VOLUME = 0.8
# Where the title's other-apps button lies, in the page's pixels at 640 x 1136
# (no page is set for it, so a press only clicks).
OTHER_APPS = (320, 1136 - 185)
PLAY = (320, 1136 - 320)


def decode(tab, name, rate):
    """The page's own copy of a sound (Ogg Vorbis), decoded and resampled
    here by ffmpeg: left channel, floats."""
    data = base64.b64decode(tab.evaluate("cobblewickPage.fileBase64('/res/Sound/%s')" % name))
    # The first channel as it is (a mono sound is played alike on both sides).
    out = subprocess.run(["ffmpeg", "-loglevel", "error", "-i", "pipe:0", "-af", "pan=mono|c0=c0", "-f", "f32le",
                          "-ar", str(rate), "pipe:1"], input=data, capture_output=True, check=True).stdout
    return numpy.frombuffer(out, dtype="<f4").astype(float)


def match(recorded, reference):
    """Where in the recording the reference fits best (or the recording in
    the reference, whichever is shorter): (correlation, gain)."""
    short, long_ = (recorded, reference) if len(recorded) <= len(reference) else (reference, recorded)
    n = len(short)
    size = 1 << int(len(long_) + n).bit_length()
    dots = numpy.fft.irfft(numpy.fft.rfft(long_, size) * numpy.conj(numpy.fft.rfft(short, size)), size)[:len(long_) - n + 1]
    energy = numpy.concatenate(([0.0], numpy.cumsum(long_ * long_)))
    window = energy[n:] - energy[:-n]
    norm = numpy.sqrt(numpy.maximum(window, 1e-12) * float(numpy.dot(short, short)))
    best = int(numpy.argmax(dots / norm))
    segment = long_[best:best + n]
    correlation = float(dots[best] / norm[best])
    # The gain of the recording over the reference.
    if short is recorded:
        gain = float(numpy.dot(segment, recorded) / numpy.dot(segment, segment))
    else:
        gain = float(numpy.dot(segment, reference) / numpy.dot(reference, reference))
    return correlation, gain


def pieces_matching(recorded, reference, level, seconds, rate):
    """The share of the recording's pieces (`seconds` long) that are the
    reference at `level` (each found where it fits best). A piece played at
    the wrong speed or pitch, or too loud or soft, does not match. The
    browser's sound thread now and then plays one 128-sample block of
    silence when the page's thread is busy at that instant; the pieces it
    falls in do not match, the others still do."""
    n = int(seconds * rate)
    pieces = [recorded[i:i + n] for i in range(0, len(recorded) - n + 1, n)]
    good = 0
    for piece in pieces:
        if numpy.abs(piece).max() == 0:
            continue
        correlation, gain = match(piece, reference)
        good += correlation > 0.95 and abs(gain - level) < 0.1 * level
    return good / len(pieces)


def gaps(samples, shortest=128):
    """Where the sound stops dead: runs of exact silence of at least
    `shortest` samples (a tune at any level is never exactly 0 for long;
    a sound device left without data plays zeros), as (start, length)."""
    silent = numpy.concatenate(([False], samples == 0, [False]))
    edges = numpy.flatnonzero(numpy.diff(silent.astype(int)))
    runs = [(int(a), int(b - a)) for a, b in zip(edges[0::2], edges[1::2])]
    return [r for r in runs if r[1] >= shortest]


def record(tab, seconds):
    data = tab.evaluate("soundMeter.record(%f)" % seconds, wait=True)
    return numpy.frombuffer(base64.b64decode(data), dtype="<f4").astype(float)


def key(tab, name, code, text=None):
    down = dict(type="keyDown", key=name, code="Key" + name.upper() if text else name, windowsVirtualKeyCode=code)
    if text:
        down["text"] = text
    tab.call("Input.dispatchKeyEvent", **down)
    tab.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=down["code"], windowsVirtualKeyCode=code)
    time.sleep(0.05)


def keys(tab, name, times):
    code = {"F2": 113, "F3": 114, "F4": 115, "F5": 116, "F12": 123}[name]
    for _ in range(times):
        key(tab, name, code)


def click(tab, x, y):
    tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        tab.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)


def quiet(tab, seconds=0.6):
    """The loudest sample heard over the next while."""
    tab.evaluate("soundMeter.reset()", wait=True)
    time.sleep(seconds)
    return tab.evaluate("soundMeter.level()", wait=True)["peak"]


def click_heard(tab, click_sound):
    """Presses the other-apps button and returns (correlation, gain) of
    what was heard against the click sound. A press whose click the
    browser broke with a block of silence (see pieces_matching) is pressed
    again, up to three times."""
    for _ in range(3):
        tab.evaluate("window.heard = null; soundMeter.record(0.8).then(d => { window.heard = d; })")
        click(tab, *OTHER_APPS)
        data = tab.wait_for("window.heard", 10)
        heard = numpy.frombuffer(base64.b64decode(data), dtype="<f4").astype(float)
        # The host tells that no other-apps page is set here; Escape closes that,
        # as on the desktop (else it would take the next click).
        key(tab, "Escape", 27)
        time.sleep(0.2)
        sounding = numpy.flatnonzero(heard)
        if len(sounding) == 0:
            return 0.0, 0.0
        if not gaps(heard[sounding[0]:sounding[-1] + 1]):
            break
    return match(heard, click_sound)


def sound_at(browser, base, rate):
    label = "at the browser's own rate" if rate is None else "at %d Hz" % rate
    tab = browser.open("about:blank")
    tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
    source = "" if rate is None else "window.soundTestRate = %d;\n" % rate
    with open(os.path.join(HERE, "sound_meter.js"), encoding="utf-8") as f:
        source += f.read()
    tab.call("Page.addScriptToEvaluateOnNewDocument", source=source)
    wp.new_game(tab, base)
    tab.navigate(base)
    tab.wait_for("window.cobblewickPage && cobblewickPage.running", 60)
    time.sleep(1.5)
    before = tab.evaluate("soundMeter.state() && Object.assign(soundMeter.state(), "
                          "{played: soundMeter.contexts[0].currentTime})")
    check(before is not None and before["state"] == "suspended" and before["played"] == 0,
          "%s: before the first input the page's sound waits, nothing played (%s)" % (label, before))
    # A key the title has no use for.
    key(tab, "a", 65, "a")
    playing = tab.wait_for("soundMeter.state().state === 'running' && soundMeter.state()", 10)
    actual = playing["rate"]
    time.sleep(0.5)
    tune = decode(tab, "mystery.m4a", actual)[:int(actual * 30)]
    share = pieces_matching(record(tab, 1.0), tune, MUSIC_VOLUME, 0.1, actual)
    check(share >= 0.75, "%s: after a key the title music plays at %d Hz as the tune goes, at %.1f of its level "
          "(%.0f%% of its tenths of a second)" % (label, actual, MUSIC_VOLUME, 100 * share))

    keys(tab, "F2", 10)
    time.sleep(0.3)
    check(quiet(tab) == 0, "%s: the music turned down to nothing (F2) is silent" % label)
    click_sound = decode(tab, "click.m4a", actual)
    full, gain_full = click_heard(tab, click_sound)
    check(full > 0.95 and abs(gain_full - EFFECTS_VOLUME) < 0.08,
          "%s: a button's click at the effects volume: %.2f of its level (correlation %.3f)"
          % (label, gain_full, full))
    keys(tab, "F4", 5)
    half, gain_half = click_heard(tab, click_sound)
    check(half > 0.95 and abs(gain_half / gain_full - 0.5) < 0.05,
          "%s: with the effects at 50%% (F4) the click is half as loud: %.2f (correlation %.3f)"
          % (label, gain_half, half))
    keys(tab, "F12", 1)
    time.sleep(0.2)
    muted, _ = click_heard(tab, click_sound)
    check(muted == 0, "%s: muted (F12), a click is not heard" % label)
    keys(tab, "F12", 1)
    keys(tab, "F3", 10)
    time.sleep(0.3)
    check(quiet(tab) > 0.01, "%s: the music turned up again (F3) plays" % label)
    # The music goes on unbroken while a new screen is built (the story, after
    # はじめる): a frame that takes long must not leave the sound without data.
    keys(tab, "F4", 5)
    tab.evaluate("window.heard = null; soundMeter.record(2.5).then(d => { window.heard = d; })")
    time.sleep(0.3)
    click(tab, *PLAY)
    heard = numpy.frombuffer(base64.b64decode(tab.wait_for("window.heard", 10)), dtype="<f4").astype(float)
    share = pieces_matching(heard, tune, MUSIC_VOLUME, 0.1, actual)
    check(share >= 0.75, "%s: the music plays on while the story screen is built (%.0f%% of its tenths of a "
          "second as the tune goes; blocks of silence: %s)" % (label, 100 * share, gaps(heard) or "none"))
    prefs = json.loads(tab.evaluate("cobblewickPage.fileText('/progress/desktop.json')"))
    check(prefs.get("musicLevel") == 1 and prefs.get("effectsLevel") == 0 and prefs.get("muted") is False,
          "%s: the levels are kept with the progress (%s)" % (label, prefs))
    tab.close()


def first_inputs(browser, base):
    """The sound starts with a phone's first tap, and with a first key that
    counts as the player's (after a Shift, which the browser does not take
    as one)."""
    with open(os.path.join(HERE, "sound_meter.js"), encoding="utf-8") as f:
        meter = f.read()

    def title(phone):
        tab = browser.open("about:blank")
        tab.call("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2, mobile=phone)
        tab.call("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5)
        tab.call("Page.addScriptToEvaluateOnNewDocument", source=meter)
        wp.new_game(tab, base)
        tab.navigate(base)
        tab.wait_for("window.cobblewickPage && cobblewickPage.running", 60)
        time.sleep(1.0)
        return tab

    def running(tab):
        time.sleep(1.0)
        return tab.evaluate("soundMeter.state() && soundMeter.state().state")

    tab = title(True)
    # A tap above the title's buttons.
    tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": 180, "y": 100}])
    tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    check(running(tab) == "running", "on a phone the sound starts with the first tap")
    tab.close()
    tab = title(False)
    key(tab, "Shift", 16)
    state = running(tab)
    key(tab, "a", 65, "a")
    check(state == "suspended" and running(tab) == "running",
          "a Shift alone starts no sound; the first letter key after it does")
    tab.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--rate", type=int, action="append", default=[])
    args = parser.parse_args()
    # The browser's rule for sound, as a player's browser has it.
    with wp.browser_on(args.site, sound_rules=True) as (browser, base):
        for rate in [None] + args.rate:
            sound_at(browser, base, rate)
        first_inputs(browser, base)
    return wp.summary()


if __name__ == "__main__":
    sys.exit(main())
