#!/usr/bin/env python3
"""Writes tests/scripts/playthrough_first_floor.cws: the first floor (B12階)
played through the game binary, its nine answers taken from the shipped
riddle table res/CSVData/Issue.csv (first answer candidate of riddles 1-9),
and tests/scripts/playthrough_first_floor_romaji.cws: the same floor played
by a player with no input method, typing each answer's kana form in romaji
(the first riddle in katakana, switched with F7, the second converted to
kanji with Space).

It also writes the same floor played with mouse clicks in a view wider than
the game (bars on both sides), every click inside the game's area
(playthrough_first_floor_wide.cws), and a short run that clicks on the bars
where the hidden tab's buttons lie beyond the edge (clicks_on_the_bars.cws).

Scripts have no loops, so the taps are written out here. Run it again after
the table or the screens change:  python3 tools/make_first_floor_script.py
"""
import csv
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "res" / "CSVData" / "Issue.csv"
OUT = ROOT / "tests" / "scripts" / "playthrough_first_floor.cws"
OUT_ROMAJI = ROOT / "tests" / "scripts" / "playthrough_first_floor_romaji.cws"
OUT_WIDE = ROOT / "tests" / "scripts" / "playthrough_first_floor_wide.cws"
OUT_BARS = ROOT / "tests" / "scripts" / "clicks_on_the_bars.cws"

# The wide view, in pixels: the 640 x 1136 game shown whole, scaled by one
# factor and centred, with bars left and right.
DESIGN = (640, 1136)
VIEW = (1800, 900)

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


def table_rows(table):
    """A shipped table's rows by id."""
    with table.open(encoding="utf-8", newline="") as f:
        return {row["id"]: row for row in csv.DictReader(f)}


def candidates():
    rows = table_rows(TABLE)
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
    """The keys that type a hiragana (and full-width digit) answer, or None."""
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
        elif "\uff01" <= one <= "\uff5e" and not one.isalpha():
            # The kana input gives digits and marks in full width, as an
            # input method does: the key is the half-width one.
            keys.append(chr(ord(one) - 0xFEE0))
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
    rows = table_rows(TABLE)
    return [rows[str(i)]["keyword"] for i in range(1, 10)]


def help_taps(lines, steps):
    # Each step's text fades in for a second before a tap counts.
    for _ in range(steps):
        lines += ["wait 1.1", "tap tap"]
    lines.append("wait 0.6")


def to_pixel(x, y):
    """A design point (y up) as a pixel of the wide view (y down)."""
    scale = min(VIEW[0] / DESIGN[0], VIEW[1] / DESIGN[1])
    left = (VIEW[0] - DESIGN[0] * scale) / 2
    top = (VIEW[1] - DESIGN[1] * scale) / 2
    return round(left + x * scale, 1), round(top + (DESIGN[1] - y) * scale, 1)


def as_clicks(lines):
    """The same run with mouse clicks in the wide view instead of taps."""
    out = []
    for line in lines:
        if line.startswith("tap-at "):
            _, x, y = line.split()
            px, py = to_pixel(float(x), float(y))
            out.append(f"click-at {px:g} {py:g}")
        elif line.startswith("tap "):
            out.append("click " + line[len("tap "):])
        else:
            out.append(line)
    return out


def opening(lines):
    """A new game from the title through the opening story to B12階."""
    lines += [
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


def bars():
    """Clicks on the bars, where the hidden tab's buttons lie beyond the edge."""
    lines = [
        "# Generated by tools/make_first_floor_script.py; do not edit by hand.",
        "# Clicks on the bars beside the game reach nothing: on the area screen",
        "# the answer tab waits beyond the right edge (its coin video, its give-up",
        "# button), and while answering the area screen sits beyond the left edge",
        "# (its way back to the title).",
        f"view {VIEW[0]} {VIEW[1]}",
    ]
    opening(lines)
    # The answer tab rests one screen to the right.
    for name, (x, y) in {"getCoin": (380, 324), "failed": (540, 346), "hint": (220, 324)}.items():
        px, py = to_pixel(DESIGN[0] + x, y)
        lines += [f"# the hidden answer tab's {name}", f"click-at {px:g} {py:g}", "wait 0.5"]
    lines += ["wait 4", "expect-scene MAIN", "expect-setting coins 400", "expect-text location B12階"]
    lines += ["tap selectBtn0", "wait 0.6", "expect-text number No.1"]
    help_taps(lines, 4)
    # While answering, the area tab rests 100 points to the left.
    px, py = to_pixel(92 - 100, 1072)
    lines += ["# the area tab's back, beyond the left edge", f"click-at {px:g} {py:g}", "wait 0.5"]
    lines = as_clicks(lines)
    # And the same taps in design coordinates, as a phone never sends them.
    lines += ["tap-at -8 1072", "wait 0.5", "tap-at 1180 346", "wait 0.5"]
    lines += ["wait 2", "expect-scene MAIN", "expect-text number No.1", "expect-setting coins 400",
              "expect-setting failedCount 10",
              "# The game itself still answers a click.", "click back", "wait 2.4",
              "expect-text location B12階"]
    return lines


def main():
    OUT.write_text("\n".join(script(None)) + "\n", encoding="utf-8")
    OUT_ROMAJI.write_text("\n".join(script(typed_answer)) + "\n", encoding="utf-8")
    wide = [
        "# args: --ads stand-in",
        "# Generated by tools/make_first_floor_script.py; do not edit by hand.",
        "# The first floor played with mouse clicks in a view wider than the game:",
        f"# {VIEW[0]} x {VIEW[1]} pixels, bars on both sides, every click inside the game.",
        f"view {VIEW[0]} {VIEW[1]}",
    ] + as_clicks(script(None)[5:])
    OUT_WIDE.write_text("\n".join(wide) + "\n", encoding="utf-8")
    OUT_BARS.write_text("\n".join(bars()) + "\n", encoding="utf-8")


def collect_reward(lines, checks=()):
    """After a verdict that solves the riddle: the panel closed, the chest
    opening, the coins message (checks go here) closed, and back to the
    floor while the keyword letter flies into its slot."""
    lines += ["tap close", "wait 2.4"]
    lines += list(checks)
    lines += ["tap Yes", "wait 0.4", "tap back", "wait 2.4"]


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
    ]
    opening(lines)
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
        lines += ["tap answer", "wait 0.3", "expect-visible correct"]
        collect_reward(lines)
        if n + 1 in AD_AFTER:
            lines += ["# The full-screen advertisement (seed 1).", "wait 1.6", "tap hostInterstitialClose", "wait 0.2"]
    for n, letter in enumerate(keywords()):
        lines.append(f"expect-text keyword{n} {letter}")
    lines += ["expect-scene MAIN", "expect-text location B12階"]
    return lines


if __name__ == "__main__":
    main()
