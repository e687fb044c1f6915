#!/usr/bin/env python3
"""Checks the area files of floors B12, B11 and B10 (or the floors given).

    python3 tools/check_riddles_area10_12.py          # areas 12 11 10
    python3 tools/check_riddles_area10_12.py 12       # one area

Rules: the file parses; nine riddles with the ids of the floor in order and
matching picture and SVG names; the letters are a scramble of the keyword (a
permutation, not the keyword itself in order); keyword and letters are kana of
three bytes each; no "," and no carriage return anywhere; no "|" inside an
answer, keyword answer or hint; no leading or trailing spaces; answers of two
to eight characters for the canonical one; commentary of one to three lines of
at most 22 characters; two hints; only ASCII and three-byte UTF-8 characters;
every SVG and PNG exists and the PNG is 600 x 600. Exit status 1 on any
failure, each failure naming the file, riddle and rule.
"""
import json
import pathlib
import struct
import sys
from collections import Counter

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "assets" / "riddles"
PNG_DIR = ROOT / "res" / "Images" / "Issues"


def is_kana(ch):
    return 0x3041 <= ord(ch) <= 0x3096 or 0x30A1 <= ord(ch) <= 0x30FA or ch == "ー"


def png_size(path):
    head = path.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_text(where, text, errors, bar_ok=True):
    if not isinstance(text, str) or not text:
        errors.append(f"{where}: empty or not a text")
        return
    if "," in text:
        errors.append(f"{where}: holds a comma")
    if "\r" in text:
        errors.append(f"{where}: holds a carriage return")
    if not bar_ok and "|" in text:
        errors.append(f"{where}: holds a '|'")
    if text != text.strip():
        errors.append(f"{where}: leading or trailing space")
    for ch in text:
        n = len(ch.encode("utf-8"))
        if n not in (1, 3):
            errors.append(f"{where}: character {ch!r} is {n} bytes in UTF-8")


def check_area(area, errors):
    path = SRC / f"area{area:02d}.json"
    name = path.relative_to(ROOT)
    if not path.exists():
        errors.append(f"{name}: missing")
        return
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except ValueError as e:
        errors.append(f"{name}: does not parse: {e}")
        return
    if data.get("area") != area:
        errors.append(f"{name}: area is {data.get('area')!r}, expected {area}")
    kw = data.get("keyword", "")
    check_text(f"{name} keyword", kw, errors, bar_ok=False)
    if len(kw) != 9 or not all(is_kana(c) for c in kw):
        errors.append(f"{name} keyword: {kw!r} is not nine kana")
    answers = data.get("keywordAnswers", [])
    if not answers or kw not in answers:
        errors.append(f"{name} keywordAnswers: must hold the keyword itself")
    for a in answers:
        check_text(f"{name} keywordAnswers {a!r}", a, errors, bar_ok=False)
    riddles = data.get("riddles", [])
    if len(riddles) != 9:
        errors.append(f"{name}: {len(riddles)} riddles, expected 9")
    first = (12 - area) * 9 + 1
    letters = []
    for i, r in enumerate(riddles):
        rid = first + i
        where = f"{name} riddle {rid}"
        if r.get("picture") != f"issue{rid:03d}.png":
            errors.append(f"{where}: picture is {r.get('picture')!r}")
        if r.get("svg") != f"svg/issue{rid:03d}.svg":
            errors.append(f"{where}: svg is {r.get('svg')!r}")
        svg = SRC / "svg" / f"issue{rid:03d}.svg"
        if not svg.exists():
            errors.append(f"{where}: {svg.relative_to(ROOT)} missing")
        png = PNG_DIR / f"issue{rid:03d}.png"
        if not png.exists():
            errors.append(f"{where}: {png.relative_to(ROOT)} missing")
        elif png_size(png) != (600, 600):
            errors.append(f"{where}: {png.name} is {png_size(png)}, expected 600 x 600")
        ans = r.get("answers", [])
        if not ans:
            errors.append(f"{where}: no answers")
        elif not 2 <= len(ans[0]) <= 8:
            errors.append(f"{where}: canonical answer {ans[0]!r} is not two to eight characters")
        if len(set(ans)) != len(ans):
            errors.append(f"{where}: an answer is listed twice")
        for a in ans:
            check_text(f"{where} answer {a!r}", a, errors, bar_ok=False)
        letter = r.get("letter", "")
        check_text(f"{where} letter", letter, errors, bar_ok=False)
        if len(letter) != 1 or not is_kana(letter):
            errors.append(f"{where}: letter {letter!r} is not one kana")
        letters.append(letter)
        com = r.get("commentary", "")
        check_text(f"{where} commentary", com, errors)
        lines = com.split("\n")
        if not 1 <= len(lines) <= 3:
            errors.append(f"{where}: commentary has {len(lines)} lines")
        for ln in lines:
            if len(ln) > 22:
                errors.append(f"{where}: commentary line {ln!r} is longer than 22 characters")
        hints = r.get("hints", [])
        if len(hints) != 2:
            errors.append(f"{where}: {len(hints)} hints, expected 2")
        for h in hints:
            check_text(f"{where} hint {h!r}", h, errors, bar_ok=False)
    if Counter(letters) != Counter(kw):
        errors.append(f"{name}: letters {''.join(letters)!r} are not a scramble of {kw!r}")
    elif "".join(letters) == kw:
        errors.append(f"{name}: letters spell the keyword in order")


def main(argv):
    areas = [int(a) for a in argv] or [12, 11, 10]
    errors = []
    for area in areas:
        check_area(area, errors)
    for e in errors:
        print(e)
    print(f"checked areas {' '.join(map(str, areas))}: {len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
