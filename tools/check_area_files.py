#!/usr/bin/env python3
"""Checks floor sources assets/riddles/areaNN.json before the tables are built.

Usage: python3 tools/check_area_files.py [floor ...]   (no floors: every area file present)
Checks per floor: the JSON parses; nine riddles with the ids of the floor in
order (pictures issueNNN.png); the keyword is nine characters of three bytes;
the nine letters are a scramble of the keyword (same characters, not in order);
every text is free of ",", carriage returns and leading or trailing spaces and
holds only ASCII or three-byte characters; answers and hints hold no "|";
two hints; commentary lines of at most 22 characters; every SVG source and
PNG exists and the PNG is 600 x 600. Prints one line per problem and exits 1
if there is any.
"""
import json
import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "assets" / "riddles"
PNG_DIR = ROOT / "res" / "Images" / "Issues"


def png_size(path):
    data = path.read_bytes()[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def text_problems(label, s):
    out = []
    if not isinstance(s, str) or not s:
        return [f"{label}: empty or not a text"]
    if "," in s:
        out.append(f"{label}: holds ','")
    if "\r" in s:
        out.append(f"{label}: holds a carriage return")
    if s != s.strip(" \t\u3000"):
        out.append(f"{label}: leading or trailing space")
    for ch in s:
        n = len(ch.encode("utf-8"))
        if n not in (1, 3):
            out.append(f"{label}: character {ch!r} is {n} bytes in UTF-8")
    return out


def check_floor(area):
    path = SRC / f"area{area:02d}.json"
    name = path.name
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        return [f"{name}: cannot read: {e}"]
    problems = []
    if data.get("area") != area:
        problems.append(f"{name}: area is {data.get('area')!r}, expected {area}")
    kw = data.get("keyword", "")
    problems += text_problems(f"{name} keyword", kw)
    if len(kw) != 9 or any(len(c.encode("utf-8")) != 3 for c in kw):
        problems.append(f"{name}: keyword {kw!r} is not nine three-byte characters")
    answers = data.get("keywordAnswers", [])
    if not answers or answers[0] != kw:
        problems.append(f"{name}: keywordAnswers must start with the keyword")
    for a in answers:
        problems += text_problems(f"{name} keywordAnswers", a)
        if "|" in a:
            problems.append(f"{name}: keyword answer {a!r} holds '|'")
    riddles = data.get("riddles", [])
    if len(riddles) != 9:
        problems.append(f"{name}: {len(riddles)} riddles, expected 9")
    first = (12 - area) * 9 + 1
    letters = []
    for i, r in enumerate(riddles):
        rid = first + i
        label = f"{name} riddle {rid}"
        if r.get("picture") != f"issue{rid:03d}.png":
            problems.append(f"{label}: picture {r.get('picture')!r}, expected issue{rid:03d}.png")
        if r.get("svg") != f"svg/issue{rid:03d}.svg":
            problems.append(f"{label}: svg {r.get('svg')!r}, expected svg/issue{rid:03d}.svg")
        letter = r.get("letter", "")
        letters.append(letter)
        if len(letter) != 1 or len(letter.encode("utf-8")) != 3:
            problems.append(f"{label}: letter {letter!r} is not one three-byte character")
        cands = r.get("answers", [])
        if not cands:
            problems.append(f"{label}: no answers")
        for a in cands:
            problems += text_problems(f"{label} answer", a)
            if "|" in a:
                problems.append(f"{label}: answer {a!r} holds '|'")
        if len(set(cands)) != len(cands):
            problems.append(f"{label}: an answer is listed twice")
        if cands and not 2 <= len(cands[0]) <= 8:
            problems.append(f"{label}: canonical answer {cands[0]!r} is not 2 to 8 characters")
        hints = r.get("hints", [])
        if len(hints) != 2:
            problems.append(f"{label}: {len(hints)} hints, expected 2")
        for h in hints:
            problems += text_problems(f"{label} hint", h)
            if "|" in h:
                problems.append(f"{label}: hint holds '|'")
        com = r.get("commentary", "")
        problems += text_problems(f"{label} commentary", com)
        lines = com.split("\n")
        if not 1 <= len(lines) <= 3:
            problems.append(f"{label}: commentary has {len(lines)} lines")
        for ln in lines:
            if len(ln) > 22:
                problems.append(f"{label}: commentary line longer than 22: {ln!r}")
        if not (SRC / r.get("svg", "")).is_file():
            problems.append(f"{label}: missing SVG source")
        png = PNG_DIR / f"issue{rid:03d}.png"
        size = png_size(png) if png.is_file() else None
        if size is None:
            problems.append(f"{label}: missing or unreadable {png.name}")
        elif size != (600, 600):
            problems.append(f"{label}: {png.name} is {size[0]} x {size[1]}, expected 600 x 600")
    if sorted(letters) != sorted(kw):
        problems.append(f"{name}: letters {''.join(letters)!r} are not a scramble of {kw!r}")
    elif "".join(letters) == kw:
        problems.append(f"{name}: letters are the keyword in order, not scrambled")
    return problems


def main(argv):
    floors = [int(a) for a in argv] or [a for a in range(1, 13) if (SRC / f"area{a:02d}.json").exists()]
    problems = []
    for area in floors:
        problems += check_floor(area)
    for p in problems:
        print(p)
    print(f"checked floors {floors}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
