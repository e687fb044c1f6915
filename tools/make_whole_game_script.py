#!/usr/bin/env python3
"""Writes tests/scripts/playthrough_whole_game.cws: a new game played from
the title to the ending through the game binary, as a player plays it. The
opening story, all twelve floors from B12階 to B1階 (their 108 riddles
answered with the first answer candidate of res/CSVData/Issue.csv, each
keyword letter checked in its slot), the story at every floor's door and
the floor's keyword from res/CSVData/Keyword.csv typed there, and the
ending story. On the way: one wrong answer, the hint book opened and two
hints bought, one riddle given up, the review request answered, and the
coins checked after every verdict and purchase.

The coins a riddle pays are drawn at random; the script runner starts the
game with --seed 1, and this tool draws the same numbers the game draws
(the same generator, seeded alike, drawn at the same moments), so every
coin check is exact. A change in what the game draws, or when, shows as a
failed coin check: follow the draws in GameDraws below.

Scripts have no loops, so every tap is written out. The same building blocks
as the first floor's script (tools/make_first_floor_script.py). Run it again
after the tables or the screens change:  python3 tools/make_whole_game_script.py
"""
import pathlib

import make_first_floor_script as first

ROOT = first.ROOT
CSV = ROOT / "res" / "CSVData"
OUT = ROOT / "tests" / "scripts" / "playthrough_whole_game.cws"

FLOORS = 12
PER_FLOOR = 9
START_COINS = 400
START_GIVE_UPS = 10
HINT_PRICE = 100
# The riddles where the player does something besides answering.
WRONG_FIRST = 2       # a wrong answer first
HINTS_ON = 3          # the hint book opened, both hints bought
GIVE_UP_ON = 4        # given up: the answer shown, the keyword handed over
# The floor whose first arrival asks for a review (the second floor played).
REVIEW_FLOOR = 11
# Taps that read a story, half a second apart: the page types a sentence
# (up to its "。" or "」") and waits, so each sentence takes about two taps
# (one finishes its typing, one goes on); the rest are spare, since after
# the end a tap changes nothing.
SPARE_STORY_TAPS = 4


class MersenneTwister:
    """The 32-bit Mersenne Twister the game draws from (its standard form)."""

    def __init__(self, seed):
        self.state = [seed & 0xFFFFFFFF]
        for i in range(1, 624):
            prev = self.state[-1]
            self.state.append((1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF)
        self.index = 624

    def next32(self):
        if self.index >= 624:
            s = self.state
            for i in range(624):
                y = (s[i] & 0x80000000) | (s[(i + 1) % 624] & 0x7FFFFFFF)
                s[i] = s[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            self.index = 0
        y = self.state[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        return y ^ (y >> 18)


class GameDraws:
    """The game's random draws, in the order a play makes them."""

    def __init__(self, seed):
        self.mt = MersenneTwister(seed)

    def riddle_coins(self):
        # A solve pays 10 to 100 coins (drawn again until in range).
        while True:
            r = self.mt.next32() % 101
            if r > 9:
                return r

    def full_screen_ad_chance(self):
        # One draw each time a full-screen advertisement may come up: after
        # a keyword letter lands, and a second after a floor opens in a game
        # with a riddle solved. (Off on the desktop; the draw is still made.)
        self.mt.next32()


def riddles():
    rows = first.table_rows(CSV / "Issue.csv")
    return [rows[str(i)] for i in range(1, FLOORS * PER_FLOOR + 1)]


def floor_keywords():
    """Keyword.csv's rows by area number (12 is B12階)."""
    return first.table_rows(CSV / "Keyword.csv")


def hints():
    return first.table_rows(CSV / "Hint.csv")


def story_sentences(story_id):
    text = first.table_rows(CSV / "Sentence.csv")[story_id]["text"]
    return text.count("。") + text.count("」")


def read_story(lines, story_id):
    lines += ["expect-scene SENTENCE", f"# Story {story_id}: read sentence by sentence."]
    for _ in range(2 * story_sentences(story_id) + SPARE_STORY_TAPS):
        lines += ["tap-at 320 300", "wait 0.5"]


def use_hint_book(lines, riddle_id, coins, first_opening):
    """Opens the hint book on the riddle being answered and buys both its
    hints; returns the coins left."""
    hint = hints()[str(riddle_id)]["text"].split("|")
    lines += ["# The hint book, on this riddle's page.", "tap hint", "wait 0.6",
              f"expect-text hint_back/number No.{riddle_id}"]
    if first_opening:
        # The first opening gives riddle 1's first hint and shows how to read one.
        first.help_taps(lines, 2)
    for n in (1, 2):
        coins -= HINT_PRICE
        lines += ["tap release", "wait 0.3", "tap Yes", "wait 2.1",
                  f"expect-setting coins {coins}",
                  f"expect-text {'hint_left' if n == 1 else 'hint_right'} {hint[n - 1]}"]
    lines += ["# Both are out: the book says so and takes no more coins.",
              "tap release", "wait 0.3", "tap Yes", "wait 0.3", f"expect-setting coins {coins}",
              "key Escape", "wait 0.4", f"expect-text number No.{riddle_id}"]
    return coins


def play():
    draws = GameDraws(1)
    coins, give_ups = START_COINS, START_GIVE_UPS
    lines = [
        "# Generated by tools/make_whole_game_script.py; do not edit by hand.",
        "# A new game from the title to the ending through the real binary: the",
        "# opening story, the 108 riddles of B12階 to B1階 with their keyword",
        "# letters, each floor's keyword typed at its door, the stories between",
        "# floors, the hint book, a give-up, the coins, and the ending.",
        "# The answers, letters and keywords come from res/CSVData/.",
    ]
    first.opening(lines)
    table = riddles()
    keywords = floor_keywords()
    for area in range(FLOORS, 0, -1):
        floor = f"B{area}階"
        if area != FLOORS:
            lines += [f"# {floor}", "expect-scene MAIN", f"expect-text location {floor}",
                      f"expect-setting coins {coins}"]
            if area == REVIEW_FLOOR:
                lines += ["# The one review request.", "expect-visible No", "tap No", "wait 0.5"]
            draws.full_screen_ad_chance()
        for n in range(PER_FLOOR):
            number = (FLOORS - area) * PER_FLOOR + n + 1
            row = table[number - 1]
            answer = row["answerCandidates"].split("|")[0]
            lines += [f"# {floor} riddle {number}", f"tap selectBtn{n}", "wait 0.6",
                      f"expect-text number No.{number}"]
            if number == 1:
                lines.append("# The answer screen's help while no riddle is solved: four steps.")
                first.help_taps(lines, 4)
            if number == HINTS_ON:
                coins = use_hint_book(lines, number, coins, first_opening=True)
            if number == WRONG_FIRST:
                lines += ["# A wrong answer first: no answer line, nothing paid.",
                          f"tap-at {first.ANSWER_BOX[0]} {first.ANSWER_BOX[1]}", "type はずれ", "tap answer",
                          "wait 0.3", "expect-visible result", "expect-hidden correct", "tap close", "wait 0.5",
                          f"expect-setting coins {coins}"]
            if number == GIVE_UP_ON:
                give_ups -= 1
                lines += ["# Given up: the answer is shown, the keyword still handed over.",
                          "tap failed", "wait 0.3", "tap Yes", "wait 0.5",
                          f"expect-setting failedCount {give_ups}", f"expect-text correct 答え : {answer}"]
            else:
                lines += [f"tap-at {first.ANSWER_BOX[0]} {first.ANSWER_BOX[1]}", f"type {answer}", "tap answer",
                          "wait 0.3", "expect-visible correct"]
            coins += draws.riddle_coins()
            first.collect_reward(lines, [f"expect-setting coins {coins}"])
            draws.full_screen_ad_chance()
            lines.append(f"expect-text keyword{n} {row['keyword']}")
        keyword = keywords[str(area)]["answerCandidates"].split("|")[0]
        lines += [f"# {floor}: the door", "tap nextArea", "wait 2.5"]
        read_story(lines, "2")
        lines += ["wait 1.1", "# The nine letters stand at the door; the keyword is typed."]
        for n in range(PER_FLOOR):
            lines.append(f"expect-text keyword{n} {table[(FLOORS - area) * PER_FLOOR + n]['keyword']}")
        lines += ["tap keywordBox", f"type {keyword}", "key Return", "wait 0.3", "tap done", "wait 2.5"]
    lines += ["# The last keyword opens the ending."]
    read_story(lines, "3")
    lines += ["wait 1.2", "expect-visible close", "tap close", "wait 1.5",
              "# After the ending: back on the first floor, every letter found.",
              "expect-scene MAIN", f"expect-text location B{FLOORS}階"]
    lines += [f"expect-text keyword{n} {table[n]['keyword']}" for n in range(PER_FLOOR)]
    lines += [f"expect-setting coins {coins}", f"expect-setting failedCount {give_ups}"]
    return lines


def main():
    OUT.write_text("\n".join(play()) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
