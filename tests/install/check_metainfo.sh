#!/usr/bin/env bash
# The software centre's page made with and without the web page and the
# screenshot set: each one valid, holding exactly the addresses that were
# set (escaped for XML) and nothing that was not.
#   check_metainfo.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

make_page() {  # OUTPUT HOMEPAGE SCREENSHOT
  cmake -DTEMPLATE="$src/dist/org.cobblewick.cobblewick.metainfo.xml.in" -DOUTPUT="$1" -DVERSION=9.8.7 \
    -DHOMEPAGE="$2" -DSCREENSHOT="$3" -P "$src/cmake/Metainfo.cmake"
}

while IFS='|' read -r what homepage screenshot url image; do
  page="$work/page.xml"
  make_page "$page" "$homepage" "$screenshot"
  appstreamcli validate --no-net --pedantic "$page" >"$work/validate" 2>&1 ||
    { cat "$work/validate"; fail "$what: not a valid page"; }
  grep -q '@' "$page" && fail "$what: a setting was left unfilled: $(grep '@' "$page")"
  grep -q '<release version="9.8.7"' "$page" || fail "$what: no release of the version"
  if [ -n "$url" ]; then
    grep -qF "<url type=\"homepage\">$url</url>" "$page" || fail "$what: no web page $url"
  else
    grep -q '<url' "$page" && fail "$what: a web page nobody set"
  fi
  if [ -n "$image" ]; then
    grep -qF ">$image</image>" "$page" || fail "$what: no screenshot $image"
  else
    grep -q '<screenshot' "$page" && fail "$what: a screenshot nobody set"
  fi
done <<'CASES'
nothing set|||||
a web page only|https://game.test/cobblewick||https://game.test/cobblewick|
both|https://game.test/?a=1&b=2|https://game.test/title.png|https://game.test/?a=1&amp;b=2|https://game.test/title.png
a screenshot only||https://game.test/title.png||https://game.test/title.png
CASES
echo "metainfo: ok"
