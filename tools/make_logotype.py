#!/usr/bin/env python3
"""Draws the game's name as its logotype from the letter skeletons in
assets/logotype/cobblewick.json and sets it into the title artworks
(assets/ui/TitleScene/title.svg and its Android twin), between the
"logotype" marker comments. The same source always gives the same picture.
Build the PNG/JPEG afterwards: bash tools/build_pictures.sh title (which runs
this first). --check only tells whether the artworks carry the mark as drawn.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE = ROOT / "assets" / "logotype" / "cobblewick.json"
TITLES = [ROOT / "assets" / "ui" / "TitleScene" / "title.svg",
          ROOT / "assets" / "ui" / "TitleScene" / "jpg" / "AndroidTitle.svg"]
BEGIN, END = "<!-- logotype: begin -->", "<!-- logotype: end -->"
# Where the mark stands in the 600-wide title: centred, its baseline here,
# this wide at most.
CENTRE_X, BASELINE, WIDTH = 300, 132, 500
INK, GOLD_TOP, GOLD_MID, GOLD_LOW = "#2b2118", "#ffe2a0", "#f2b544", "#b97a24"


def layout(design):
    """Each letter's left edge, and the word's width, in grid units."""
    x, lefts = 0.0, []
    for letter in design["letters"]:
        lefts.append(x)
        x += letter["advance"] + design["gap"] + design["stroke"]
    return lefts, x - design["gap"] - design["stroke"]


def flame(cx, cy, k):
    return (f'<path transform="translate({cx:.2f},{cy:.2f}) scale({k:.3f})" '
            'd="M0,-15 C9,-4 8,6 0,9 C-8,6 -9,-4 0,-15 Z" fill="url(#logoFlame)" '
            f'stroke="{INK}" stroke-width="3"/>')


def mark(design):
    lefts, width = layout(design)
    scale = WIDTH / (width + design["stroke"])
    ox = CENTRE_X - width * scale / 2
    w = design["stroke"]
    strokes, wicks = [], []
    for left, letter in zip(lefts, design["letters"]):
        for d in letter["strokes"]:
            strokes.append(f'<path transform="translate({left:g},0)" d="{d}"/>')
        if "wick" in letter:
            wicks.append((left + letter["wick"][0], letter["wick"][1]))
    body = "".join(f"      {s}\n" for s in strokes)
    group = (f'  <g transform="translate({ox:.2f},{BASELINE}) scale({scale:.4f})" fill="none" '
             'stroke-linecap="round" stroke-linejoin="round">\n')
    out = [BEGIN,
           "  <!-- The name as its mark: pen-stroke letters in lantern gold on a dark edge, the i lit as a wick. -->",
           "  <defs>",
           '    <linearGradient id="logoGold" x1="0" y1="-66" x2="0" y2="4" gradientUnits="userSpaceOnUse">',
           f'      <stop offset="0" stop-color="{GOLD_TOP}"/><stop offset="0.5" stop-color="{GOLD_MID}"/>'
           f'<stop offset="1" stop-color="{GOLD_LOW}"/>',
           "    </linearGradient>",
           '    <radialGradient id="logoFlame" cx="0.5" cy="0.65" r="0.6">',
           '      <stop offset="0" stop-color="#fff6d8"/><stop offset="0.5" stop-color="#f2b544"/>'
           '<stop offset="1" stop-color="#c0641c"/>',
           "    </radialGradient>",
           '    <filter id="logoShadow" x="-10%" y="-40%" width="120%" height="180%"><feGaussianBlur stdDeviation="4"/></filter>',
           "  </defs>",
           group.replace("<g ", '<g opacity="0.6" filter="url(#logoShadow)" ').replace(
               f"translate({ox:.2f},{BASELINE})", f"translate({ox + 3:.2f},{BASELINE + 5})")
           + f'    <g stroke="#000" stroke-width="{w + 6}">\n{body}    </g>\n  </g>',
           group + f'    <g stroke="{INK}" stroke-width="{w + 7}">\n{body}    </g>\n'
           f'    <g stroke="url(#logoGold)" stroke-width="{w}">\n{body}    </g>\n'
           f'    <g stroke="#fff4d0" stroke-opacity="0.55" stroke-width="{w * 0.22:.2f}" transform="translate(-1.6,-1.6)">\n'
           f'{body}    </g>\n'
           + "".join(f"    {flame(x, y, 1.15)}\n" for x, y in wicks) + "  </g>",
           "  " + END]
    return "\n".join(out)


def main():
    design = json.loads(SOURCE.read_text(encoding="utf-8"))
    text = mark(design)
    if "--check" in sys.argv[1:]:
        # The title artworks carry the mark exactly as the source draws it.
        stale = [p.name for p in TITLES if ("  " + text.lstrip()) not in p.read_text(encoding="utf-8")]
        if stale:
            sys.exit("logotype not as drawn from its source in: " + ", ".join(stale) +
                     " (run tools/build_pictures.sh title)")
        print("logotype as drawn in", ", ".join(p.name for p in TITLES))
        return
    for path in TITLES:
        svg = path.read_text(encoding="utf-8")
        if BEGIN in svg:
            svg = re.sub(re.escape("  " + BEGIN) + ".*?" + re.escape(END), lambda _: "  " + text.lstrip(), svg,
                         flags=re.S) if ("  " + BEGIN) in svg else svg
        else:
            # The first time: the mark takes the place of the name set in a font.
            name = re.compile(r'  <text[^>]*>Cobblewick</text>\n  <text[^>]*\n[^>]*>Cobblewick</text>\n')
            if not name.search(svg):
                sys.exit(f"{path}: no place for the logotype")
            svg = name.sub(lambda _: "  " + text.lstrip() + "\n", svg, count=1)
        path.write_text(svg, encoding="utf-8")
    print("logotype set into", ", ".join(p.name for p in TITLES))


if __name__ == "__main__":
    main()
