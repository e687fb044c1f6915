#!/usr/bin/env bash
# Builds the Debian package and checks what dpkg would see: the runtime
# packages it depends on, the files it installs, and no maintainer scripts,
# so installing and removing it touches nothing but its own files (the
# player's progress in their data folder stays).
set -euo pipefail
build=$1; bindir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# gzip: the test build's binary is large, and this checks contents, not size.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

version=$(sed -n 's/^project(Cobblewick VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$(dpkg-deb --field "$deb" Package)" = cobblewick ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "version is not $version"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends=$(dpkg-deb --field "$deb" Depends)
for pkg in 'libsdl2-2\.0-0' 'libsdl2-ttf-2\.0-0' 'libsdl2-image-2\.0-0' 'libavformat[0-9]+' 'libavcodec[0-9]+' \
           'libswresample[0-9]+' 'libavutil[0-9]+' 'libanthy1' 'libc6' 'libstdc\+\+6' 'fonts-mplus' 'fonts-vlgothic'; do
  grep -Eq "(^|, )$pkg( \(|,|$)" <<<"$depends" ||
    fail "Depends lacks $pkg: $depends (a library the game loads by itself at run time must be named in CPACK_DEBIAN_PACKAGE_DEPENDS)"
done

# Only the control file and checksums: no script runs at install or removal.
dpkg-deb --info "$deb" >"$work/info"
for script in preinst postinst prerm postrm; do
  grep -qw "$script" "$work/info" && fail "the package has a $script script"
done

dpkg-deb --contents "$deb" >"$work/contents"
id=org.cobblewick.cobblewick
for f in "./usr/$bindir/cobblewick" ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/cobblewick/res/CSVData/Issue.csv ./usr/share/cobblewick/res/Images/windowIcon.png \
         ./usr/share/doc/cobblewick/copyright ./usr/share/doc/cobblewick/changelog.gz ./usr/share/man/man6/cobblewick.6.gz; do
  grep -q " $f\$" "$work/contents" || fail "$f is not in the package"
done
grep -q " ./usr/share/cobblewick/res/Font/OsakaMono.ttf -> /usr/share/fonts/" "$work/contents" ||
  fail "the fonts are not links to the font packages' files"
# The software centre's page as packaged: valid with no network, and no
# address of the reserved example domains (nothing set: no web page at all).
dpkg-deb --extract "$deb" "$work/root"
page="$work/root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$page" >"$work/validate" 2>&1 || { cat "$work/validate"; fail "the packaged metainfo"; }
grep -Eq '\.(example|invalid|test)([/<"]|$)' "$page" && fail "the packaged metainfo names a made-up address"
homepage=$(dpkg-deb --field "$deb" Homepage)
[[ $homepage =~ \.(example|invalid|test)(/|$) ]] && fail "the package's Homepage is a made-up address: $homepage"
# Everything it holds is under /usr.
awk '{print $6}' "$work/contents" | grep -v '^\./usr/' | grep -v '^\./$' && fail "files outside /usr"
echo "package: ok ($(basename "$deb"): $depends)"
