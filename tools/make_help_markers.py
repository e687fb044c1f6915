#!/usr/bin/env python3
"""Writes the help overlays' blinking markers as SVG pictures at the size each
one is shown (assets/ui/MainScene/help_marker_<W>x<H>.svg), so a marker is
never a small picture scaled up, and points the overlays' layouts at them.
A layout's marker names its picture and may carry "scale" / "scaleX" /
"scaleY"; those become the picture's size and the scale goes back to 1.
Build the PNGs afterwards: bash tools/build_pictures.sh help_marker_
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYOUTS = sorted((ROOT / "res" / "MainScene" / "HelpLayer").glob("*.csb"))
ART = ROOT / "assets" / "ui" / "MainScene"
# The two drawn shapes at scale 1: a ring and a rounded bar.
BASE = {"help_marker.png": (160, 160), "help_marker_wide.png": (280, 96)}
AMBER, TEAL = "#f2b544", "#3fb8a8"


def svg(kind, w, h):
    k = min(w / BASE[kind][0], h / BASE[kind][1])
    halo, line = 14 * k, 6 * k
    if kind == "help_marker.png":
        c, r = w / 2, 70 * k
        shape = f'<circle cx="{c:g}" cy="{h / 2:g}" r="{r:.2f}" fill="none" stroke="{{s}}"{{o}} stroke-width="{{w}}"/>'
        what = "a teal ring with an amber halo around the part explained"
    else:
        m = 8 * k
        rw, rh = w - 2 * m, h - 2 * m
        rx = min(36 * k, rh / 2)
        shape = (f'<rect x="{m:.2f}" y="{m:.2f}" width="{rw:.2f}" height="{rh:.2f}" rx="{rx:.2f}" fill="none" '
                 'stroke="{s}"{o} stroke-width="{w}"/>')
        what = "a wide rounded bar around a line of text or a row of buttons"
    body = [shape.format(s=AMBER, o=' stroke-opacity="0.45"', w=f"{halo:.2f}"),
            shape.format(s=TEAL, o="", w=f"{line:.2f}")]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- The help's blinking marker at the size it is shown: {what}. -->\n"
            + "".join(f"  {b}\n" for b in body) + "</svg>\n")


def main():
    entry = re.compile(r'"normal": "(help_marker(?:_wide)?\.png)"((?:,\s*"scale[XY]?": [0-9.]+)*)')
    made = set()
    for layout in LAYOUTS:
        text = layout.read_text(encoding="utf-8")

        def sized(m):
            kind, scales = m.group(1), dict(re.findall(r'"(scale[XY]?)": ([0-9.]+)', m.group(2)))
            s = float(scales.get("scale", 1))
            sx, sy = float(scales.get("scaleX", s)), float(scales.get("scaleY", s))
            w, h = round(BASE[kind][0] * sx), round(BASE[kind][1] * sy)
            name = f"help_marker_{w}x{h}"
            if name not in made:
                (ART / f"{name}.svg").write_text(svg(kind, w, h), encoding="utf-8")
                made.add(name)
            return f'"normal": "{name}.png"'

        layout.write_text(entry.sub(sized, text), encoding="utf-8")
    print("markers:", ", ".join(sorted(made)))


if __name__ == "__main__":
    main()
