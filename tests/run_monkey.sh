#!/usr/bin/env bash
# The soak: the monkey plays STEPS steps for each seed, each in a fresh data
# folder and all at once. Every run must end cleanly (nothing crashed,
# progress never went back), and together they must reach every screen and
# panel named after --reach.
#   run_monkey.sh BIN STEPS "SEED..." [--hostile] --reach KIND...
set -euo pipefail
bin=$1; steps=$2; seeds=$3; shift 3
extra=()
if [[ ${1:-} == --hostile ]]; then extra=(--monkey-hostile); shift; fi
[[ ${1:-} == --reach ]] && shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for seed in $seeds; do
  mkdir "$work/data-$seed"
  "$bin" --headless --data-dir "$work/data-$seed" --monkey "$steps" --seed "$seed" "${extra[@]}" \
    > "$work/log-$seed" 2>&1 &
  pids+=($!)
done
failed=0
i=0
for seed in $seeds; do
  if ! wait "${pids[$i]}"; then
    echo "seed $seed failed:"; tail -n 40 "$work/log-$seed"; failed=1
  fi
  grep -h '^monkey:' "$work/log-$seed" || true
  i=$((i + 1))
done
[[ $failed == 0 ]] || exit 1
reached=$( (grep -h '^monkey:' "$work"/log-* || true) | sed 's/.*(steps on each)://' | tr ' ' '\n' |
  sed -n 's/=.*//p' | sort -u)
for kind in "$@"; do
  if ! grep -qx "$kind" <<<"$reached"; then echo "no seed reached $kind"; failed=1; fi
done
exit $failed
