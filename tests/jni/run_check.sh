#!/usr/bin/env bash
# Runs one check of HostCheck in its own Java virtual machine with the JNI
# checks on, in a fresh data folder. Fails when the check fails, when the
# machine prints any warning about the native code's use of JNI, and (for the
# burst) unless every report reached the game exactly once, in order.
set -euo pipefail
java=$1; libdir=$2; classes=$3; check=$4; resources=$5; script=$6; sanitized=${7:-OFF}
data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT

main=cobblewick.host.test.HostCheck
[ "$check" = bridge ] && main=cobblewick.host.test.BridgeCheck
cp_dir="$classes/full"
# The host class without "push" comes first on the class path.
[ "$check" = missing ] && cp_dir="$classes/missing-push:$classes/full"

env_args=()
if [ "$sanitized" = ON ]; then
  # The library is built with AddressSanitizer, whose runtime must be the
  # first library of the process. The machine's own signal handling (it
  # uses faults on purpose) stays its own, and its heap is not ours to check
  # for leaks.
  asan=$(gcc -print-file-name=libasan.so)
  env_args+=(LD_PRELOAD="$asan"
    ASAN_OPTIONS="detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:abort_on_error=1")
fi

rc=0
# A small heap and one collector thread: several checks run side by side.
env "${env_args[@]}" "$java" -Xcheck:jni -Xss8m -Xmx256m -XX:+UseSerialGC -XX:TieredStopAtLevel=1 -Djava.library.path="$libdir" -cp "$cp_dir" \
  "$main" "$check" "$resources" "$data" "$script" >"$out" 2>&1 || rc=$?
grep -v '^\[' "$out" | grep -E 'PASS|FAIL|WARNING|burst|threw|ERROR|Sanitizer|runtime error' || true
if [ "$rc" -ne 0 ]; then
  echo "run_check.sh: the check exited with $rc; its output:"
  tail -n 60 "$out"
  exit 1
fi
if grep -n 'WARNING' "$out"; then
  echo "run_check.sh: the JNI checks warned (above)"
  exit 1
fi
if [ "$check" = burst ]; then
  # Each report once, in the order sent.
  if ! grep -o 'executeCpp: burst-[0-9]*$' "$out" | awk -F- -v n=10000 '
      { if ($2 != ++seen) { printf "report %d arrived where %d was due\n", $2, seen; bad = 1; exit } }
      END { if (!bad && seen != n) { printf "%d of %d reports arrived\n", seen, n; bad = 1 } exit bad }'; then
    echo "run_check.sh: the burst of reports was not delivered exactly once each"
    exit 1
  fi
  echo "burst: all 10000 reports arrived once each, in order"
fi
if [ "$check" = bridge ] && ! grep -q 'BridgeCheck.refuse()V threw java.lang.IllegalStateException' "$out"; then
  echo "run_check.sh: the host's exception was not logged"
  exit 1
fi
if [ "$check" = throwing ] && ! grep -q 'threw java.lang.IllegalStateException: the host refuses showMovie' "$out"; then
  echo "run_check.sh: the host's exception was not logged"
  exit 1
fi
