#!/usr/bin/env python3
"""Checks the area files of floors B6, B5 and B4 (or the floors given).

    python3 tools/check_riddles_04_06.py [FLOOR ...]

For each floor: the JSON parses; nine riddles with the right pictures; the nine
letters are a scramble (not the keyword in order) of the nine-kana keyword; every
letter and keyword character is three bytes in UTF-8; no comma, carriage return,
leading or trailing space, stray "|" or four-byte character in any text;
answers two to eight characters; commentary lines at most 22 characters; two
hints; every picture's SVG source exists and its PNG is a 600 x 600 image.
Exits with status 1 and one line per failure.
"""
import json
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "assets" / "riddles"
PNG = ROOT / "res" / "Images" / "Issues"


def png_size(path):
    data = path.read_bytes()[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def check_text(where, s, errors, allow_bar=False):
    if not isinstance(s, str) or not s:
        errors.append(f"{where}: empty or not text")
        return
    if "," in s:
        errors.append(f"{where}: holds an ASCII comma")
    if "\r" in s:
        errors.append(f"{where}: holds a carriage return")
    if not allow_bar and "|" in s:
        errors.append(f"{where}: holds '|'")
    if s != s.strip():
        errors.append(f"{where}: leading or trailing space")
    for ch in s:
        n = len(ch.encode("utf-8"))
        if n not in (1, 3):
            errors.append(f"{where}: character {ch!r} is {n} bytes")


def check_floor(floor, errors):
    path = SRC / f"area{floor:02d}.json"
    where = f"assets/riddles/{path.name}"
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        errors.append(f"{where}: cannot read: {e}")
        return
    if data.get("area") != floor:
        errors.append(f"{where}: area is {data.get('area')!r}")
    kw = data.get("keyword", "")
    check_text(f"{where} keyword", kw, errors)
    if len(kw) != 9 or any(len(c.encode("utf-8")) != 3 for c in kw):
        errors.append(f"{where}: keyword {kw!r} is not nine three-byte characters")
    answers = data.get("keywordAnswers", [])
    if not answers or answers[0] != kw:
        errors.append(f"{where}: keywordAnswers must start with the keyword")
    for i, a in enumerate(answers):
        check_text(f"{where} keywordAnswers[{i}]", a, errors)
    riddles = data.get("riddles", [])
    if len(riddles) != 9:
        errors.append(f"{where}: {len(riddles)} riddles, expected 9")
    first = (12 - floor) * 9 + 1
    letters = []
    for i, r in enumerate(riddles):
        rid = first + i
        w = f"{where} riddle {rid}"
        if r.get("picture") != f"issue{rid:03d}.png" or r.get("svg") != f"svg/issue{rid:03d}.svg":
            errors.append(f"{w}: picture or svg name is wrong")
        if not (SRC / r.get("svg", "")).is_file():
            errors.append(f"{w}: missing SVG source")
        png = PNG / r.get("picture", "")
        size = png_size(png) if png.is_file() else None
        if size != (600, 600):
            errors.append(f"{w}: PNG missing or not 600 x 600 ({size})")
        ans = r.get("answers", [])
        if not ans:
            errors.append(f"{w}: no answers")
        if len(set(ans)) != len(ans):
            errors.append(f"{w}: repeated answer")
        for j, a in enumerate(ans):
            check_text(f"{w} answer {j}", a, errors)
        if ans and not 2 <= len(ans[0]) <= 8:
            errors.append(f"{w}: canonical answer {ans[0]!r} is not two to eight characters")
        letter = r.get("letter", "")
        check_text(f"{w} letter", letter, errors)
        if len(letter) != 1 or len(letter.encode("utf-8")) != 3:
            errors.append(f"{w}: letter {letter!r} is not one three-byte kana")
        letters.append(letter)
        com = r.get("commentary", "")
        check_text(f"{w} commentary", com, errors)
        lines = com.split("\n")
        if not 1 <= len(lines) <= 3:
            errors.append(f"{w}: commentary has {len(lines)} lines")
        for ln in lines:
            if len(ln) > 22:
                errors.append(f"{w}: commentary line longer than 22: {ln}")
        hints = r.get("hints", [])
        if len(hints) != 2:
            errors.append(f"{w}: {len(hints)} hints")
        for j, h in enumerate(hints):
            check_text(f"{w} hint {j}", h, errors)
            if "\n" in h:
                errors.append(f"{w} hint {j}: holds a line break")
    if sorted(letters) != sorted(kw):
        errors.append(f"{where}: letters {''.join(letters)} are not a scramble of {kw}")
    elif "".join(letters) == kw:
        errors.append(f"{where}: letters are the keyword in order")
    if floor == 4 and len(riddles) >= 5:
        r77 = riddles[4]
        if "|".join(r77.get("answers", [])) != "6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５ふん|06:15":
            errors.append(f"{where} riddle 77: answers differ from the repaired list")
        if r77.get("commentary") != "鏡に映すと左右が反転して見える":
            errors.append(f"{where} riddle 77: commentary differs")


def main(argv):
    floors = [int(a) for a in argv] or [6, 5, 4]
    errors = []
    for f in floors:
        check_floor(f, errors)
    for e in errors:
        print(e)
    print(f"checked floors {floors}: {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
