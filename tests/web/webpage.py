"""What the browser tests of the web edition share: the page served on
127.0.0.1 (with the game's test scripts beside it), checks that are counted,
and the steps that start, script and forget a game in a tab."""
import contextlib
import functools
import http.server
import os
import tempfile
import threading
import time

import cdp  # beside this file

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


GENERATED = tempfile.mkdtemp(prefix="cobblewick-scripts-")


class Site(http.server.SimpleHTTPRequestHandler):
    """The built page, the game's test scripts under /tests/, and scripts
    this test writes under /generated/."""

    def translate_path(self, path):
        clean = path.split("?", 1)[0]
        for prefix, folder in (("/tests/", TESTS), ("/generated/", GENERATED)):
            if clean.startswith(prefix):
                return os.path.join(folder, os.path.normpath(clean[len(prefix):]).lstrip("/"))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


def write_script(name, lines):
    """A script the page fetches as generated/NAME; returns its address."""
    with open(os.path.join(GENERATED, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return "generated/" + name


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Site, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def new_game(tab, base):
    """Forgets the progress kept on the page's address (no game may be open)."""
    tab.navigate(base + "tests/web/blank.html")
    tab.wait_for("document.readyState === 'complete' && location.pathname.endsWith('blank.html')", 30)
    tab.evaluate("new Promise(r => { const q = indexedDB.deleteDatabase('cobblewick'); "
                 "q.onsuccess = q.onerror = q.onblocked = () => r(1); })", wait=True)


def start_game(tab, url):
    """Opens the game in the tab; a tab refused because the one before it
    has only just closed (the browser lets its lock go a moment later) is
    reloaded, as a player would. True once the game runs."""
    tab.navigate(url)
    for _ in range(40):
        tab.wait_for("window.cobblewickPage && (cobblewickPage.refused || cobblewickPage.running || "
                     "cobblewickPage.stopped)", 60, every=0.02)
        if not tab.evaluate("cobblewickPage.refused"):
            return tab.evaluate("cobblewickPage.running === true")
        time.sleep(0.25)
        tab.navigate(url)
    return False


def run_script(tab, url):
    tab.navigate(url)
    tab.wait_for("window.cobblewickPage && (cobblewickPage.script || cobblewickPage.stopped)", 300)
    result = tab.evaluate("cobblewickPage.script || {status: 1, message: cobblewickPage.stopped}")
    tab.wait_for("cobblewickPage.settled()", 60)
    return result


def first_floor_lines():
    with open(os.path.join(TESTS, "scripts", "playthrough_first_floor.cws"), encoding="utf-8") as f:
        return f.read().splitlines()


@contextlib.contextmanager
def browser_on(site, **options):
    """The built page served on 127.0.0.1 and a browser (cdp.Browser's
    options): yields (browser, the page's address)."""
    server, base = serve(site)
    browser = cdp.Browser(**options)
    try:
        yield browser, base
    finally:
        browser.close()
        server.shutdown()


def summary():
    """The last line of a browser test, and its exit status."""
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0
