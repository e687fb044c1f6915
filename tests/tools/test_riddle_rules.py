"""The riddles' own rules, checked by the table builder: each rule broken once in a
copy of the shipped riddles is reported, and the shipped riddles keep them all."""
import copy
import pathlib
import sys
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

import build_content  # noqa: E402


def riddle(areas, number):
    area = 12 - (number - 1) // 9
    return areas[area]["riddles"][(number - 1) % 9]


class RiddleRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.shipped = build_content.load()

    def broken(self, change):
        areas = copy.deepcopy(self.shipped)
        change(areas)
        return build_content.rule_problems(areas)

    def test_the_shipped_riddles_keep_every_rule(self):
        self.assertEqual(build_content.rule_problems(self.shipped), [])

    def test_each_broken_rule_is_reported(self):
        def same_answer(a):        # a B1 riddle taking a B12 riddle's answer
            riddle(a, 100)["answers"].append(riddle(a, 1)["answers"][0])

        def answer_inside(a):      # one answer holding another whole
            riddle(a, 90)["answers"][0] = riddle(a, 1)["answers"][0] + "ばたけ"

        def same_way(a):           # two riddles of B9-B7 solved the same way
            riddle(a, 54)["mechanism"] = riddle(a, 28)["mechanism"]

        def no_way(a):
            riddle(a, 70)["mechanism"] = " "

        cases = [(same_answer, "riddle 100: answer"), (answer_inside, "riddle 90: answer"),
                 (same_way, "riddle 54: solved by"), (no_way, "riddle 70: no mechanism")]
        for change, expected in cases:
            with self.subTest(change.__name__):
                problems = self.broken(change)
                self.assertTrue(any(p.startswith(expected) for p in problems), problems)

    def test_the_same_way_on_another_band_is_allowed(self):
        def other_band(a):         # B9 and B6 are different bands
            riddle(a, 60)["mechanism"] = riddle(a, 28)["mechanism"]
        self.assertEqual(self.broken(other_band), [])


if __name__ == "__main__":
    unittest.main()
