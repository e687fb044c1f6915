#!/usr/bin/env python3
"""Checks the area sources of some floors before the whole table is built.

    python3 tools/check_floors.py 3 2 1

For each floor: the JSON parses; nine riddles with the ids of the floor, in
order, each with its picture and SVG; the nine letters are a scramble of the
keyword (same letters, not in keyword order); every letter and keyword
character is three bytes wide in UTF-8; no "," and no carriage return in any
text; no "|" inside an answer, keyword answer or hint; no leading or trailing
spaces; only ASCII and three-byte characters; two hints; answers of two to
eight characters; commentary of one to three lines of at most 22 full-width
characters; every PNG exists and is 600 x 600. Prints one line per failure
and exits with status 1 if there was any.
"""
import json
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "assets" / "riddles"
PNG = ROOT / "res" / "Images" / "Issues"


def width(line):
    return sum(1 if ord(ch) < 128 else 2 for ch in line)


def check_text(where, text, errors, bar_ok=True):
    if not isinstance(text, str) or not text:
        errors.append(f"{where}: empty or not a text")
        return
    if "," in text:
        errors.append(f"{where}: holds ','")
    if "\r" in text:
        errors.append(f"{where}: holds a carriage return")
    if not bar_ok and "|" in text:
        errors.append(f"{where}: holds '|'")
    if text != text.strip():
        errors.append(f"{where}: leading or trailing space")
    for ch in text:
        if ch != "\n" and len(ch.encode("utf-8")) not in (1, 3):
            errors.append(f"{where}: character {ch!r} is neither ASCII nor three bytes")


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def check_floor(area, errors):
    path = SRC / f"area{area:02d}.json"
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        errors.append(f"{path.name}: {e}")
        return
    name = path.name
    if data.get("area") != area:
        errors.append(f"{name}: area is {data.get('area')!r}")
    kw = data.get("keyword", "")
    check_text(f"{name} keyword", kw, errors, bar_ok=False)
    if len(kw) != 9 or any(len(ch.encode("utf-8")) != 3 for ch in kw):
        errors.append(f"{name}: keyword {kw!r} is not nine three-byte characters")
    answers = data.get("keywordAnswers", [])
    if not answers or answers[0] != kw:
        errors.append(f"{name}: keywordAnswers must start with the keyword")
    for i, a in enumerate(answers):
        check_text(f"{name} keywordAnswers[{i}]", a, errors, bar_ok=False)
    riddles = data.get("riddles", [])
    if len(riddles) != 9:
        errors.append(f"{name}: {len(riddles)} riddles, expected 9")
    first = (12 - area) * 9 + 1
    letters = ""
    for i, r in enumerate(riddles):
        rid = first + i
        where = f"{name} riddle {rid}"
        if r.get("picture") != f"issue{rid:03d}.png" or r.get("svg") != f"svg/issue{rid:03d}.svg":
            errors.append(f"{where}: picture or svg name does not match the id")
        if not (SRC / "svg" / f"issue{rid:03d}.svg").exists():
            errors.append(f"{where}: SVG source missing")
        png = PNG / f"issue{rid:03d}.png"
        if not png.exists():
            errors.append(f"{where}: {png.name} missing")
        elif png_size(png) != (600, 600):
            errors.append(f"{where}: {png.name} is {png_size(png)}, expected (600, 600)")
        ans = r.get("answers", [])
        if not ans:
            errors.append(f"{where}: no answers")
        if len(set(ans)) != len(ans):
            errors.append(f"{where}: an answer is listed twice")
        for j, a in enumerate(ans):
            check_text(f"{where} answers[{j}]", a, errors, bar_ok=False)
        if ans and not 2 <= len(ans[0]) <= 8:
            errors.append(f"{where}: canonical answer {ans[0]!r} is not two to eight characters")
        letter = r.get("letter", "")
        if len(letter) != 1 or len(letter.encode("utf-8")) != 3:
            errors.append(f"{where}: letter {letter!r} is not one three-byte character")
        letters += letter
        com = r.get("commentary", "")
        check_text(f"{where} commentary", com, errors)
        lines = com.split("\n")
        if not 1 <= len(lines) <= 3:
            errors.append(f"{where}: commentary has {len(lines)} lines")
        for ln in lines:
            if width(ln) > 44:
                errors.append(f"{where}: commentary line too long: {ln!r}")
        hints = r.get("hints", [])
        if len(hints) != 2:
            errors.append(f"{where}: {len(hints)} hints, expected 2")
        for j, h in enumerate(hints):
            check_text(f"{where} hints[{j}]", h, errors, bar_ok=False)
            if "\n" in h:
                errors.append(f"{where} hints[{j}]: holds a line break")
    if sorted(letters) != sorted(kw):
        errors.append(f"{name}: letters {letters!r} are not a scramble of {kw!r}")
    elif letters == kw:
        errors.append(f"{name}: letters are the keyword in order")


def main(argv):
    areas = [int(a) for a in argv] or list(range(1, 13))
    errors = []
    for area in areas:
        check_floor(area, errors)
    for e in errors:
        print(e)
    print(f"{len(areas)} floor(s) checked, {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
