#!/usr/bin/env bash
# Installs the game into a staging folder (DESTDIR), moves the staged tree
# somewhere else, and checks what a desktop would see: the files in their
# places, a valid menu entry and software-centre page, and the installed
# binary playing from the moved tree, run from an unrelated folder, without
# help from the source checkout.
set -euo pipefail
build=$1; script=$2; bindir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
mv "$work/stage" "$work/moved"
root="$work/moved/usr"
id=org.cobblewick.cobblewick

for f in "$bindir/cobblewick" share/cobblewick/res/CSVData/Issue.csv share/cobblewick/res/Images/windowIcon.png \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/doc/cobblewick/copyright share/doc/cobblewick/changelog.gz share/man/man6/cobblewick.6.gz; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
for n in 16 24 32 48 64 128 256 512; do
  f="$root/share/icons/hicolor/${n}x${n}/apps/$id.png"
  [ -f "$f" ] || fail "no ${n}x${n} icon"
  size=$(identify -format '%wx%h' "$f")
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done
# The fonts are links to the system's font files, and they resolve.
for font in mplus-1c-regular.ttf OsakaMono.ttf; do
  f="$root/share/cobblewick/res/Font/$font"
  [ -L "$f" ] || fail "$font is not a link to the system's font"
  [ -f "$f" ] || fail "$font links to a missing file"
done
# Nothing of the build or the sources is left in the installed tree.
if grep -rlI --exclude-dir=Font -e "$(cd "$(dirname "$0")/../.." && pwd)" "$root/share" >/dev/null; then
  fail "an installed text file names the source checkout"
fi

desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml"; fail "metainfo"; }
grep -q "^Exec=cobblewick$" "$root/share/applications/$id.desktop" || fail "the entry does not start cobblewick"
grep -q "^Icon=$id$" "$root/share/applications/$id.desktop" || fail "the entry's icon is not the installed one"

# Played from the moved tree, in an unrelated folder.
elsewhere="$work/elsewhere"; data="$work/data"
mkdir -p "$elsewhere"
cp "$script" "$work/reach-main.cws"
(cd "$elsewhere" && env -u COBBLEWICK_RESOURCE_DIR "$root/$bindir/cobblewick" --headless --data-dir "$data" \
    --seed 1 --script "$work/reach-main.cws" 2>"$work/log") || { cat "$work/log"; fail "the installed game did not play"; }
[ -n "$(ls -A "$data")" ] || fail "the installed game saved no progress"

# Without its data the installed game says so and never reaches into the
# sources: so the run above played from the moved tree.
mv "$root/share/cobblewick" "$work/hidden"
if (cd "$elsewhere" && env -u COBBLEWICK_RESOURCE_DIR "$root/$bindir/cobblewick" --headless --data-dir "$work/data1" \
      --script "$work/reach-main.cws" 2>"$work/log"); then
  fail "the installed game started without its data"
fi
grep -q "cannot find the game's data" "$work/log" || { cat "$work/log"; fail "no reason given"; }
# ... and --resource-dir points it at the data wherever it is.
(cd "$elsewhere" && "$root/$bindir/cobblewick" --resource-dir "$work/hidden" --check-content >"$work/log" 2>&1) ||
  { cat "$work/log"; fail "--resource-dir"; }
echo "staged install: ok"
