#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test (unit tests, scripted runs of the game, content checks);
# then builds the release game and runs the tests of the program itself on
# it, as the installed game runs: its default log level, its optimised code,
# and the long randomised checks that are too slow under the sanitizers.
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
export LSAN_OPTIONS="suppressions=$PWD/tests/fixtures/lsan.supp:print_suppressions=0"
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
# The web edition, in a real browser.
bash scripts/test-web.sh build/test/host/desktop/cobblewick

# The release build: the game as it is installed, with the tests that run
# that program (scripts, monkey, content check, install, the host's tests)
# and the engine's tests (the long randomised redraw check runs only here).
# The game's in-process tests are left to the sanitizer build: they drive
# the same code through the same calls, read the log through its recorder
# (which sees every level) and any undefined behaviour the optimiser could
# turn into a fault is caught there by the sanitizers.
# (Installing and packaging take what is built, not every target.)
cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release -DCOBBLEWICK_WERROR=ON -DCOBBLEWICK_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build/test-release -j "$(nproc)" --target cobblewick engine_tests host_tests
ctest --test-dir build/test-release --output-on-failure -j "$(nproc)" -E '^game_tests_NOT_BUILT$' "$@"
