#!/usr/bin/env bash
# The web edition's build, in build/web (the page in build/web/site/), after
# the browser builds of the libraries (scripts/web-libs.sh). Assumes the
# packages of `scripts/install-deps.sh --web` are there.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emcc needs Debian's own node modules when another node comes first on PATH.
export NODE_PATH=/usr/share/nodejs
libs=$(bash scripts/web-libs.sh)
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
# -O2: frames as quick as at -O3 here, and a smaller page.
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCOBBLEWICK_TESTS=OFF -DCOBBLEWICK_BENCH=OFF \
  -DCOBBLEWICK_WEB_LIBS="$libs" -DPython3_EXECUTABLE=/usr/bin/python3 >build/web-configure.log 2>&1 || { tail -40 build/web-configure.log; exit 1; }
cmake --build build/web -j "$jobs"
