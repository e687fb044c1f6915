#!/usr/bin/env python3
"""Writes tests/scripts/playthrough_first_floor.cws: the first floor (B12階)
played through the game binary, its nine answers taken from the shipped
riddle table res/CSVData/Issue.csv (first answer candidate of riddles 1-9),
and tests/scripts/playthrough_first_floor_romaji.cws: the same floor played
by a player with no input method, typing each answer's kana form in romaji
(the first riddle in katakana, switched with F7, the second converted to
kanji with Space).

Scripts have no loops, so the taps are written out here. Run it again after
the table or the screens change:  python3 tools/make_first_floor_script.py
"""
import csv
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "res" / "CSVData" / "Issue.csv"
OUT = ROOT / "tests" / "scripts" / "playthrough_first_floor.cws"
OUT_ROMAJI = ROOT / "tests" / "scripts" / "playthrough_first_floor_romaji.cws"

# Centre of the answer layer's edit box (x 10, y 92, 0.8 of 640 wide, 50 high).
ANSWER_BOX = (266, 117)
# Taps that read the opening story: a tap finishes a sentence, the next one
# resumes typing or turns the page.
STORY_TAPS = 90
# After these riddles the full-screen advertisement (odds of one in three
# after each revealed keyword) comes up in a run with --seed 1, the seed the
# script runner passes, with the desktop host's full-screen stand-ins turned
# on (they are off by default); its close button shows after 1.5 s.
# A change in the order of random draws moves them: run the script and adjust.
AD_AFTER = {5, 8}


def candidates():
    with TABLE.open(encoding="utf-8", newline="") as f:
        rows = {row["id"]: row for row in csv.DictReader(f)}
    return [rows[str(i)]["answerCandidates"].split("|") for i in range(1, 10)]


def answers():
    return [c[0] for c in candidates()]


# Hepburn spellings of the kana, written out independently of the game's own
# table so the script checks it.
GOJUON = {
    "": "あいうえお", "k": "かきくけこ", "s": "さしすせそ", "t": "たちつてと", "n": "なにぬねの",
    "h": "はひふへほ", "m": "まみむめも", "r": "らりるれろ", "g": "がぎぐげご", "z": "ざじずぜぞ",
    "d": "だぢづでど", "b": "ばびぶべぼ", "p": "ぱぴぷぺぽ",
}
SPECIAL = {"し": "shi", "ち": "chi", "つ": "tsu", "ふ": "fu", "じ": "ji", "ぢ": "di", "づ": "du",
           "や": "ya", "ゆ": "yu", "よ": "yo", "わ": "wa", "を": "wo", "ー": "-"}
YOON = {"きゃ": "kya", "きゅ": "kyu", "きょ": "kyo", "しゃ": "sha", "しゅ": "shu", "しょ": "sho",
        "ちゃ": "cha", "ちゅ": "chu", "ちょ": "cho", "にゃ": "nya", "にゅ": "nyu", "にょ": "nyo",
        "ひゃ": "hya", "ひゅ": "hyu", "ひょ": "hyo", "みゃ": "mya", "みゅ": "myu", "みょ": "myo",
        "りゃ": "rya", "りゅ": "ryu", "りょ": "ryo", "ぎゃ": "gya", "ぎゅ": "gyu", "ぎょ": "gyo",
        "じゃ": "ja", "じゅ": "ju", "じょ": "jo", "びゃ": "bya", "びゅ": "byu", "びょ": "byo",
        "ぴゃ": "pya", "ぴゅ": "pyu", "ぴょ": "pyo"}


def kana_romaji():
    table = dict(YOON)
    for consonant, row in GOJUON.items():
        for kana, vowel in zip(row, "aiueo"):
            table[kana] = consonant + vowel
    table.update(SPECIAL)
    return table


def romaji(answer):
    """The keys that type a hiragana (and digit) answer, or None."""
    table = kana_romaji()
    keys, i = [], 0
    while i < len(answer):
        two, one = answer[i:i + 2], answer[i]
        if two in table:
            keys.append(table[two])
            i += 2
        elif one == "っ" and i + 1 < len(answer):
            rest = romaji(answer[i + 1:])
            if rest is None or not rest[0].isalpha():
                return None
            keys.append(rest[0])
            i += 1
        elif one == "ん":
            after = romaji(answer[i + 1:]) if i + 1 < len(answer) else ""
            # Before a vowel, y or n, and at the end: "nn".
            keys.append("nn" if not after or after[0] in "aiueoyn" else "n")
            i += 1
        elif one in table:
            keys.append(table[one])
            i += 1
        elif one.isascii() and not one.isalpha():
            keys.append(one)
            i += 1
        else:
            return None
    return "".join(keys)


def katakana_to_hiragana(text):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def typed_answer(n, options):
    """Script lines that type riddle n+1's answer as romaji."""
    if n == 0:
        katakana = next(c for c in options if all("ァ" <= ch <= "ヶ" or ch == "ー" for ch in c))
        return [
            "# In katakana: F7 switches, and the choice is stored.",
            "key F7",
            "expect-setting kanaKatakana true",
            f"type {romaji(katakana_to_hiragana(katakana))}",
            f"expect-text answerBox {katakana}",
            "key F7",
            "expect-setting kanaKatakana false",
        ]
    if n == 1:
        return [
            "# Kanji: Space offers the words for the kana just typed, Return takes one.",
            f"type {romaji('もくようび')}",
            "key Space",
            "expect-text answerBox ",
            "key Return",
            f"expect-text answerBox {options[0]}",
        ]
    answer = next(c for c in options if romaji(c) is not None)
    keys = romaji(answer)
    return [f"type {keys}", f"expect-text answerBox {answer}"]


def keywords():
    with TABLE.open(encoding="utf-8", newline="") as f:
        rows = {row["id"]: row for row in csv.DictReader(f)}
    return [rows[str(i)]["keyword"] for i in range(1, 10)]


def help_taps(lines, steps):
    # Each step's text fades in for a second before a tap counts.
    for _ in range(steps):
        lines += ["wait 1.1", "tap tap"]
    lines.append("wait 0.6")


def main():
    OUT.write_text("\n".join(script(None)) + "\n", encoding="utf-8")
    OUT_ROMAJI.write_text("\n".join(script(typed_answer)) + "\n", encoding="utf-8")


def script(typing):
    """The first floor; typing (riddle index, candidates) gives the lines that
    type an answer, None types the first candidate as a committed word."""
    lines = [
        # The phone's flow, full-screen advertisements included.
        "# args: --ads stand-in",
        "# Generated by tools/make_first_floor_script.py; do not edit by hand.",
        "# The first floor of a new game through the real binary: the title, the",
        "# opening story, the nine riddles of B12階 and their keyword letters.",
        "# The answers and letters come from res/CSVData/Issue.csv.",
        "expect-scene TITLE",
        "tap play",
        "wait 2.5",
        "expect-scene SENTENCE",
    ]
    for _ in range(STORY_TAPS):
        lines += ["tap-at 320 300", "wait 0.5"]
    lines += [
        "wait 1.2",
        "expect-visible close",
        "tap close",
        "wait 1.5",
        "expect-scene MAIN",
        "expect-text location B12階",
        "expect-setting coins 400",
        "expect-setting failedCount 10",
        "# The area screen's help on the first visit: three steps.",
    ]
    help_taps(lines, 3)
    for n, options in enumerate(candidates()):
        answer = options[0]
        lines += [
            f"# Riddle {n + 1}",
            f"tap selectBtn{n}",
            "wait 0.6",
            f"expect-text number No.{n + 1}",
        ]
        if n == 0:
            lines.append("# The answer layer's help while no riddle is solved: four steps.")
            help_taps(lines, 4)
        lines += [
            f"tap-at {ANSWER_BOX[0]} {ANSWER_BOX[1]}",
        ]
        lines += [f"type {answer}"] if typing is None else typing(n, options)
        lines += [
            "tap answer",
            "wait 0.3",
            "expect-visible correct",
            "tap close",
            "wait 2.4",
            "tap Yes",
            "wait 0.4",
        ]
        lines += [
            "tap back",
            "wait 2.4",
        ]
        if n + 1 in AD_AFTER:
            lines += ["# The full-screen advertisement (seed 1).", "wait 1.6", "tap hostInterstitialClose", "wait 0.2"]
    for n, letter in enumerate(keywords()):
        lines.append(f"expect-text keyword{n} {letter}")
    lines += ["expect-scene MAIN", "expect-text location B12階"]
    return lines


if __name__ == "__main__":
    main()
