#!/usr/bin/env python3
"""Draws the riddle pictures and builds the PNGs the game loads.

Each floor's pictures are drawn by its module tools/pictures/areaNN.py, numbered
as the game numbers areas (area 12 = B12階 = riddles 1 to 9, area 1 = B1階 =
riddles 100 to 108), with the drawing library tools/pictures/draw.py.

    python3 tools/make_pictures.py           # every riddle: SVG source and PNG
    python3 tools/make_pictures.py 85 91     # only these riddles
    python3 tools/make_pictures.py --check   # draw and build into a scratch folder and
                                             # compare with the committed files

It writes assets/riddles/svg/issueNNN.svg and res/Images/Issues/issueNNN.png
(600 x 600). Needs rsvg-convert (librsvg2-bin) and the game's fonts in res/Font
(configure the build once); text uses only those fonts (assets/fontconfig).
"""
import argparse
import importlib
import os
import pathlib
import subprocess
import sys
import tempfile

TOOLS = pathlib.Path(__file__).resolve().parent
ROOT = TOOLS.parent
SVG_DIR = ROOT / "assets" / "riddles" / "svg"
PNG_DIR = ROOT / "res" / "Images" / "Issues"
AREAS = 12
PER_AREA = 9

sys.path.insert(0, str(TOOLS))

from pictures import measure, sheet  # noqa: E402


def area_of(riddle):
    """The area (floor number) that holds a riddle: 1..9 -> 12, 100..108 -> 1."""
    return AREAS - (riddle - 1) // PER_AREA


def draw(riddle):
    """The SVG text of one riddle's picture (its sizes measured: see problems)."""
    module = importlib.import_module(f"pictures.area{area_of(riddle):02d}")
    sheet.begin(riddle)
    svg = module.document(module.RIDDLES[riddle]())
    PROBLEMS[riddle] = measure.heading_problems(sheet.heading_lines()) + measure.measure(svg, len(sheet.heading_lines()))
    return svg


# riddle -> what its sheet does not keep of the minimum sizes and the template
PROBLEMS = {}


def report_problems(riddles):
    bad = [r for r in riddles if PROBLEMS.get(r)]
    for r in bad:
        for p in PROBLEMS[r]:
            print(f"issue{r:03d}: {p}")
    return bad


def build(riddles, svg_dir, png_dir):
    svg_dir.mkdir(parents=True, exist_ok=True)
    png_dir.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, FONTCONFIG_FILE=str(ROOT / "assets" / "fontconfig" / "fonts.conf"))
    for riddle in riddles:
        name = f"issue{riddle:03d}"
        svg = svg_dir / f"{name}.svg"
        svg.write_text(draw(riddle), encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", "600", "-h", "600", "-o", str(png_dir / f"{name}.png"),
                        str(svg)], check=True, env=env)


def check(riddles):
    """Builds into a scratch folder; lists every picture that differs from the committed one."""
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        build(riddles, tmp / "svg", tmp / "png")
        differ = [r for r in riddles
                  if (tmp / "png" / f"issue{r:03d}.png").read_bytes()
                  != (PNG_DIR / f"issue{r:03d}.png").read_bytes()]
        svg_differ = [r for r in riddles
                      if (tmp / "svg" / f"issue{r:03d}.svg").read_bytes()
                      != (SVG_DIR / f"issue{r:03d}.svg").read_bytes()]
    for r in svg_differ:
        print(f"issue{r:03d}.svg differs from the committed source")
    for r in differ:
        print(f"issue{r:03d}.png differs from the committed picture")
    print(f"{len(riddles) - len(differ)} of {len(riddles)} pictures built byte for byte as committed")
    small = report_problems(riddles)
    print(f"{len(riddles) - len(small)} of {len(riddles)} sheets keep the template and the minimum sizes")
    return 1 if differ or svg_differ or small else 0


def main(argv):
    parser = argparse.ArgumentParser(description="Draws the riddle pictures and builds the PNGs the game loads.")
    parser.add_argument("riddles", nargs="*", type=int, metavar="N",
                        help=f"riddle numbers, 1 to {AREAS * PER_AREA} (default: every riddle)")
    parser.add_argument("--check", action="store_true",
                        help="build into a scratch folder and compare with the committed files")
    options = parser.parse_args(argv)
    riddles = options.riddles or list(range(1, AREAS * PER_AREA + 1))
    bad = [r for r in riddles if not 1 <= r <= AREAS * PER_AREA]
    if bad:
        parser.error(f"no riddle {bad[0]}: riddles are 1 to {AREAS * PER_AREA}")
    if options.check:
        return check(riddles)
    build(riddles, SVG_DIR, PNG_DIR)
    print(f"built {len(riddles)} pictures")
    small = report_problems(riddles)
    if small:
        print(f"{len(small)} sheets break the template or the minimum sizes (listed above)")
    return 1 if small else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
