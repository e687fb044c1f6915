#!/usr/bin/env bash
# Builds the libraries the web edition links, for the browser, from Debian 12's
# own source packages at pinned versions: SDL2, FreeType, SDL2_ttf and
# SDL2_image (PNG and JPEG by its built-in reader, WebP by libwebp's decoder:
# the page carries its pictures as lossless WebP, a third smaller). The built
# libraries and headers are kept in build/web-libs/ and reused while this
# script and the pins are unchanged.
#
#   bash scripts/web-libs.sh          # prints the folder that holds them
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

# Debian 12's versions, from its main archive and its security archive.
SDL2=libsdl2=2.26.5+dfsg-1
FREETYPE=freetype=2.12.1+dfsg-5+deb12u4
TTF=libsdl2-ttf=2.20.1+dfsg-2
IMAGE=libsdl2-image=2.6.3+dfsg-1
WEBP=libwebp=1.2.4-0.2+deb12u1

SRC=$ROOT/build/web-src
OUT=$ROOT/build/web-libs
STAMP=$OUT/.built
JOBS=${JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
want="$SDL2 $FREETYPE $TTF $IMAGE $WEBP $(sha256sum "$0" | cut -c1-16)"
if [[ -f $STAMP && "$(cat "$STAMP")" == "$want" ]]; then
  echo "$OUT"
  exit 0
fi

export NODE_PATH=/usr/share/nodejs
log() { echo "web-libs: $*" >&2; }

# Source packages come from the archives this machine already uses: each
# "deb" entry gets a "deb-src" twin.
have_sources() {
  apt-get source --print-uris "${SDL2}" >/dev/null 2>&1
}
if ! have_sources; then
  log "adding source entries beside the machine's archives"
  sudo_=""
  [[ $(id -u) -eq 0 ]] || sudo_=sudo
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo_ tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  fi
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' |
      $sudo_ tee /etc/apt/sources.list.d/debian-src.list >/dev/null || true
  fi
  $sudo_ apt-get update -qq
fi

mkdir -p "$SRC"
fetch() {  # fetch PACKAGE=VERSION DIRGLOB
  local pin=$1 glob=$2
  if ! compgen -G "$SRC/$glob/" >/dev/null; then
    log "source of $pin"
    (cd "$SRC" && apt-get source -qq "$pin" >/dev/null 2>&1) || { log "cannot fetch the source of $pin"; exit 1; }
  fi
  compgen -G "$SRC/$glob/" | head -1
}
sdl_dir=$(fetch "$SDL2" 'libsdl2-2.26.5*')
ft_dir=$(fetch "$FREETYPE" 'freetype-2.12.1*')
ttf_dir=$(fetch "$TTF" 'libsdl2-ttf-2.20.1*')
img_dir=$(fetch "$IMAGE" 'libsdl2-image-2.6.3*')
webp_dir=$(fetch "$WEBP" 'libwebp-1.2.4*')

rm -rf "$OUT" "$ROOT/build/web-libs-work"
mkdir -p "$OUT" "$ROOT/build/web-libs-work"
W=$ROOT/build/web-libs-work
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$OUT" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_PREFIX_PATH="$OUT" -DCMAKE_FIND_ROOT_PATH="$OUT")

log "SDL2"
emcmake cmake -S "$sdl_dir" -B "$W/sdl2" "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_THREADS=OFF >"$W/sdl2.log" 2>&1 || { tail -30 "$W/sdl2.log"; exit 1; }
cmake --build "$W/sdl2" -j "$JOBS" >>"$W/sdl2.log" 2>&1 || { tail -30 "$W/sdl2.log"; exit 1; }
cmake --install "$W/sdl2" >>"$W/sdl2.log" 2>&1

log "FreeType"
# Only the font drivers the game's fonts need (TrueType outlines, and CFF
# ones with their PostScript helpers) and the two rasterizers; the others'
# code stays out of the page. FreeType takes this list from its build folder
# before its own.
mkdir -p "$W/freetype/include/freetype/config"
cat >"$W/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
emcmake cmake -S "$ft_dir" -B "$W/freetype" "${common[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$W/freetype.log" 2>&1 || { tail -30 "$W/freetype.log"; exit 1; }
cmake --build "$W/freetype" -j "$JOBS" >>"$W/freetype.log" 2>&1 || { tail -30 "$W/freetype.log"; exit 1; }
cmake --install "$W/freetype" >>"$W/freetype.log" 2>&1

log "SDL2_ttf"
emcmake cmake -S "$ttf_dir" -B "$W/ttf" "${common[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_INCLUDE_DIRS="$OUT/include/freetype2" -DFREETYPE_LIBRARY="$OUT/lib/libfreetype.a" \
  >"$W/ttf.log" 2>&1 || { tail -30 "$W/ttf.log"; exit 1; }
cmake --build "$W/ttf" -j "$JOBS" >>"$W/ttf.log" 2>&1 || { tail -30 "$W/ttf.log"; exit 1; }
cmake --install "$W/ttf" >>"$W/ttf.log" 2>&1

log "libwebp (its decoder)"
emcmake cmake -S "$webp_dir" -B "$W/webp" "${common[@]}" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
  -DWEBP_USE_THREAD=OFF >"$W/webp.log" 2>&1 || { tail -30 "$W/webp.log"; exit 1; }
cmake --build "$W/webp" -j "$JOBS" --target webpdecoder >>"$W/webp.log" 2>&1 || { tail -30 "$W/webp.log"; exit 1; }
mkdir -p "$OUT/include/webp"
cp "$webp_dir/src/webp/decode.h" "$webp_dir/src/webp/types.h" "$OUT/include/webp/"
cp "$W/webp/libwebpdecoder.a" "$OUT/lib/libwebpdecoder.a"

log "SDL2_image"
emcmake cmake -S "$img_dir" -B "$W/image" "${common[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON \
  -Dwebp_LIBRARY="$OUT/lib/libwebpdecoder.a" -Dwebp_INCLUDE_PATH="$OUT/include" \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF >"$W/image.log" 2>&1 || { tail -30 "$W/image.log"; exit 1; }
cmake --build "$W/image" -j "$JOBS" >>"$W/image.log" 2>&1 || { tail -30 "$W/image.log"; exit 1; }
cmake --install "$W/image" >>"$W/image.log" 2>&1

echo "$want" >"$STAMP"
log "built into $OUT"
echo "$OUT"
