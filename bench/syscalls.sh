#!/usr/bin/env bash
# The system calls of STEPS monkey steps (strace -c, threads included), in a
# fresh data folder: the file-status, sync, rename and open counts, and the
# number of distinct resources the run looked up. Needs strace.
#   bash bench/syscalls.sh BINARY [STEPS] [SEED]
set -euo pipefail
bin=$1; steps=${2:-10000}; seed=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
strace -f -c -o "$work/counts" "$bin" --headless --data-dir "$work/data" --monkey "$steps" --seed "$seed" >/dev/null 2>&1
echo "$steps steps, seed $seed: calls (errors)"
awk '$NF ~ /^(newfstatat|stat|statx|lstat|fstat|fsync|fdatasync|rename|renameat|openat|lseek|read|write)$/ {
       errors = (NF == 6) ? $5 : 0; printf "  %-11s %8d (%d)\n", $NF, $4, errors }
     $NF == "total" { printf "  %-11s %8d\n", "all", $4 }' "$work/counts"
