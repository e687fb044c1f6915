#!/usr/bin/env python3
"""Builds the game's riddle tables from the area sources in assets/riddles.

Each area file assets/riddles/areaNN.json (NN = 01..12, the game's area number,
which is the floor number: area 12 is B12階 with riddles 1 to 9, area 1 is B1階
with riddles 100 to 108) holds the floor's keyword and its nine riddles in
button order; their pictures are drawn by tools/pictures/areaNN.py. This writes
res/CSVData/Issue.csv, Hint.csv and Keyword.csv. Sentence.csv is written by
hand (res/CSVData/Sentence.csv) and is not touched here.

    python3 tools/build_content.py           # write the tables
    python3 tools/build_content.py --check   # the riddles' own rules, and the tables as committed

The riddles' own rules: no answer a player can type is the answer of two
riddles (nor does one riddle's answer hold another's whole), and within a band
of three floors (B12-B10, B9-B7, B6-B4, B3-B1) no two riddles are solved the
same way: each riddle names its way of solving, its "mechanism".

Area file:
{
  "area": 12,
  "keyword": "ひかりのみちしるべ",          # nine kana, three bytes each in UTF-8
  "keywordAnswers": ["ひかりのみちしるべ", "ヒカリノミチシルベ", "光の道標"],
  "riddles": [                            # nine, in button order (first = lowest id)
    {"picture": "issue001.png", "svg": "svg/issue001.svg",
     "answers": ["いぬ", "イヌ", "犬"],     # first is the canonical answer
     "letter": "ひ",                         # this riddle's keyword letter
     "commentary": "line one\\nline two",   # real line breaks are written as \\n
     "hints": ["first hint", "second hint"],
     "mechanism": "word ladder"}            # how it is solved: once a band
  ]
}
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "assets" / "riddles"
OUT = ROOT / "res" / "CSVData"


def field(text):
    """One CSV field: line breaks become the two characters backslash n."""
    if "," in text or "\r" in text:
        raise SystemExit(f"field holds a comma or carriage return: {text!r}")
    return text.replace("\n", "\\n")


BANDS = ((12, 11, 10), (9, 8, 7), (6, 5, 4), (3, 2, 1))


def load(src=SRC):
    """area -> its source, checked for shape."""
    areas = {}
    for area in range(1, 13):
        path = src / f"area{area:02d}.json"
        if not path.exists():
            raise SystemExit(f"missing {path.name}")
        data = json.loads(path.read_text(encoding="utf-8"))
        if data.get("area") != area:
            raise SystemExit(f"{path.name} says area {data.get('area')}, its name says {area}")
        if len(data["riddles"]) != 9:
            raise SystemExit(f"area {area}: {len(data['riddles'])} riddles, expected 9")
        areas[area] = data
    return areas


def numbered(areas):
    """(riddle number, area, riddle) for every riddle, in the game's order."""
    for area in range(12, 0, -1):
        for i, r in enumerate(areas[area]["riddles"]):
            yield (12 - area) * 9 + 1 + i, area, r


def rule_problems(areas):
    """What breaks the riddles' own rules, as readable lines."""
    problems = []
    owner = {}
    for rid, _, r in numbered(areas):
        for answer in r["answers"]:
            if answer in owner and owner[answer] != rid:
                problems.append(f"riddle {rid}: answer {answer!r} is also an answer of riddle {owner[answer]}")
            owner.setdefault(answer, rid)
    firsts = [(rid, r["answers"][0]) for rid, _, r in numbered(areas)]
    for rid, first in firsts:
        for other, word in firsts:
            if other != rid and len(word) >= 3 and word != first and word in first:
                problems.append(f"riddle {rid}: answer {first!r} holds the answer {word!r} of riddle {other}")
    for band in BANDS:
        seen = {}
        for rid, area, r in numbered(areas):
            if area not in band:
                continue
            way = r.get("mechanism", "").strip()
            if not way:
                problems.append(f"riddle {rid}: no mechanism")
            elif way in seen:
                problems.append(f"riddle {rid}: solved by {way!r} like riddle {seen[way]} "
                                f"on the same band (B{band[0]}-B{band[-1]})")
            else:
                seen[way] = rid
    return problems


def tables(areas):
    """The three tables' bytes, by file name."""
    issues = ["id,issue,answerCandidates,keyword,commentary,isCorrectAnswer"]
    hints = ["id,text,releaseCount"]
    keywords = ["id,keyword,answerCandidates,isCorrectAnswer"]
    for area in range(1, 13):
        data = areas[area]
        keywords.append(",".join([str(area), field(data["keyword"]),
                                  field("|".join(data["keywordAnswers"])), "0"]))
    for rid, _, r in numbered(areas):
        issues.append(",".join([str(rid), field(r["picture"]), field("|".join(r["answers"])),
                                field(r["letter"]), field(r["commentary"]), "0"]))
        hints.append(",".join([str(rid), field("|".join(r["hints"])), "0"]))
    return {name: "\n".join(lines).encode("utf-8")
            for name, lines in (("Issue.csv", issues), ("Hint.csv", hints), ("Keyword.csv", keywords))}


def main(argv):
    areas = load()
    problems = rule_problems(areas)
    for p in problems:
        print(p)
    built = tables(areas)
    if argv[1:] == ["--check"]:
        stale = [name for name, data in built.items()
                 if not (OUT / name).exists() or (OUT / name).read_bytes() != data]
        for name in stale:
            print(f"{name} differs from what assets/riddles builds (run tools/build_content.py)")
        print(f"{len(problems)} problems with the riddles' rules, {len(stale)} tables out of date")
        return 1 if problems or stale else 0
    if argv[1:]:
        raise SystemExit("usage: build_content.py [--check]")
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in built.items():
        (OUT / name).write_bytes(data)
    print(f"wrote {len(built['Issue.csv'].splitlines()) - 1} riddles, {len(built['Hint.csv'].splitlines()) - 1} "
          f"hints, {len(built['Keyword.csv'].splitlines()) - 1} keywords")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
