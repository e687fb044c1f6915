#!/usr/bin/env bash
# The soak's speed and memory: the monkey's STEPS steps for each seed, one
# after the other, each in a fresh data folder. Build the game in Release
# first (see README); the figures go in notes, never into tests. Needs the
# time package for /usr/bin/time.
#   bash bench/soak.sh BUILD/host/desktop/cobblewick [STEPS] [SEEDS]
set -euo pipefail
bin=$1; steps=${2:-100000}; seeds=${3:-"1 2 3 4"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in $seeds; do
  mkdir "$work/$seed"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -f "seed $seed: %e s, peak %M KB" \
    "$bin" --headless --data-dir "$work/$seed" --monkey "$steps" --seed "$seed" 2>&1 |
    grep -E '^(\[info\] )?monkey: [0-9]+ steps|^seed '
done
