#!/usr/bin/env bash
# Runs one automation script against the game in a fresh, empty data folder.
# The first line of a script may say "# args: ..." to pass extra options.
set -euo pipefail
bin=$1; script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=$(sed -n '1s/^# args: //p' "$script")
# shellcheck disable=SC2086
exec "$bin" --headless --data-dir "$data" --seed 1 $args --script "$script"
