#!/usr/bin/env bash
# Start-up as a whole process: the game opens its window, shows two frames
# and quits (COBBLEWICK_EXIT_AFTER_FRAMES=2), RUNS times after one warm-up,
# on a data folder of its own. Prints the median and the range of the wall
# and processor time and the largest peak memory. Given a second build
# (BASELINE), the two start in turn, run by run, and the ratios of their
# medians follow.
#
#   bench/startup.sh BINARY [RUNS] [BASELINE]   (needs a display: DISPLAY=... or Xvfb)
set -euo pipefail
bin=$1; runs=${2:-15}; base=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {  # BINARY NAME
  COBBLEWICK_EXIT_AFTER_FRAMES=2 /usr/bin/time -f "%e %U %S %M" -o "$data/time" \
    "$1" --data-dir "$data/game-$2" >/dev/null 2>&1
  cat "$data/time"
}
run "$bin" a >/dev/null
[[ -z $base ]] || run "$base" b >/dev/null
: >"$data/runs-a"; : >"$data/runs-b"
for _ in $(seq "$runs"); do
  run "$bin" a >>"$data/runs-a"
  [[ -z $base ]] || run "$base" b >>"$data/runs-b"
done
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] }'; }
report() {  # FILE LABEL
  local wall cpu range rss
  wall=$(awk '{ print $1 }' "$1" | median)
  cpu=$(awk '{ print $2 + $3 }' "$1" | median)
  range=$(awk '{ print $1 }' "$1" | sort -n | sed -n '1p;$p' | paste -sd-)
  rss=$(awk '$4 > m { m = $4 } END { printf "%.1f", m / 1024 }' "$1")
  echo "$2$runs runs: wall median $wall s ($range), processor median $cpu s, peak memory $rss MiB"
}
report "$data/runs-a" ""
if [[ -n $base ]]; then
  report "$data/runs-b" "baseline: "
  wa=$(awk '{ print $1 }' "$data/runs-a" | median); wb=$(awk '{ print $1 }' "$data/runs-b" | median)
  ca=$(awk '{ print $2 + $3 }' "$data/runs-a" | median); cb=$(awk '{ print $2 + $3 }' "$data/runs-b" | median)
  awk -v wa="$wa" -v wb="$wb" -v ca="$ca" -v cb="$cb" \
    'BEGIN { printf "against the baseline: wall %.2fx, processor %.2fx\n", wa / wb, ca / cb }'
fi
