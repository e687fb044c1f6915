#!/usr/bin/env python3
"""The web edition's host services and its keeping of the progress, in a real
browser (the system's Chromium, headless).

    services_test.py SITE_FOLDER [--only NAME,...]

  services  シェア opens the post page in a new tab and puts the text on the
            clipboard; a tab the browser blocks is told to the player; the
            other-apps page opens as set (and is said to be missing when it
            is not); the reward video counts down and pays once; no
            full-screen ad covers the game; the reminder is skipped and said
            once in the log
  damaged   broken records planted in the storage: the page starts, keeps
            the damaged files aside, keeps the rest, loses nothing
  storage   the storage cannot be opened, or is full: the player is told,
            the game goes on, and the next transaction that lands keeps all
"""
import argparse
import base64
import json
import os
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from webpage import (TESTS, browser_on, check, first_floor_lines, new_game, run_script, summary,  # noqa: E402
                     write_script)

ROOT = os.path.dirname(TESTS)
SHOTS = os.environ.get("COBBLEWICK_SHOTS")  # a folder for the screenshots, to look at

# The page's storage, opened as the page opens it.
OPEN_STORE = """new Promise((resolve, reject) => {
  const r = indexedDB.open('cobblewick', 1);
  r.onupgradeneeded = () => { r.result.createObjectStore('files'); r.result.createObjectStore('state'); };
  r.onsuccess = () => resolve(r.result);
  r.onerror = () => reject(r.error);
})"""

BYTES_FROM_BASE64 = "(b => Uint8Array.from(atob(b), c => c.charCodeAt(0)))"


def plant(tab, base, files, manifest="keep", fresh=False):
    """Writes records into the stored progress with no game open: files maps a
    key to bytes (stored as bytes), or to ("value", V) (V stored as it is),
    or to None (the record removed). manifest: "keep", or a value to store
    (None removes it)."""
    if fresh:
        new_game(tab, base)
    else:
        tab.navigate(base + "tests/web/blank.html")
        tab.wait_for("document.readyState === 'complete' && location.pathname.endsWith('blank.html')", 30)
    puts = []
    for key, value in files.items():
        if value is None:
            puts.append("f.delete(%s);" % json.dumps(key))
        elif isinstance(value, tuple):
            puts.append("f.put(%s, %s);" % (json.dumps(value[1]), json.dumps(key)))
        else:
            puts.append("f.put(%s(%s), %s);" % (BYTES_FROM_BASE64, json.dumps(base64.b64encode(value).decode()),
                                                json.dumps(key)))
    if manifest is None:
        puts.append("t.objectStore('state').delete('manifest');")
    elif manifest != "keep":
        puts.append("t.objectStore('state').put(%s, 'manifest');" % json.dumps(manifest))
    tab.evaluate("(async () => { const db = await %s; const t = db.transaction(['files', 'state'], 'readwrite'); "
                 "const f = t.objectStore('files'); %s await new Promise((ok, no) => { t.oncomplete = ok; "
                 "t.onerror = t.onabort = () => no(t.error); }); db.close(); return 1; })()"
                 % (OPEN_STORE, " ".join(puts)), wait=True)


def stored(tab):
    """What the storage holds: {"files": {key: bytes or ("value", V)}, "state": {key: V}}
    (keys that are not strings as their JSON)."""
    got = tab.evaluate("""(async () => {
      const db = await %s;
      const t = db.transaction(['files', 'state'], 'readonly');
      const out = {files: {}, state: {}};
      const name = k => typeof k === 'string' ? k : 'json:' + JSON.stringify(k);
      const b64 = v => { const u = new Uint8Array(v.buffer || v, v.byteOffset || 0, v.byteLength);
        let s = ''; for (let i = 0; i < u.length; i += 0x8000) s += String.fromCharCode.apply(null, u.subarray(i, i + 0x8000));
        return btoa(s); };
      await new Promise(ok => {
        t.objectStore('files').openCursor().onsuccess = e => { const c = e.target.result; if (!c) return;
          const v = c.value;
          out.files[name(c.key)] = (v instanceof ArrayBuffer || ArrayBuffer.isView(v)) ? {b64: b64(v)} : {value: v};
          c.continue(); };
        t.objectStore('state').openCursor().onsuccess = e => { const c = e.target.result; if (!c) return;
          out.state[name(c.key)] = c.value; c.continue(); };
        t.oncomplete = ok; });
      db.close();
      return out; })()""" % OPEN_STORE, wait=True)
    files = {k: base64.b64decode(v["b64"]) if "b64" in v else ("value", v["value"]) for k, v in got["files"].items()}
    return {"files": files, "state": got["state"]}


def shot(tab, name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
            f.write(tab.screenshot())


def tap(tab, x, y, settle=1.0):
    """A click at (x, y) of the page, as a player's pointer gives it (it moves first)."""
    tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        tab.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
    time.sleep(settle)


def key(tab, name, code, virtual):
    for kind in ("keyDown", "keyUp"):
        tab.call("Input.dispatchKeyEvent", type=kind, key=name, code=code, windowsVirtualKeyCode=virtual)
    time.sleep(0.2)


def script_tap(tab, x, y, settle=1.0):
    """A click made by the page's own script: no player's gesture is behind
    it, so the browser lets nothing open from it."""
    tab.evaluate("""(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
      for (const type of ['mousemove', 'mousedown', 'mouseup'])
        c.dispatchEvent(new MouseEvent(type, {clientX: %d, clientY: %d, screenX: %d, screenY: %d, button: 0,
                                              buttons: type === 'mousedown' ? 1 : 0, bubbles: true, cancelable: true}));
    })()""" % (x, y, x, y))
    time.sleep(settle)


def log_lines(tab, text):
    return [line for line in tab.console() if text in line]


def page_tabs(browser):
    return [t for t in browser.call("Target.getTargets")["targetInfos"] if t["type"] == "page"]


def wait_for_tab(browser, before, seconds=5.0):
    """A page target that was not among `before` (target ids), once its address is known."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for t in page_tabs(browser):
            if t["targetId"] not in before and t["url"] not in ("", "about:blank"):
                return t
        time.sleep(0.1)
    return None


def live_tab(browser):
    tab = browser.open("about:blank")
    tab.call("Emulation.setDeviceMetricsOverride", width=640, height=1136, deviceScaleFactor=1, mobile=False)
    # The page keeps the focus a player's window has (the clipboard answers only a page in focus).
    tab.call("Emulation.setFocusEmulationEnabled", enabled=True)
    return tab


def start_live(tab, url):
    tab.navigate(url)
    tab.wait_for("window.cobblewickPage && (cobblewickPage.frames > 2 || cobblewickPage.stopped)", 60, every=0.02)
    return tab.evaluate("cobblewickPage.running === true && !cobblewickPage.stopped")


def settings_of(tab):
    return json.loads(tab.evaluate("cobblewickPage.fileText('/progress/settings.json')"))


def to_first_riddle_script():
    """The first floor's own script up to its first riddle's answer screen
    (the opening story seen on the way)."""
    lines = []
    for line in first_floor_lines():
        lines.append(line)
        if line.startswith("expect-text number No.1"):
            return lines
    raise RuntimeError("the first floor's script never reaches riddle 1")


# Where the screens' buttons are in a 640x1136 page (the game's own size).
TITLE_OTHER_APPS = (320, 948)
TITLE_PLAY = (320, 812)
FLOOR_HELP = (320, 600)
FLOOR_FIRST_CHEST = (140, 340)
ANSWER_SHARE = (548, 56)
ANSWER_GET_COIN = (380, 808)
MESSAGE_CLOSE = (320, 654)  # the host's message of one or two lines


def services(browser, base):
    origin = base.rstrip("/")
    tab = live_tab(browser)
    new_game(tab, base)
    result = run_script(tab, base + "?script=" + write_script("to_riddle.cws", to_first_riddle_script()) + "&seed=1")
    check(result["status"] == 0, "the page reaches the first riddle by script: " + (result["message"] or "ok"))

    # Nothing set for the other apps (as shipped): the player is told, no tab opens.
    if not check(start_live(tab, base + "?args=--verbose"), "the page plays"):
        return
    time.sleep(1.0)
    title_png = tab.screenshot()
    before = {t["targetId"] for t in page_tabs(browser)}
    tap(tab, *TITLE_OTHER_APPS, settle=1.5)
    check(wait_for_tab(browser, before, 1.0) is None and log_lines(tab, "no page is set for ほかのアプリのページ"),
          "with no other-apps page set, none opens and the player is told")
    shot(tab, "other-apps-not-set")
    key(tab, "Enter", "Enter", 13)
    time.sleep(0.3)
    check(same_picture(title_png, tab.screenshot(), 0.02), "Return closes the host's message, as on the desktop")

    # The pages set in the player's host settings.
    share_url = base + "tests/web/blank.html?post="
    other_url = base + "tests/web/blank.html?other-apps"
    settings = json.dumps({"shareUrl": share_url, "otherAppsUrl": other_url}).encode()
    plant(tab, base, {"host-settings.json": settings})
    browser.call("Browser.grantPermissions", origin=origin, permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    if not check(start_live(tab, base + "?seed=1&args=--verbose"), "the page plays with the host settings"):
        return
    time.sleep(1.0)
    before = {t["targetId"] for t in page_tabs(browser)}
    tap(tab, *TITLE_OTHER_APPS, settle=0.5)
    other = wait_for_tab(browser, before)
    check(other is not None and other["url"] == other_url,
          "ほかのアプリ opens the page set for it in a new tab: %s" % (other and other["url"]))
    if other:
        browser.call("Target.closeTarget", targetId=other["targetId"])
    browser.call("Target.activateTarget", targetId=tab.target)

    # On to the first riddle's answer screen.
    tap(tab, *TITLE_PLAY, settle=3.0)
    for _ in range(3):
        tap(tab, *FLOOR_HELP)
    tap(tab, *FLOOR_FIRST_CHEST, settle=2.0)
    for _ in range(4):
        tap(tab, *FLOOR_HELP)
    shot(tab, "answer-screen")

    # シェア: the post page with the text, and the same text on the clipboard.
    tab.evaluate("navigator.clipboard.writeText('(nothing copied yet)')", wait=True)
    before = {t["targetId"] for t in page_tabs(browser)}
    tap(tab, *ANSWER_SHARE, settle=0.3)
    post = wait_for_tab(browser, before)
    shot(tab, "share-notice")
    text = None
    if check(post is not None and post["url"].startswith(share_url),
             "シェア opens the post page in a new tab: %s" % (post and post["url"])):
        text = urllib.parse.unquote(post["url"][len(share_url):])
        check("No.1" in text or len(text) > 10, "the post page is given the share text: %r" % text)
        browser.call("Target.closeTarget", targetId=post["targetId"])
    browser.call("Target.activateTarget", targetId=tab.target)
    time.sleep(0.3)
    copied = tab.evaluate("navigator.clipboard.readText()", wait=True)
    check(text is not None and copied == text, "the share text is on the clipboard: %r" % copied)
    check(not log_lines(tab, "clipboard refused"), "the clipboard took the text from the click's frame")
    time.sleep(1.6)  # the notice goes

    # A clipboard that refuses the text: the player is told.
    browser.call("Browser.setPermission", origin=origin, permission={"name": "clipboard-write"}, setting="denied")
    before = {t["targetId"] for t in page_tabs(browser)}
    tap(tab, *ANSWER_SHARE, settle=0.3)
    post = wait_for_tab(browser, before)
    if post:
        browser.call("Target.closeTarget", targetId=post["targetId"])
    browser.call("Target.activateTarget", targetId=tab.target)
    time.sleep(0.5)
    check(log_lines(tab, "clipboard refused") and log_lines(tab, "cobblewickCopyFailed") == [],
          "a clipboard that refuses the share text is told to the player")
    shot(tab, "copy-refused")
    # Closed by the page's own click: a key press would count as the
    # player's for a few seconds, and the next click is to have none.
    script_tap(tab, *MESSAGE_CLOSE)
    browser.call("Browser.setPermission", origin=origin, permission={"name": "clipboard-write"}, setting="granted")
    time.sleep(1.6)

    # A tab the browser does not open (no player's click behind it) is told,
    # not taken for opened.
    opened = len(log_lines(tab, "opening 投稿のページ"))
    before = {t["targetId"] for t in page_tabs(browser)}
    script_tap(tab, *ANSWER_SHARE, settle=1.0)
    opened_tab = wait_for_tab(browser, before, 1.0)
    check(opened_tab is None, "a click with no player behind it opens no tab")
    if opened_tab:
        browser.call("Target.closeTarget", targetId=opened_tab["targetId"])
        browser.call("Target.activateTarget", targetId=tab.target)
    check(log_lines(tab, "the browser did not open the new tab") and
          len(log_lines(tab, "opening 投稿のページ")) == opened,
          "the blocked post page is told to the player, not taken for opened")
    shot(tab, "share-blocked")
    key(tab, "Enter", "Enter", 13)  # closes the host's message

    # コイン獲得: the labelled countdown, then its coins, once.
    coins = settings_of(tab)["coins"]
    tap(tab, *ANSWER_GET_COIN, settle=0.5)
    shot(tab, "reward-countdown")
    check(tab.evaluate("cobblewickPage.settled() || true") and settings_of(tab)["coins"] == coins,
          "nothing is paid while the video counts down")
    time.sleep(4.0)
    paid = settings_of(tab)["coins"]
    time.sleep(2.0)
    check(paid > coins and settings_of(tab)["coins"] == paid and len(log_lines(tab, "executeCpp: incentive")) == 1,
          "the reward video pays its coins once (%d -> %d, then %d)" % (coins, paid, settings_of(tab)["coins"]))

    # Leaving the page and coming back: the reminder is skipped and said
    # once; no full-screen ad is drawn over the game on the return.
    tab.wait_for("cobblewickPage.settled()", 10)
    before_png = tab.screenshot()
    for _ in range(3):
        tab.evaluate("window.dispatchEvent(new Event('pagehide'))")
        time.sleep(0.2)
        tab.evaluate("document.dispatchEvent(new Event('visibilitychange'))")
        time.sleep(0.4)
    time.sleep(2.0)
    check(len(log_lines(tab, "host: push(")) >= 3, "the game asked for its reminder at each leave")
    said = log_lines(tab, "reminders are skipped")
    check(len(said) == 1, "the skipped reminder is said once in the page's log (%d times)" % len(said))
    check(log_lines(tab, "no full-screen ad"), "the return asks for a full-screen ad and none is shown")
    check(same_picture(before_png, tab.screenshot()), "nothing covers the game after the return")
    tab.close()


def same_picture(a, b, share=0.0):
    """True when at most `share` of the pixels differ (the title's lantern flickers)."""
    from PIL import Image, ImageChops
    import io
    one, two = Image.open(io.BytesIO(a)).convert("L"), Image.open(io.BytesIO(b)).convert("L")
    differ = sum(ImageChops.difference(one, two).point(lambda v: 255 if v else 0).histogram()[255:])
    return differ <= share * one.size[0] * one.size[1]


def shipped(name):
    with open(os.path.join(ROOT, "res", "CSVData", name), "rb") as f:
        return f.read()


def damaged(browser, base):
    tab = live_tab(browser)
    issue = shipped("Issue.csv")
    cut = issue[:len(issue) // 2]
    broken_settings = b'{"coins": 777, "failedCount": 3, "rev'
    keyword = shipped("Keyword.csv")
    hint_text = shipped("Hint.csv").decode("utf-8")
    manifest = {"generation": 41, "files": {"Issue.csv": "1:0", "settings.json": "1:0", "Keyword.csv": "1:0",
                                            "Hint.csv": "1:0", "Sentence.csv": "123:abc"}}
    plant(tab, base, {"Issue.csv": cut, "settings.json": broken_settings, "Keyword.csv": keyword,
                      "Hint.csv": ("value", hint_text), "../outside": b"not a file of the game's"},
          manifest=manifest, fresh=True)
    tab.evaluate("(async () => { const db = await %s; const t = db.transaction(['files'], 'readwrite'); "
                 "t.objectStore('files').put('a number for a name', 7); await new Promise(ok => t.oncomplete = ok); "
                 "db.close(); })()" % OPEN_STORE, wait=True)
    started = start_live(tab, base)
    check(started, "the page starts on damaged progress: %s" % tab.evaluate("cobblewickPage.stopped"))
    if not started:
        tab.close()
        return
    shot(tab, "damaged-start")
    time.sleep(1.0)
    key(tab, "Enter", "Enter", 13)  # the message that part of the progress was not found
    tap(tab, *TITLE_PLAY, settle=3.0)  # the game reads its settings
    tab.wait_for("cobblewickPage.settled()", 20)
    got = stored(tab)
    files = got["files"]
    aside = {name: value for name, value in files.items() if ".damaged-" in name}
    check(any(n.startswith("Issue.csv.damaged-") and v == cut for n, v in aside.items()),
          "the cut Issue.csv is kept aside in the storage as it was (%s)" % sorted(aside))
    check(any(n.startswith("settings.json.damaged-") and v == broken_settings for n, v in aside.items()),
          "the broken settings.json is kept aside in the storage as it was")
    settings = files.get("settings.json")
    check(settings == broken_settings or json.loads(settings).get("coins") == 777,
          "the settings stay in the storage until the game writes what it could read of them")
    check(files.get("Keyword.csv") == keyword, "the whole Keyword.csv is kept as it was")
    hint = tab.evaluate("cobblewickPage.fileText('/progress/Hint.csv')")
    check(hint == hint_text and not any(n.startswith("Hint.csv.damaged-") for n in aside),
          "a record stored as text reaches the game as its text, not as nothing")
    check(files.get("../outside") == b"not a file of the game's" and files.get("json:7") == ("value", "a number for a name"),
          "records that are not files of the game's are left in the storage as they are")
    check(not tab.evaluate("(() => { try { FS.stat('/outside'); return true; } catch (e) { return false; } })()"),
          "a record's name never places a file outside the progress folder")
    kept_aside = [k for k in got["state"] if k.startswith("manifest.damaged-")]
    check(len(kept_aside) == 1 and got["state"][kept_aside[0]] == manifest,
          "the manifest that disagreed with the files is kept aside")
    check(tab.evaluate("cobblewickPage.told.indexOf(4) >= 0"), "the player is told part of the progress was not found")
    # The next page finds a whole progress again.
    tab.reload()
    tab.wait_for("window.cobblewickPage && cobblewickPage.loaded", 30)
    check(tab.evaluate("cobblewickPage.checkLoaded()") == [], "the next page finds the files and the manifest agreeing")

    # A broken manifest: the files are kept and taken as they are.
    tab.wait_for("cobblewickPage.settled()", 20)
    before = stored(tab)["files"]
    plant(tab, base, {}, manifest={"generation": "seven", "files": 3})
    check(start_live(tab, base), "the page starts with a broken manifest")
    tab.wait_for("cobblewickPage.settled()", 20)
    after = stored(tab)
    lost = [name for name in before if name not in after["files"]]
    check(not lost and all(after["files"][n] == before[n] for n in before if not n.startswith("settings.json")),
          "a broken manifest loses no file (%s)" % lost)
    check(any(k.startswith("manifest.damaged-") and v == {"generation": "seven", "files": 3}
              for k, v in after["state"].items()), "the broken manifest is kept aside")
    manifest = after["state"].get("manifest")
    check(isinstance(manifest, dict) and isinstance(manifest.get("generation"), int) and
          sorted(manifest.get("files", {})) == sorted(n for n in tab.evaluate("Object.keys(cobblewickPage.loaded.files)")),
          "a whole manifest is written again")
    tab.close()


def storage(browser, base):
    origin = base.rstrip("/")
    # IndexedDB refused (as in a private window of some browsers, or a
    # page that may keep nothing): the game plays on and says so.
    tab = live_tab(browser)
    new_game(tab, base)
    script = tab.call("Page.addScriptToEvaluateOnNewDocument", source="""
      Object.defineProperty(window, 'indexedDB', {configurable: true, get() { return {
        open() { throw new DOMException('refused for the test', 'SecurityError'); } }; }});""")["identifier"]
    started = start_live(tab, base)
    check(started, "with no storage the game still starts: %s" % tab.evaluate("cobblewickPage.stopped"))
    if started:
        time.sleep(1.0)
        check(tab.evaluate("cobblewickPage.told.indexOf(1) >= 0 && !!cobblewickPage.noStorage"),
              "the player is told the progress cannot be kept")
        shot(tab, "no-storage")
        key(tab, "Enter", "Enter", 13)  # closes the host's message
        tap(tab, *TITLE_PLAY, settle=2.0)
        check(tab.evaluate("cobblewickPage.fileText('/progress/settings.json').length > 0"),
              "the game goes on without storage")
    tab.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    tab.close()

    # A full storage: the transactions fail; the player is told once; once
    # there is room again, the next one keeps everything changed since. (The
    # browser holds to the quota it found when the storage was first opened,
    # so the page opens on a storage that is full from the start.)
    tab = live_tab(browser)
    new_game(tab, base)
    tab.call("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
    kept = 0
    try:
        if not check(start_live(tab, base), "the page plays on a full storage"):
            return
        for _ in range(2):  # leaving the page saves, and asks for the reminder
            tab.evaluate("window.dispatchEvent(new Event('pagehide'))")
            tab.evaluate("document.dispatchEvent(new Event('visibilitychange'))")
            time.sleep(0.3)
        check(len(log_lines(tab, "reminders are skipped")) == 1,
              "the browser's console says once that the reminder is skipped, with no debug lines asked for")
        key(tab, "F2", "F2", 113)  # the music down: the sound settings are saved
        tab.wait_for("cobblewickPage.storageFailing", 10)
        check(tab.evaluate("cobblewickPage.storageFailing") == "QuotaExceededError" and
              tab.evaluate("cobblewickPage.told.filter(s => s === 2).length") == 1,
              "a full storage is told to the player")
        time.sleep(1.2)
        shot(tab, "storage-full")
        key(tab, "Enter", "Enter", 13)  # closes the host's message
        key(tab, "F2", "F2", 113)
        key(tab, "F4", "F4", 115)  # the effects down too
        time.sleep(2.5)
        check(tab.evaluate("cobblewickPage.generation") == kept and
              tab.evaluate("cobblewickPage.told.filter(s => s === 2).length") == 1,
              "while the storage is full nothing counts as kept and the player is not told again")
        check(tab.evaluate("cobblewickPage.running && cobblewickPage.frames > 0"), "the game goes on")
    finally:
        tab.call("Storage.overrideQuotaForOrigin", origin=origin)
    tab.wait_for("cobblewickPage.settled()", 40)
    check(tab.evaluate("cobblewickPage.storageFailing === null && cobblewickPage.generation > %d" % kept),
          "with room again a transaction lands")
    folder = {name: base64.b64decode(tab.evaluate("cobblewickPage.fileBase64('/progress/%s')" % name))
              for name in tab.evaluate("FS.readdir('/progress').filter(n => n[0] !== '.')")}
    got = stored(tab)["files"]
    check(got == folder, "the storage holds everything changed while it was full (%s)"
          % sorted(n for n in folder if got.get(n) != folder[n]))
    tab.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    only = set(args.only.split(",")) if args.only else None
    with browser_on(args.site) as (browser, base):
        for name, test in (("services", services), ("damaged", damaged), ("storage", storage)):
            if not only or name in only:
                try:
                    test(browser, base)
                except (cdp.BrowserError, KeyError, TypeError, ValueError) as e:
                    check(False, "%s: %s" % (name, e))
    return summary()


if __name__ == "__main__":
    sys.exit(main())
