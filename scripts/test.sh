#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (unit tests, scripted runs of the game, content checks);
# then builds the release game and runs the same tests on it, as the
# installed game runs: its default log level, its optimised code, and the
# long randomised checks that are too slow under the sanitizers.
# Arguments go to both ctest runs (e.g. -R Romaji).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
# The phone edition's library is built too, against Debian's Java 17.
java_home=/usr/lib/jvm/java-17-openjdk-$(dpkg --print-architecture)
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCOBBLEWICK_SANITIZE=ON -DCOBBLEWICK_WERROR=ON \
  -DCOBBLEWICK_JNI=ON -DJAVA_HOME="$java_home" >/dev/null
cmake --build build/test -j "$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
# The web edition, in a real browser.
bash scripts/test-web.sh build/test/host/desktop/cobblewick

cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release -DCOBBLEWICK_WERROR=ON -DCOBBLEWICK_BENCH=OFF >/dev/null
cmake --build build/test-release -j "$(nproc)"
ctest --test-dir build/test-release --output-on-failure -j "$(nproc)" "$@"
