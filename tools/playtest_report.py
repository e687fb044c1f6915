#!/usr/bin/env python3
"""Playtest report: turns the play records that players sent into the game's
difficulty curve.

    python3 tools/playtest_report.py [--svg CHART.svg] [--figures FIGURES.json]
                                     [--top N] RECORD_OR_FOLDER...

Each RECORD is a file written by `cobblewick --export-record FILE` (a folder
is read for its *.json files). For every floor and every band of three floors
the report gives, over the riddles the players opened while their record was
kept, the share solved with no hint, with one hint, with two hints, given up,
and left open; and the median and the quartiles of the active time (seconds
on the game's clock with the riddle on screen, up to the verdict) of the
riddles solved. Then, per riddle and per area keyword, the wrong answers
typed most often: the candidates for the lists of accepted answers.

Only hints read before the verdict count; a hint the hint book releases by
itself on its first opening counts like any other, since the player read it.
Riddles solved before a player's record began ("earlier") are left out.

Standard library only.
"""

import argparse
import json
import os
import statistics
import sys
from collections import Counter
from xml.sax.saxutils import escape

KIND = "cobblewick play record"
FLOORS = 12
PER_FLOOR = 9
RIDDLES = FLOORS * PER_FLOOR
BANDS = [("B12-B10", (12, 11, 10)), ("B9-B7", (9, 8, 7)), ("B6-B4", (6, 5, 4)), ("B3-B1", (3, 2, 1))]
OUTCOMES = ["noHint", "oneHint", "twoHints", "gaveUp", "open"]
OUTCOME_LABELS = {"noHint": "no hint", "oneHint": "1 hint", "twoHints": "2 hints", "gaveUp": "given up", "open": "open"}
COLOURS = {"noHint": "#3f8f5a", "oneHint": "#9fc46a", "twoHints": "#e7c35a", "gaveUp": "#c4573f", "open": "#b9b2a6"}


def floor_of(riddle_id):
    return FLOORS - (riddle_id - 1) // PER_FLOOR


class Problem(Exception):
    pass


def load_record(path):
    """The record's riddles and keywords, checked enough to count on."""
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as e:
        raise Problem(f"{path}: cannot be read as a play record ({e})")
    if not isinstance(data, dict) or data.get("kind") != KIND:
        raise Problem(f"{path}: not a play record")
    riddles, keywords = {}, {}
    for key, r in (data.get("riddles") or {}).items():
        if not (key.isdigit() and 1 <= int(key) <= RIDDLES and isinstance(r, dict)):
            continue
        riddles[int(key)] = r
    for key, k in (data.get("keywords") or {}).items():
        if not (key.isdigit() and 1 <= int(key) <= FLOORS and isinstance(k, dict)):
            continue
        keywords[int(key)] = k
    return {"riddles": riddles, "keywords": keywords}


def record_paths(args):
    for arg in args:
        if os.path.isdir(arg):
            for name in sorted(os.listdir(arg)):
                if name.endswith(".json"):
                    yield os.path.join(arg, name)
        else:
            yield arg


def outcome(r):
    """What became of one opened riddle, or None when it does not count."""
    if r.get("earlier"):
        return None
    verdict = r.get("verdict")
    if verdict == "gaveUp":
        return "gaveUp"
    if verdict != "solved":
        return "open"
    hints = [h for h in r.get("hints") or [] if isinstance(h, dict) and not h.get("afterVerdict")]
    return ["noHint", "oneHint", "twoHints"][min(len(hints), 2)]


def spread(times):
    """Median and quartiles of a list of seconds (None when empty)."""
    if not times:
        return None
    times = sorted(times)
    if len(times) == 1:
        q1 = q3 = times[0]
    else:
        q1, _, q3 = statistics.quantiles(times, n=4, method="inclusive")
    return {"n": len(times), "median": statistics.median(times), "q1": q1, "q3": q3,
            "min": times[0], "max": times[-1]}


def tally(riddle_rows):
    counts = Counter(row["outcome"] for row in riddle_rows)
    total = sum(counts.values())
    shares = {o: (counts[o] / total if total else 0.0) for o in OUTCOMES}
    times = [row["active"] for row in riddle_rows if row["outcome"] in ("noHint", "oneHint", "twoHints")]
    return {"riddles": total, "counts": {o: counts[o] for o in OUTCOMES}, "shares": shares, "time": spread(times)}


def top_wrong(lists, top):
    """Wrong answers by the number of players who typed them (then by times typed)."""
    players, typed = Counter(), Counter()
    for wrong in lists:
        texts = [w for w in wrong if isinstance(w, str)]
        typed.update(texts)
        players.update(set(texts))
    ranked = sorted(players, key=lambda t: (-players[t], -typed[t], t))
    return [{"text": t, "players": players[t], "typed": typed[t]} for t in ranked[:top]]


def build(records, top):
    rows = []  # one per (player, opened riddle)
    for n, rec in enumerate(records):
        for rid, r in rec["riddles"].items():
            o = outcome(r)
            if o is None:
                continue
            active = r.get("active", 0)
            active = float(active) if isinstance(active, (int, float)) and active >= 0 else 0.0
            rows.append({"player": n, "riddle": rid, "floor": floor_of(rid), "outcome": o, "active": active})
    figures = {"players": len(records), "floors": {}, "bands": {}, "riddles": {}, "keywords": {}}
    for floor in range(FLOORS, 0, -1):
        figures["floors"][f"B{floor}"] = tally([r for r in rows if r["floor"] == floor])
    for name, floors in BANDS:
        figures["bands"][name] = tally([r for r in rows if r["floor"] in floors])
    figures["all"] = tally(rows)
    for rid in range(1, RIDDLES + 1):
        opened = [r for r in rows if r["riddle"] == rid]
        wrong = top_wrong([rec["riddles"][rid].get("wrong") or [] for rec in records if rid in rec["riddles"]], top)
        if opened or wrong:
            entry = tally(opened)
            entry["wrong"] = wrong
            figures["riddles"][str(rid)] = entry
    for area in range(FLOORS, 0, -1):
        ks = [rec["keywords"][area] for rec in records if area in rec["keywords"]]
        if not ks:
            continue
        attempts = [k.get("attempts", 0) for k in ks if isinstance(k.get("attempts", 0), int)]
        figures["keywords"][f"B{area}"] = {
            "players": len(ks),
            "found": sum(1 for k in ks if k.get("found") is True),
            "medianAttempts": statistics.median(attempts) if attempts else 0,
            "wrong": top_wrong([k.get("wrong") or [] for k in ks], top),
        }
    return figures


def pct(x):
    return f"{round(100 * x):3d}%"


def seconds_text(s):
    s = int(round(s))
    return f"{s // 60}:{s % 60:02d}" if s < 3600 else f"{s // 3600}:{s // 60 % 60:02d}:{s % 60:02d}"


def time_text(t):
    if not t:
        return "-"
    return f"{seconds_text(t['median'])} ({seconds_text(t['q1'])}-{seconds_text(t['q3'])})"


def text_report(figures):
    out = [f"Playtest report: {figures['players']} play records", ""]
    head = f"{'':8} {'riddles':>7}  {'no hint':>7} {'1 hint':>7} {'2 hints':>7} {'gave up':>7} {'open':>7}   median time (quartiles)"
    def line(name, t):
        s = t["shares"]
        return (f"{name:8} {t['riddles']:7d}  {pct(s['noHint']):>7} {pct(s['oneHint']):>7} {pct(s['twoHints']):>7} "
                f"{pct(s['gaveUp']):>7} {pct(s['open']):>7}   {time_text(t['time'])}")
    out.append("Per floor (riddles = riddles opened, summed over the players)")
    out.append(head)
    out += [line(name, t) for name, t in figures["floors"].items()]
    out += ["", "Per band", head]
    out += [line(name, t) for name, t in figures["bands"].items()]
    out.append(line("all", figures["all"]))
    out += ["", "Wrong answers typed most often, per riddle (players who typed it / times typed)"]
    for rid, entry in figures["riddles"].items():
        if entry["wrong"]:
            words = ", ".join(f"「{w['text']}」 {w['players']}/{w['typed']}" for w in entry["wrong"])
            out.append(f"  No.{rid} (B{floor_of(int(rid))}): {words}")
    out += ["", "Area keywords (players who typed one, found, median attempts; wrong keywords)"]
    for area, k in figures["keywords"].items():
        words = ", ".join(f"「{w['text']}」 {w['players']}/{w['typed']}" for w in k["wrong"]) or "-"
        out.append(f"  {area}: {k['players']} players, {k['found']} found, median {k['medianAttempts']} attempts; {words}")
    return "\n".join(out) + "\n"


def svg_chart(figures):
    """Stacked bars of the outcome shares per floor, B12 to B1, with the
    median active time of solved riddles as a line on its own scale."""
    w, h = 760, 420
    left, right, top, bottom = 60, 70, 50, 90
    pw, ph = w - left - right, h - top - bottom
    floors = list(figures["floors"].items())
    slot = pw / len(floors)
    bar = slot * 0.7
    medians = [t["time"]["median"] if t["time"] else None for _, t in floors]
    tmax = max([m for m in medians if m is not None] or [60])
    tmax = max(60, ((int(tmax) + 59) // 60) * 60)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
             'font-family="sans-serif" font-size="12">',
             f'<rect width="{w}" height="{h}" fill="#fbf8f1"/>',
             f'<text x="{w / 2}" y="24" text-anchor="middle" font-size="16">Difficulty per floor '
             f'({figures["players"]} players)</text>']
    for i in range(0, 101, 25):
        y = top + ph * (1 - i / 100)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + pw}" y2="{y:.1f}" stroke="#ddd6c8"/>')
        parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{i}%</text>')
    for i in range(0, 5):
        y = top + ph * (1 - i / 4)
        parts.append(f'<text x="{left + pw + 6}" y="{y + 4:.1f}">{seconds_text(tmax * i / 4)}</text>')
    runs = [[]]  # the median line, broken where a floor has no solve
    for n, (name, t) in enumerate(floors):
        x = left + slot * n + (slot - bar) / 2
        y = top + ph
        for o in OUTCOMES:
            hh = ph * t["shares"][o]
            if hh > 0:
                y -= hh
                parts.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{bar:.1f}" height="{hh:.1f}" fill="{COLOURS[o]}">'
                             f'<title>{escape(name)} {OUTCOME_LABELS[o]}: {pct(t["shares"][o]).strip()} '
                             f'({t["counts"][o]} of {t["riddles"]})</title></rect>')
        if t["riddles"] == 0:
            parts.append(f'<text x="{x + bar / 2:.1f}" y="{top + ph - 6}" text-anchor="middle" fill="#999">-</text>')
        parts.append(f'<text x="{x + bar / 2:.1f}" y="{top + ph + 16}" text-anchor="middle">{escape(name)}</text>')
        parts.append(f'<text x="{x + bar / 2:.1f}" y="{top + ph + 30}" text-anchor="middle" font-size="10" '
                     f'fill="#6b6256">n={t["riddles"]}</text>')
        if medians[n] is None:
            runs.append([])
        else:
            runs[-1].append((x + bar / 2, top + ph * (1 - medians[n] / tmax)))
    for run in runs:
        if len(run) > 1:
            path = " ".join(f"{x:.1f},{y:.1f}" for x, y in run)
            parts.append(f'<polyline points="{path}" fill="none" stroke="#2b2121" stroke-width="2"/>')
        parts += [f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="#2b2121"/>' for x, y in run]
    lx = left
    ly = h - 40
    for o in OUTCOMES:
        parts.append(f'<rect x="{lx}" y="{ly}" width="12" height="12" fill="{COLOURS[o]}"/>')
        parts.append(f'<text x="{lx + 16}" y="{ly + 10}">{OUTCOME_LABELS[o]}</text>')
        lx += 88
    parts.append(f'<line x1="{lx}" y1="{ly + 6}" x2="{lx + 20}" y2="{ly + 6}" stroke="#2b2121" stroke-width="2"/>')
    parts.append(f'<text x="{lx + 24}" y="{ly + 10}">median time to solve</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main(argv=None):
    p = argparse.ArgumentParser(description="Difficulty per floor from exported play records.")
    p.add_argument("records", nargs="+", help="exported play records, or folders of them")
    p.add_argument("--svg", help="write the chart of the curve per floor to this file")
    p.add_argument("--figures", help="write every figure as JSON to this file")
    p.add_argument("--top", type=int, default=5, help="wrong answers listed per riddle and keyword (default 5)")
    args = p.parse_args(argv)
    records = []
    for path in record_paths(args.records):
        try:
            records.append(load_record(path))
        except Problem as e:
            print(f"playtest_report: skipped {e}", file=sys.stderr)
    if not records:
        print("playtest_report: no play records to report on", file=sys.stderr)
        return 1
    figures = build(records, max(1, args.top))
    sys.stdout.write(text_report(figures))
    if args.svg:
        with open(args.svg, "w", encoding="utf-8") as f:
            f.write(svg_chart(figures))
    if args.figures:
        with open(args.figures, "w", encoding="utf-8") as f:
            json.dump(figures, f, ensure_ascii=False, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
