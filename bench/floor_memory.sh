#!/usr/bin/env bash
# Memory of the scripted first floor (tests/scripts/playthrough_first_floor.cws),
# headless, in a fresh data folder: the peak resident size and the last one
# seen (sampled every 50 ms while it runs), RUNS times. An older build plays
# its own checkout's script (SCRIPT).
#   bash bench/floor_memory.sh RUNS BINARY [SCRIPT]
set -euo pipefail
runs=$1; bin=$2
here=$(cd "$(dirname "$0")/.." && pwd)
script=${3:-$here/tests/scripts/playthrough_first_floor.cws}
args=$(sed -n '1s/^# args: //p' "$script")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for run in $(seq "$runs"); do
  rm -rf "$work/data"; mkdir "$work/data"
  # shellcheck disable=SC2086
  /usr/bin/time -f "%M" -o "$work/peak" "$bin" --headless --data-dir "$work/data" --seed 1 $args \
    --script "$script" >/dev/null 2>&1 &
  pid=$!
  last=0
  while kill -0 "$pid" 2>/dev/null; do
    for p in $(pgrep -P "$pid" || true); do
      r=$(awk '/^VmRSS/ { print $2 }' "/proc/$p/status" 2>/dev/null || true)
      [[ -n $r ]] && last=$r
    done
    sleep 0.05
  done
  wait "$pid" || { echo "$bin: the script failed"; exit 1; }
  awk -v last="$last" -v run="$run" \
    '{ printf "run %d: peak %.1f MiB, last seen %.1f MiB\n", run, $1 / 1024, last / 1024 }' "$work/peak"
done
