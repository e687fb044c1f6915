#!/usr/bin/env bash
# Builds the game (release) and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCOBBLEWICK_TESTS=OFF -DCOBBLEWICK_BENCH=OFF >/dev/null
cmake --build build/release --target cobblewick -j "$(nproc)"
exec build/release/host/desktop/cobblewick "$@"
