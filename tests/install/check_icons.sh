#!/usr/bin/env bash
# The icons a desktop installs and the window's icon are drawn from the one
# SVG source: each committed PNG comes out byte for byte when built again.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
svg="$root/assets/icon/cobblewick.svg"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stale=0
check() {  # png size
  rsvg-convert -w "$2" -h "$2" -o "$work/icon.png" "$svg"
  if ! cmp -s "$work/icon.png" "$1"; then
    echo "FAIL: ${1#"$root"/} is not the SVG drawn at $2 x $2 (run tools/build_pictures.sh cobblewick.svg)" >&2
    stale=1
  fi
}
shopt -s nullglob
sizes=("$root"/dist/icons/*x*/)
[ ${#sizes[@]} -gt 0 ] || { echo "FAIL: no icons in dist/icons" >&2; exit 1; }
for dir in "${sizes[@]}"; do
  n=$(basename "$dir"); n=${n%%x*}
  check "${dir%/}/org.cobblewick.cobblewick.png" "$n"
done
check "$root/res/Images/windowIcon.png" 128
[ $stale -eq 0 ] && echo "icons: as drawn"
