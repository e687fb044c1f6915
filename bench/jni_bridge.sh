#!/usr/bin/env bash
# The phone edition's costs in a Java VM (see bench/jni/.../JniBench.java),
# on a Release build of the library:
#   bash bench/jni_bridge.sh [BUILD_DIR]
# The build folder is made (Release, phone library on) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench-jni}
java_home=/usr/lib/jvm/java-17-openjdk-$(dpkg --print-architecture)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCOBBLEWICK_JNI=ON -DJAVA_HOME="$java_home" \
    -DCOBBLEWICK_TESTS=OFF -DCOBBLEWICK_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target cobblewick_jni -j 6 >/dev/null
classes=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$classes" "$data"' EXIT
"$java_home/bin/javac" -encoding UTF-8 -d "$classes" host/android/java/cobblewick/host/GameActivity.java \
  bench/jni/cobblewick/host/bench/JniBench.java
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$java_home/bin/java" -Djava.library.path="$build/host/android" \
  -cp "$classes" cobblewick.host.bench.JniBench "$PWD" "$data" 2>/dev/null
