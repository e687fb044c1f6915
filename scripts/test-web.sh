#!/usr/bin/env bash
# The web edition's tests: builds the page and plays it in the system's
# Chromium, headless (see tests/web/browser_test.py and services_test.py).
#
#   bash scripts/test-web.sh DESKTOP_BINARY [browser_test.py options]
#
# The desktop binary draws the pictures the page's are compared with.
set -euo pipefail
cd "$(dirname "$0")/.."
desktop=${1:?usage: test-web.sh DESKTOP_BINARY [options]}
shift
bash scripts/install-deps.sh --web-test
bash scripts/web-build.sh
# Debian's own python, which has the websocket client, numpy and PIL.
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/python3 tests/web/browser_test.py build/web/site "$desktop" "$@" || status=1
# The screen and input: scaling, the browser's input method, touch.
/usr/bin/python3 tests/web/input_test.py build/web/site || status=1
# The host's services in the page and the keeping of the progress when the
# storage is damaged, refused or full.
/usr/bin/python3 tests/web/services_test.py build/web/site || status=1
# The whole game in the page, and its sound (at the browser's own rate and
# at 48 kHz, where the page resamples the game's 44.1 kHz sounds).
/usr/bin/python3 tests/web/whole_game_test.py build/web/site || status=1
/usr/bin/python3 tests/web/sound_test.py build/web/site --rate 48000 || status=1
exit $status
