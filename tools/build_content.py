#!/usr/bin/env python3
"""Builds the game's riddle tables from the area sources in assets/riddles.

Each area file assets/riddles/areaNN.json (NN = 01..12, the game's area number,
which is the floor number: area 12 is B12階 with riddles 1 to 9, area 1 is B1階
with riddles 100 to 108) holds the floor's keyword and its nine riddles in
button order; their pictures are drawn by tools/pictures/areaNN.py. This writes
res/CSVData/Issue.csv, Hint.csv and Keyword.csv. Sentence.csv is written by
hand (res/CSVData/Sentence.csv) and is not touched here.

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
     "hints": ["first hint", "second hint"]}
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


def main():
    issues = ["id,issue,answerCandidates,keyword,commentary,isCorrectAnswer"]
    hints = ["id,text,releaseCount"]
    keywords = ["id,keyword,answerCandidates,isCorrectAnswer"]
    for area in range(1, 13):
        path = SRC / f"area{area:02d}.json"
        if not path.exists():
            raise SystemExit(f"missing {path.relative_to(ROOT)}")
        data = json.loads(path.read_text(encoding="utf-8"))
        if data.get("area") != area:
            raise SystemExit(f"{path.relative_to(ROOT)} says area {data.get('area')}, its name says {area}")
        keywords.append(",".join([str(area), field(data["keyword"]),
                                  field("|".join(data["keywordAnswers"])), "0"]))
    for area in range(12, 0, -1):
        data = json.loads((SRC / f"area{area:02d}.json").read_text(encoding="utf-8"))
        first = (12 - area) * 9 + 1
        if len(data["riddles"]) != 9:
            raise SystemExit(f"area {area}: {len(data['riddles'])} riddles, expected 9")
        for i, r in enumerate(data["riddles"]):
            rid = first + i
            issues.append(",".join([str(rid), field(r["picture"]), field("|".join(r["answers"])),
                                    field(r["letter"]), field(r["commentary"]), "0"]))
            hints.append(",".join([str(rid), field("|".join(r["hints"])), "0"]))
    OUT.mkdir(parents=True, exist_ok=True)
    for name, lines in (("Issue.csv", issues), ("Hint.csv", hints), ("Keyword.csv", keywords)):
        (OUT / name).write_bytes("\n".join(lines).encode("utf-8"))
    print(f"wrote {len(issues) - 1} riddles, {len(hints) - 1} hints, {len(keywords) - 1} keywords")


if __name__ == "__main__":
    sys.exit(main())
