"""The picture tool's sheet template and its measure: small drawings that break one
rule each are caught, a sheet that keeps them all passes, and the template sets
every heading and sign in the one sheet font."""
import pathlib
import re
import sys
import unittest

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from pictures import measure, sheet  # noqa: E402
from pictures.draw import MAIN_FONT, METRICS, Draw, page  # noqa: E402


def doc(body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600">{body}</svg>'


GOOD_TEXT = f'<text x="300" y="300" font-family="{MAIN_FONT}" font-size="28" text-anchor="middle">こたえ</text>'


class MeasureCatches(unittest.TestCase):
    CASES = [
        ("small text", f'<text x="300" y="300" font-family="{MAIN_FONT}" font-size="20">こたえ</text>',
         "set at 20 (at least 22)"),
        ("small grid glyph", f'<text x="300" y="300" font-family="{MAIN_FONT}" font-size="24">あ</text>',
         "set at 24 (at least 26)"),
        ("thin line", '<line x1="100" y1="300" x2="200" y2="300" stroke="#000" stroke-width="2"/>',
         "line line 2.0 wide"),
        ("thin frame", '<rect x="100" y="300" width="50" height="50" fill="none" stroke="#000" stroke-width="1.5"/>',
         "rect line 1.5 wide"),
        ("scaled down text", f'<g transform="scale(0.6)"><text x="300" y="600" font-family="{MAIN_FONT}" '
         f'font-size="30">こたえ</text></g>', "set at 18"),
        ("another face", '<text x="300" y="300" font-family="VL Gothic" font-size="30">こたえ</text>',
         "not the sheet font"),
        ("text in the margin", f'<text x="10" y="300" font-family="{MAIN_FONT}" font-size="30" '
         f'text-anchor="start">こたえ</text>', "reaches into the margin"),
        ("a box in the margin", '<rect x="280" y="561" width="26" height="26" fill="#fff" stroke="#000" '
         'stroke-width="3"/>', "rect (278..308, 560..588) reaches into the margin"),
        ("a stroke's width reaching the margin", '<line x1="100" y1="573" x2="200" y2="573" stroke="#000" '
         'stroke-width="6"/>', "line (97..203, 570..576) reaches into the margin"),
        ("under the badge", '<rect x="30" y="30" width="40" height="40" fill="#fff" stroke="#000" stroke-width="3"/>',
         "under the badge"),
    ]

    def test_each_broken_rule_is_reported(self):
        for name, body, expected in self.CASES:
            with self.subTest(name):
                problems = measure.measure(doc(body))
                self.assertTrue(any(expected in p for p in problems), (expected, problems))

    def test_a_body_in_the_heading_band_is_reported(self):
        problems = measure.measure(doc(GOOD_TEXT.replace('y="300"', 'y="100"')), heading_lines=2)
        self.assertTrue(any("into the heading" in p for p in problems), problems)

    def test_an_arch_reaching_into_the_heading_is_reported(self):
        # the arch's ends are below the heading band; its top (y 90) is not
        arch = '<path d="M100,150 A60,60 0 0 1 220,150 Z" fill="#fff" stroke="#000" stroke-width="3"/>'
        problems = measure.measure(doc(arch), heading_lines=2)
        self.assertTrue(any("path" in p and "into the heading" in p for p in problems), problems)
        low = arch.replace("150", "200")
        self.assertEqual(measure.measure(doc(low), heading_lines=2), [])

    def test_the_template_and_the_whole_page_backdrop_may_reach_the_edge(self):
        body = ('<rect x="0" y="0" width="600" height="600" fill="#123"/>'
                '<g class="template"><rect x="12" y="12" width="576" height="576" fill="none" stroke="#000" '
                'stroke-width="4"/></g>'
                '<rect x="500" y="300" width="90" height="40" fill="none" stroke="none"/>')
        self.assertEqual(measure.measure(doc(body + GOOD_TEXT)), [])

    def test_what_a_clip_path_cuts_away_is_not_counted(self):
        clipped = ('<clipPath id="c"><rect x="100" y="100" width="400" height="400"/></clipPath>'
                   '<g clip-path="url(#c)"><rect x="0" y="200" width="600" height="50" fill="#000"/></g>')
        self.assertEqual(measure.measure(doc(clipped)), [])
        self.assertTrue(measure.measure(doc(clipped.replace('width="400"', 'width="490"'))))

    def test_an_arc_is_measured_on_the_side_it_bulges(self):
        # a half disc standing on the left margin, bulging right: inside the safe area
        half = '<path d="M30,100 A58,58 0 0 1 30,240 Z" fill="#fc3" stroke="#000" stroke-width="3"/>'
        self.assertEqual(measure.measure(doc(half)), [])
        self.assertTrue(measure.measure(doc(half.replace("0 0 1", "0 0 0"))))

    def test_the_faint_texture_is_left_out(self):
        body = '<g class="texture"><line x1="100" y1="300" x2="200" y2="300" stroke="#000" stroke-width="1"/></g>'
        self.assertEqual(measure.measure(doc(body + GOOD_TEXT)), [])

    def test_a_sheet_that_keeps_every_size_passes(self):
        body = GOOD_TEXT + '<rect x="100" y="350" width="100" height="100" fill="none" stroke="#000" stroke-width="3"/>'
        self.assertEqual(measure.measure(doc(body), heading_lines=2), [])

    def test_heading_lines_wider_than_the_template_allows(self):
        wide = "あ" * 14   # 14 x 32 = 448 > 416
        self.assertTrue(measure.heading_problems([wide]))
        self.assertEqual(measure.heading_problems(["あ" * 13, "い" * 20]), [])
        self.assertTrue(measure.heading_problems(["あ", "い", "う"]))


class Template(unittest.TestCase):
    def setUp(self):
        sheet.begin(100)

    def test_headings_are_set_at_the_fixed_sizes_and_places(self):
        d = Draw()
        svg = page([d.text(300, 50, "大きな題", 44), d.text(300, 96, "小さな問い", 20),
                    d.text(300, 400, "本文", 30)])
        self.assertEqual(sheet.heading_lines(), ["大きな題", "小さな問い"])
        self.assertIn(f'y="{sheet.TITLE_Y:.1f}" font-family="{MAIN_FONT}" font-size="{sheet.TITLE_SIZE}"', svg)
        self.assertIn(f'y="{sheet.PROMPT_Y:.1f}" font-family="{MAIN_FONT}" font-size="{sheet.PROMPT_SIZE}"', svg)
        self.assertNotIn('font-size="44"', svg)
        self.assertEqual(measure.measure(svg, 2), [])

    def test_a_wide_single_heading_becomes_title_and_prompt(self):
        d = Draw()
        page([d.text(300, 60, "星の間のこよみ。この月の13日は金曜日", 30)])
        self.assertEqual(sheet.heading_lines(), ["星の間のこよみ。", "この月の13日は金曜日"])

    def test_a_body_under_the_heading_is_moved_below_it(self):
        d = Draw()
        svg = page([d.text(300, 60, "題名", 30), d.rect(100, 70, 400, 300)])
        self.assertRegex(svg, r'<g transform="translate\(0 [0-9.]+\)">\s*<rect')
        self.assertEqual(measure.measure(svg, 1), [])

    def test_the_badge_carries_the_riddle_number(self):
        svg = page([Draw().text(300, 300, "本文", 30)])
        self.assertRegex(svg, r'<g class="template"><circle[^>]*/><text[^>]*>100</text>')

    def test_signs_the_font_lacks_are_drawn_in_line_with_its_letters(self):
        d = Draw()
        out = d.text(300, 300, "あ→い", 40)
        self.assertNotIn("VL Gothic", out)
        self.assertIn("<polyline", out)              # the arrow's head
        starts = [float(x) for x in re.findall(r'<text x="([0-9.]+)"', out)]
        # あ starts where the line of three 40-unit characters starts; い after it and the arrow
        self.assertAlmostEqual(starts[0], 300 - (METRICS.width("あい", 40) + 40) / 2, places=0)
        self.assertAlmostEqual(starts[1], starts[0] + METRICS.width("あ", 40) + 40, places=0)

    def test_a_sign_with_no_drawing_stops_the_tool(self):
        with self.assertRaises(ValueError):
            Draw().text(300, 300, "♪", 30)


if __name__ == "__main__":
    unittest.main()
