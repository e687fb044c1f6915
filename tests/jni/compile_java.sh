#!/usr/bin/env bash
# Compiles the host class with the checks into OUT, and a second copy of the
# host class without its "push" method into OUT/missing-push (a host that
# lacks one of the game's methods).
set -euo pipefail
javac=$1; out=$2; shift 2
rm -rf "$out"
mkdir -p "$out/full" "$out/missing-push/src"
"$javac" -encoding UTF-8 -Xlint:all -Werror -d "$out/full" "$@"
host=$1
# The method is one line.
grep -v 'public static void push(' "$host" >"$out/missing-push/src/GameActivity.java"
if grep -q 'static void push(' "$out/missing-push/src/GameActivity.java"; then
  echo "compile_java.sh: could not take push out of the host class" >&2
  exit 1
fi
"$javac" -encoding UTF-8 -d "$out/missing-push" -cp "$out/full" "$out/missing-push/src/GameActivity.java"
touch "$out/stamp"
