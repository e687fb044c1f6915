#!/usr/bin/env bash
# Start-up as a whole process: the game opens its window, shows two frames
# and quits (COBBLEWICK_EXIT_AFTER_FRAMES=2), RUNS times after one warm-up,
# on a data folder of its own. Prints the median and the range of the wall
# and processor time and the largest peak memory.
#
#   bench/startup.sh BINARY [RUNS]      (needs a display: DISPLAY=... or Xvfb)
set -euo pipefail
bin=$1; runs=${2:-15}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
  COBBLEWICK_EXIT_AFTER_FRAMES=2 /usr/bin/time -f "%e %U %S %M" -o "$data/time" \
    "$bin" --data-dir "$data/game" >/dev/null 2>&1
  cat "$data/time"
}
run >/dev/null
for _ in $(seq "$runs"); do run; done >"$data/runs"
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }
wall=$(awk '{ print $1 }' "$data/runs" | median)
cpu=$(awk '{ print $2 + $3 }' "$data/runs" | median)
range=$(awk '{ print $1 }' "$data/runs" | sort -n | sed -n '1p;$p' | paste -sd-)
rss=$(awk '$4 > m { m = $4 } END { printf "%.1f", m / 1024 }' "$data/runs")
echo "$runs runs: wall median $wall s ($range), processor median $cpu s, peak memory $rss MiB"
