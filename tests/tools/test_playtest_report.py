"""The playtest report on a fixture of three records whose figures are known
(tests/fixtures/playtest), and its chart."""

import io
import json
import os
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from contextlib import redirect_stderr, redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import playtest_report  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "fixtures", "playtest")


def run(*args):
    out, err = io.StringIO(), io.StringIO()
    with redirect_stdout(out), redirect_stderr(err):
        rc = playtest_report.main(list(args))
    return rc, out.getvalue(), err.getvalue()


class KnownFigures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.figures_file = os.path.join(cls.tmp.name, "figures.json")
        cls.svg_file = os.path.join(cls.tmp.name, "curve.svg")
        cls.rc, cls.text, cls.err = run(FIXTURE, "--figures", cls.figures_file, "--svg", cls.svg_file)
        with open(cls.figures_file, encoding="utf-8") as f:
            cls.figures = json.load(f)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_a_file_that_is_no_record_is_skipped_and_named(self):
        self.assertEqual(self.rc, 0)
        self.assertEqual(self.figures["players"], 3)
        self.assertIn("not-a-record.json", self.err)

    def test_outcome_counts_and_time_per_floor_and_band(self):
        # name: riddles, (no hint, one, two, gave up, open), (median, q1, q3) or None
        cases = {
            ("floors", "B12"): (6, (3, 2, 0, 1, 0), (30, 20, 50)),
            ("floors", "B11"): (1, (0, 0, 1, 0, 0), (100, 100, 100)),
            ("floors", "B6"): (0, (0, 0, 0, 0, 0), None),
            ("floors", "B1"): (3, (1, 0, 0, 1, 1), (40, 40, 40)),
            ("bands", "B12-B10"): (7, (3, 2, 1, 1, 0), (40, 22.5, 57.5)),
            ("bands", "B6-B4"): (0, (0, 0, 0, 0, 0), None),
            ("bands", "B3-B1"): (3, (1, 0, 0, 1, 1), (40, 40, 40)),
        }
        for (group, name), (riddles, counts, time) in cases.items():
            with self.subTest(name=name):
                t = self.figures[group][name]
                self.assertEqual(t["riddles"], riddles)
                self.assertEqual(tuple(t["counts"][o] for o in playtest_report.OUTCOMES), counts)
                if riddles:
                    for o, c in zip(playtest_report.OUTCOMES, counts):
                        self.assertAlmostEqual(t["shares"][o], c / riddles)
                if time is None:
                    self.assertIsNone(t["time"])
                else:
                    self.assertEqual((t["time"]["median"], t["time"]["q1"], t["time"]["q3"]), time)

    def test_the_printed_table_shows_the_shares(self):
        line = next(l for l in self.text.splitlines() if l.startswith("B12 "))
        self.assertEqual(line.split()[1:7], ["6", "50%", "33%", "0%", "17%", "0%"])
        self.assertIn("0:30 (0:20-0:50)", line)

    def test_wrong_answers_ranked_by_players_then_times_typed(self):
        self.assertEqual(self.figures["riddles"]["1"]["wrong"], [{"text": "いぬ", "players": 2, "typed": 3}])
        self.assertEqual([w["text"] for w in self.figures["riddles"]["2"]["wrong"]], ["いぬ", "ねこ"])
        self.assertEqual(self.figures["riddles"]["100"]["wrong"][0]["text"], "りんご")
        self.assertIn("No.1 (B12): 「いぬ」 2/3", self.text)

    def test_keywords(self):
        k = self.figures["keywords"]["B12"]
        self.assertEqual((k["players"], k["found"], k["medianAttempts"]), (3, 2, 2))
        self.assertEqual([(w["text"], w["players"]) for w in k["wrong"]], [("あいう", 2), ("かきく", 1)])

    def test_chart_has_a_bar_per_floor_sized_by_its_shares(self):
        svg = ET.parse(self.svg_file).getroot()
        ns = "{http://www.w3.org/2000/svg}"
        labels = [t.text for t in svg.iter(ns + "text")]
        for floor in range(12, 0, -1):
            self.assertIn(f"B{floor}", labels)
        bars = [r for r in svg.iter(ns + "rect") if r.find(ns + "title") is not None]
        b12 = {r.find(ns + "title").text.split(":")[0]: float(r.get("height")) for r in bars
               if r.find(ns + "title").text.startswith("B12 ")}
        self.assertEqual(set(b12), {"B12 no hint", "B12 1 hint", "B12 given up"})
        self.assertAlmostEqual(b12["B12 no hint"] / b12["B12 given up"], 3.0, places=1)
        self.assertEqual(len(list(svg.iter(ns + "circle"))), 3, "a median point for each floor with a solve")


class Inputs(unittest.TestCase):
    def test_no_record_at_all_is_an_error(self):
        with tempfile.TemporaryDirectory() as d:
            rc, _, err = run(d)
        self.assertEqual(rc, 1)
        self.assertIn("no play records", err)

    def test_odd_entries_are_passed_over(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "odd.json")
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"kind": "cobblewick play record", "version": 1,
                           "riddles": {"0": {}, "500": {}, "x": {}, "4": {"verdict": "solved", "active": "slow"},
                                       "5": []}}, f)
            rc, text, _ = run(path, "--figures", os.path.join(d, "f.json"))
            with open(os.path.join(d, "f.json"), encoding="utf-8") as f:
                figures = json.load(f)
        self.assertEqual(rc, 0)
        self.assertEqual(figures["floors"]["B12"]["riddles"], 1)
        self.assertEqual(figures["floors"]["B12"]["time"]["median"], 0)


if __name__ == "__main__":
    unittest.main()
