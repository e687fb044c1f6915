#!/usr/bin/env bash
# Installs the Debian packages that building, playing, installing and testing
# need. Only what is missing is installed; run as root or with sudo available.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  nlohmann-json3-dev libgtest-dev libbenchmark-dev libanthy-dev
  fonts-mplus fonts-vlgothic
  # cpack -G DEB: dpkg-shlibdeps (dpkg-dev) reads the libraries the game
  # links, and it needs file to tell which files are programs.
  dpkg-dev file
)
case "${1:-}" in
  --web)       web=1 ;;
  --web-test)  web=2 ;;
  *)           web=0 ;;
esac
if [ "$web" -ge 1 ]; then
  # The web edition: the compiler for the browser, the tools that cut the
  # fonts, re-encode the sounds, turn the pictures into WebP and check them
  # pixel for pixel, the sources' unpacker, a decoder's header.
  packages+=(emscripten python3 python3-fonttools ffmpeg webp python3-pil libstb-dev dpkg-dev)
fi
if [ "$web" -ge 2 ]; then
  # The browser tests: the browser, and a WebSocket client to drive it.
  packages+=(chromium python3-websocket python3-numpy python3-pil)
fi
if [ "${1:-}" = "--test" ]; then
  # Asset building and window tests; checking the installed game and its package.
  packages+=(ffmpeg librsvg2-bin fontconfig xvfb xdotool x11-utils imagemagick jwm desktop-file-utils appstream)
  # The picture check, the playtest report tool and its tests.
  packages+=(python3)
  # The phone edition's native library, tested in a Java virtual machine.
  packages+=(openjdk-17-jdk-headless)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
