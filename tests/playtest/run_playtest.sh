#!/usr/bin/env bash
# A small playtest through the real game binary, as the README describes one:
# players play, each exports the play record, and the report turns the
# records into figures and a chart.
#   - player A: the scripted first floor (nine riddles, no hints);
#   - player B: wrong answers on riddle 1, time in the background, then the
#     game killed with SIGKILL; started again: another wrong answer, riddle 1
#     solved, riddle 2 given up;
#   - player C: the monkey.
# The record must survive the kill and the restarts, --stats must show it,
# the exports must tell nothing of the player, and the report must count
# A and B exactly.
#   run_playtest.sh BIN REPORT_TOOL FIRST_FLOOR_SCRIPT
set -euo pipefail
bin=$1; report=$2; floor=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "playtest: $*"; exit 1; }
mkdir "$work/a" "$work/b" "$work/c" "$work/sent"

# The new game up to riddle 1's answer box, and the area screen's help up to it, from the first-floor script.
awk '/^# Riddle 1$/{exit} NR>1{print}' "$floor" > "$work/opening.cws"
awk '/^# Riddle 1$/{on=1} on&&/^type /{exit} on{print}' "$floor" > "$work/riddle1.cws"
awk '/^# The area screen/{on=1} on&&/^type /{exit} on{print}' "$floor" > "$work/again.cws"

"$bin" --headless --data-dir "$work/a" --seed 1 --ads stand-in --script "$floor" > "$work/log-a" 2>&1 ||
  { tail -20 "$work/log-a"; fail "player A's script failed"; }

# Player B, first sitting: killed while playing on. (The kana input types
# the digits of its wrong answers in full width.)
{
  cat "$work/opening.cws" "$work/riddle1.cws"
  printf '%s\n' "type ちがう1" "tap answer" "wait 0.3" "tap close" "wait 0.5" \
    "background" "wait 600" "foreground" "wait 1" "wait 100000"
} > "$work/b1.cws"
"$bin" --headless --data-dir "$work/b" --seed 1 --script "$work/b1.cws" > "$work/log-b1" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  grep -qs 'ちがう１' "$work/b/record.json" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
grep -qs 'ちがう１' "$work/b/record.json" || { tail -20 "$work/log-b1"; fail "the wrong answer never reached the record"; }

# Second sitting: on from the title.
{
  printf '%s\n' "expect-scene TITLE" "tap play" "wait 2.5" "expect-scene MAIN"
  cat "$work/again.cws"
  printf '%s\n' "type ちがう2" "tap answer" "wait 0.3" "tap close" "wait 0.5" \
    "tap-at 266 117" "type めがね" "tap answer" "wait 0.3" "expect-visible correct" "tap close" "wait 2.4" \
    "tap Yes" "wait 0.4" "tap back" "wait 2.4" \
    "tap selectBtn1" "wait 0.6" "expect-text number No.2" "tap failed" "wait 0.3" "tap Yes" "wait 0.3" \
    "tap close" "wait 2.4" "tap Yes" "wait 0.4" "tap back" "wait 2.4"
} > "$work/b2.cws"
"$bin" --headless --data-dir "$work/b" --seed 1 --script "$work/b2.cws" > "$work/log-b2" 2>&1 ||
  { tail -20 "$work/log-b2"; fail "player B's second sitting failed"; }

# A third start changes nothing; --stats shows the floor.
"$bin" --stats --data-dir "$work/b" > "$work/stats-b"
grep -Eq '^B12 +1/9 +0 +1 ' "$work/stats-b" || { cat "$work/stats-b"; fail "--stats does not show B12 as 1 solved, 1 given up"; }
grep -Eq '^B11 +0/9 ' "$work/stats-b" || fail "--stats has no B11 line"

"$bin" --headless --data-dir "$work/c" --monkey 400 --seed 3 > "$work/log-c" 2>&1 || { tail -20 "$work/log-c"; fail "the monkey failed"; }

for p in a b c; do
  "$bin" --export-record "$work/sent/$p.json" --data-dir "$work/$p" > /dev/null || fail "player $p's export failed"
  # Nothing that tells who or where: no folders, no user name, no dates.
  if grep -q -e "$work" -e "\"opened\"" -e "$(date -u +%Y)-" "$work/sent/$p.json"; then fail "player $p's export tells too much"; fi
  if [[ -n ${USER:-} ]] && grep -qw "$USER" "$work/sent/$p.json"; then fail "player $p's export names the user"; fi
done

python3 "$report" "$work/sent/a.json" "$work/sent/b.json" --figures "$work/ab.json" > "$work/report-ab"
python3 - "$work/ab.json" <<'PY'
import json, sys
f = json.load(open(sys.argv[1], encoding="utf-8"))
b12 = f["floors"]["B12"]
assert f["players"] == 2, f["players"]
assert b12["riddles"] == 11, b12
assert b12["counts"] == {"noHint": 10, "oneHint": 0, "twoHints": 0, "gaveUp": 1, "open": 0}, b12["counts"]
assert f["bands"]["B12-B10"]["counts"] == b12["counts"]
assert f["bands"]["B9-B7"]["riddles"] == 0
wrong = {w["text"]: w["typed"] for w in f["riddles"]["1"]["wrong"]}
assert wrong == {"ちがう１": 1, "ちがう２": 1}, wrong
# Ten minutes in the background are not the riddle's time.
assert f["riddles"]["1"]["time"]["max"] < 60, f["riddles"]["1"]["time"]
PY
python3 "$report" "$work/sent" --svg "$work/curve.svg" > "$work/report-all"
python3 -c 'import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])' "$work/curve.svg"
grep -q '^Playtest report: 3 play records' "$work/report-all" || fail "the report did not read the three records"
echo "playtest: ok"
