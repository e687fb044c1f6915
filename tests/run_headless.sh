#!/usr/bin/env bash
# Runs the game headless in a fresh, empty data folder with the given options.
set -euo pipefail
bin=$1; shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" "$@"
