#!/usr/bin/env bash
# Memory over a long monkey run: the resident size every EVERY steps of a
# STEPS-step run with one seed, in a fresh data folder, printed as a table
# (steps, MiB). A game that notes its memory with --verbose every 10,000
# steps ("monkey: step N, ...") is read at those notes; an older one is
# sampled once a second and its steps are estimated from the time ("~").
#   bash bench/soak_memory.sh BINARY [STEPS] [SEED] [EVERY]
set -euo pipefail
bin=$1; steps=${2:-300000}; seed=${3:-1}; every=${4:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
rss() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || true; }
start=$(date +%s.%N)
"$bin" --headless --verbose --data-dir "$work/data" --monkey "$steps" --seed "$seed" \
  >"$work/log" 2>&1 &
pid=$!
: >"$work/samples"
while kill -0 "$pid" 2>/dev/null; do
  now=$(date +%s.%N)
  echo "$(echo "$now - $start" | bc) $(rss "$pid")" >>"$work/samples"
  sleep 1
done
wait "$pid" || { echo "the run failed:"; tail -5 "$work/log"; exit 1; }
if grep -q '^\[debug\] monkey: step ' "$work/log"; then
  echo "steps  RSS MiB  (the game's own marks)"
  sed -n 's/^\[debug\] monkey: step \([0-9]*\), memory \([0-9.]*\) MiB.*/\1 \2/p' "$work/log" |
    awk '{ printf "%6d  %7.1f\n", $1, $2 }'
  grep '^\[debug\] monkey: step ' "$work/log" | tail -1
else
  echo "steps  RSS MiB  (sampled each second, steps estimated from the time)"
  total=$(tail -1 "$work/samples" | awk '{ print $1 }')
  awk -v total="$total" -v steps="$steps" -v every="$every" '
    $2 != "" { s = $1 / total * steps; mark = int(s / every) * every
               if (mark > last && mark > 0) { printf "~%5d  %7.1f\n", mark, $2; last = mark } }' "$work/samples"
fi
awk '$2 > m { m = $2 } END { printf "peak sampled %.1f MiB\n", m }' "$work/samples"
grep -E '^(\[info\] )?monkey: [0-9]+ steps' "$work/log" | cut -c1-120 || true
