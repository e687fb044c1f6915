"""The one template every riddle sheet is drawn in.

Every sheet has the same parts in the same places:
  - the paper (or, on the deepest floors, a stone tablet) with a faint texture,
  - one frame: 4 units wide, inset 12 from the edge, corners rounded,
  - the riddle number badge in the top left corner, the floor's motif in the
    top right, both in the floor's accent colour,
  - the heading: a title line (32, bold) and an optional prompt line (26),
    centred, always at the same height,
  - the body, the riddle's own drawing, inside the safe margin (SAFE from the
    edge, for its shapes as for its letters).
Each floor has its own paper tone, accent colour and motif (FLOORS).
"""
import math
import random
import re

from pictures.draw import MAIN_FONT, METRICS, esc

SIDE = 600
FRAME_INSET = 12
FRAME_WIDTH = 4
SAFE = 26                 # text keeps this far from the page's edge (10 inside the frame)
TITLE_SIZE = 32
PROMPT_SIZE = 26
TITLE_Y = 70              # baselines of the heading's lines
PROMPT_Y = 108
SINGLE_Y = 74             # a heading of one line
HEADING_WIDTH = 416       # widest title, set bold (clear of the badge and the motif)
PROMPT_WIDTH = 530        # widest prompt (below them)
BADGE = (44, 44, 26)      # centre and radius of the riddle number badge
MOTIF = (556, 44)         # centre of the floor's motif

INK = "#2b2118"
FRAME_INK = "#6f5438"


class Floor:
    def __init__(self, name, paper, accent, motif, stone=False):
        self.name, self.paper, self.accent, self.motif, self.stone = name, paper, accent, motif, stone


# area number -> look (area 12 is B12階, the first floor a player enters)
FLOORS = {
    12: Floor("B12階", "#f6efdf", "#8a7a5c", "stones"),
    11: Floor("B11階", "#f7eedb", "#c0702a", "lantern"),
    10: Floor("B10階", "#f4eddf", "#7a4f2f", "door"),
    9: Floor("B9階", "#eef3f1", "#3f7c8c", "wave"),
    8: Floor("B8階", "#f6efe2", "#7d3b46", "book"),
    7: Floor("B7階", "#f2ede4", "#6b6f3a", "gear"),
    6: Floor("B6階", "#f5efe4", "#9a6a1e", "clock"),
    5: Floor("B5階", "#eef0f5", "#33457a", "star"),
    4: Floor("B4階", "#eef2f4", "#4f7690", "mirror"),
    3: Floor("B3階", "#e9e4d8", "#8a6a1c", "key", stone=True),
    2: Floor("B2階", "#e6e3dc", "#6a5a4a", "gate", stone=True),
    1: Floor("B1階", "#e8e4da", "#a0522d", "sun", stone=True),
}

_current = {"riddle": None, "heading": []}


def begin(riddle):
    """The sheet about to be drawn: its number picks the badge and the floor's look."""
    _current["riddle"] = riddle
    _current["heading"] = []


def heading_lines():
    """The heading lines of the sheet drawn last."""
    return list(_current["heading"])


def area_of(riddle):
    return 12 - (riddle - 1) // 9


def f(v):
    return f"{v:.1f}"


def texture(floor, riddle):
    """Faint fibres on paper, faint grain and a crack or two on stone: the same on every
    sheet of a floor, so the floors read apart and the sheets alike."""
    rng = random.Random(floor.name)
    out = ['<g class="texture" opacity="0.10">']
    tone = "#5a4630" if not floor.stone else "#3d3a36"
    if floor.stone:
        for _ in range(220):
            x, y = rng.uniform(20, 580), rng.uniform(20, 580)
            out.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(rng.uniform(0.8, 2.2))}" fill="{tone}"/>')
        for _ in range(3):
            x, y = rng.uniform(60, 540), rng.uniform(60, 540)
            d = f"M{f(x)},{f(y)}"
            for _ in range(5):
                x += rng.uniform(-30, 30)
                y += rng.uniform(8, 26)
                d += f" L{f(x)},{f(y)}"
            out.append(f'<path d="{d}" fill="none" stroke="{tone}" stroke-width="1.4"/>')
    else:
        for _ in range(70):
            x, y = rng.uniform(20, 560), rng.uniform(20, 580)
            a = rng.uniform(-0.5, 0.5)
            n = rng.uniform(18, 60)
            x2, y2 = x + n * math.cos(a), y + n * math.sin(a)
            bend = rng.uniform(-6, 6)
            out.append(f'<path d="M{f(x)},{f(y)} Q{f((x + x2) / 2)},{f((y + y2) / 2 + bend)} {f(x2)},{f(y2)}" '
                       f'fill="none" stroke="{tone}" stroke-width="1.2"/>')
    out.append("</g>")
    return "".join(out)


def frame(floor):
    inset, side = FRAME_INSET, SIDE - 2 * FRAME_INSET
    out = []
    if floor.stone:
        # an engraved tablet: a raised bevel along the edge and a groove cut round the face
        # (a dark line with a light one just below and right of it, as a chisel leaves it)
        out.append(f'<rect x="{inset}" y="{inset}" width="{side}" height="{side}" rx="10" '
                   f'fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="10"/>')
        g = inset + 7
        out.append(f'<rect x="{g + 1.5}" y="{g + 1.5}" width="{side - 14}" height="{side - 14}" rx="6" '
                   f'fill="none" stroke="#ffffff" stroke-opacity="0.8" stroke-width="3"/>')
        out.append(f'<rect x="{g}" y="{g}" width="{side - 14}" height="{side - 14}" rx="6" '
                   f'fill="none" stroke="#8c8374" stroke-width="3"/>')
    out.append(f'<rect x="{inset}" y="{inset}" width="{side}" height="{side}" rx="{10 if floor.stone else 16}" '
               f'fill="none" stroke="{FRAME_INK}" stroke-width="{FRAME_WIDTH}"/>')
    return f'<g class="template">{"".join(out)}</g>'


def badge(floor, riddle):
    cx, cy, r = BADGE
    return (f'<g class="template"><circle cx="{cx}" cy="{cy}" r="{r}" fill="{floor.accent}" '
            f'stroke="{FRAME_INK}" stroke-width="3"/>'
            f'<text x="{cx}" y="{cy + 8}" font-family="{MAIN_FONT}" font-size="{26 if riddle < 100 else 22}" '
            f'font-weight="bold" fill="#ffffff" text-anchor="middle">{riddle}</text></g>')


def motif(floor):
    """The floor's small emblem (about 44 units), drawn in its accent colour."""
    cx, cy = MOTIF
    c = floor.accent
    line = f'fill="none" stroke="{c}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"'
    solid = f'fill="{c}" stroke="none"'
    kind = floor.motif
    if kind == "stones":
        body = "".join(f'<rect x="{f(cx + dx - 10)}" y="{f(cy + dy - 8)}" width="20" height="16" rx="4" {line}/>'
                       for dx, dy in ((-11, -10), (11, -10), (0, 9), (-22, 9), (22, 9)))
    elif kind == "lantern":
        body = (f'<path d="M{cx - 8},{cy - 20} L{cx + 8},{cy - 20} M{cx},{cy - 24} L{cx},{cy - 20}" {line}/>'
                f'<path d="M{cx - 10},{cy - 16} Q{cx - 18},{cy} {cx - 10},{cy + 16} L{cx + 10},{cy + 16} '
                f'Q{cx + 18},{cy} {cx + 10},{cy - 16} Z" {line}/>'
                f'<ellipse cx="{cx}" cy="{cy + 1}" rx="4" ry="7" {solid}/>'
                f'<path d="M{cx - 8},{cy + 21} L{cx + 8},{cy + 21}" {line}/>')
    elif kind == "door":
        body = (f'<path d="M{cx - 14},{cy + 22} L{cx - 14},{cy - 8} A14,14 0 0 1 {cx + 14},{cy - 8} '
                f'L{cx + 14},{cy + 22} Z" {line}/><circle cx="{cx + 7}" cy="{cy + 6}" r="3" {solid}/>')
    elif kind == "wave":
        body = "".join(f'<path d="M{cx - 22},{cy + dy} q5.5,-8 11,0 t11,0 t11,0 t11,0" {line}/>'
                       for dy in (-10, 2, 14))
    elif kind == "book":
        body = (f'<path d="M{cx},{cy - 12} Q{cx - 10},{cy - 18} {cx - 22},{cy - 14} L{cx - 22},{cy + 14} '
                f'Q{cx - 10},{cy + 10} {cx},{cy + 16} Q{cx + 10},{cy + 10} {cx + 22},{cy + 14} '
                f'L{cx + 22},{cy - 14} Q{cx + 10},{cy - 18} {cx},{cy - 12} Z M{cx},{cy - 12} L{cx},{cy + 16}" {line}/>')
    elif kind == "gear":
        teeth = []
        for i in range(16):
            a = i * math.pi / 8
            rr = 21 if i % 2 == 0 else 15
            teeth.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
        body = f'<polygon points="{" ".join(teeth)}" {line}/><circle cx="{cx}" cy="{cy}" r="6" {line}/>'
    elif kind == "clock":
        body = (f'<circle cx="{cx}" cy="{cy}" r="19" {line}/>'
                f'<path d="M{cx},{cy - 12} L{cx},{cy} L{cx + 9},{cy + 5}" {line}/>')
    elif kind == "star":
        pts = " ".join(f"{f(cx + (21 if i % 2 == 0 else 9) * math.cos(-math.pi / 2 + i * math.pi / 5))},"
                       f"{f(cy + 2 + (21 if i % 2 == 0 else 9) * math.sin(-math.pi / 2 + i * math.pi / 5))}"
                       for i in range(10))
        body = f'<polygon points="{pts}" {solid}/>'
    elif kind == "mirror":
        body = (f'<ellipse cx="{cx}" cy="{cy - 4}" rx="14" ry="17" {line}/>'
                f'<path d="M{cx},{cy + 13} L{cx},{cy + 22} M{cx - 8},{cy + 22} L{cx + 8},{cy + 22} '
                f'M{cx - 6},{cy - 10} L{cx + 2},{cy - 16}" {line}/>')
    elif kind == "key":
        body = (f'<circle cx="{cx - 10}" cy="{cy}" r="9" {line}/>'
                f'<path d="M{cx - 1},{cy} L{cx + 22},{cy} M{cx + 14},{cy} L{cx + 14},{cy + 8} '
                f'M{cx + 20},{cy} L{cx + 20},{cy + 7}" {line}/>')
    elif kind == "gate":
        body = (f'<path d="M{cx - 22},{cy - 14} L{cx + 22},{cy - 14} M{cx - 18},{cy - 6} L{cx + 18},{cy - 6} '
                f'M{cx - 12},{cy - 14} L{cx - 12},{cy + 20} M{cx + 12},{cy - 14} L{cx + 12},{cy + 20}" {line}/>')
    elif kind == "sun":
        rays = "".join(f'M{f(cx + 14 * math.cos(a))},{f(cy + 4 + 14 * math.sin(a))} '
                       f'L{f(cx + 21 * math.cos(a))},{f(cy + 4 + 21 * math.sin(a))} '
                       for a in (math.pi * (1 + k / 4) for k in range(5)))
        body = (f'<path d="M{cx - 10},{cy + 4} A10,10 0 0 1 {cx + 10},{cy + 4} M{cx - 22},{cy + 10} '
                f'L{cx + 22},{cy + 10} {rays}" {line}/>')
    else:
        raise ValueError(kind)
    return f'<g class="template">{body}</g>'


HEADING = re.compile(r"<!--heading (.*?)-->")


def heading(lines):
    """The heading's lines set at the template's places and sizes."""
    out = []
    if len(lines) == 1:
        out.append(_line(lines[0], SINGLE_Y, TITLE_SIZE, bold=True))
    elif lines:
        out.append(_line(lines[0], TITLE_Y, TITLE_SIZE, bold=True))
        out.append(_line(" ".join(lines[1:]), PROMPT_Y, PROMPT_SIZE))
    return "".join(out)


def split_heading(lines):
    """A single heading line too wide for the title becomes a title and a prompt, cut
    after its first 。 or 、 or at its first wide space."""
    if len(lines) != 1 or METRICS.width(lines[0], TITLE_SIZE) <= HEADING_WIDTH:
        return lines
    s = lines[0]
    for mark in ("。", "、", "\u3000", " "):
        at = s.find(mark)
        if 0 < at < len(s) - 1:
            cut = at + 1 if mark in "。、" else at
            return [s[:cut].strip(), s[cut:].strip()]
    return lines


def _line(s, y, size, bold=False):
    from pictures.draw import Draw
    d = Draw()
    return d.text(300, y, s, size, weight="bold" if bold else None, heading=False)


def document(body, defs=""):
    riddle = _current["riddle"]
    if riddle is None:
        raise SystemExit("no sheet begun: draw sheets through tools/make_pictures.py")
    floor = FLOORS[area_of(riddle)]
    lines = [m.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")
             for m in HEADING.findall(body)]
    body = HEADING.sub("", body)
    lines = split_heading(lines)
    _current["heading"] = lines
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">']
    if defs:
        out.append(f"<defs>{defs}</defs>")
    out.append(f'<rect x="0" y="0" width="600" height="600" fill="{floor.paper}"/>')
    out.append(texture(floor, riddle))
    out.append(frame(floor))
    out.append(badge(floor, riddle))
    out.append(motif(floor))
    out.append(f'<g class="template">{heading(lines)}</g>')
    out.append(_below_heading(body, defs, len(lines)))
    return "\n".join(out) + "\n</svg>\n"


def heading_bottom(count):
    """Where the heading of this many lines ends: the body keeps below it."""
    return 0 if not count else SINGLE_Y + 8 if count == 1 else PROMPT_Y + 6


BODY_BOTTOM = SIDE - FRAME_INSET - 8   # the lowest a body may reach
CORNER = 74                            # a body that reaches the top corners starts below this


def _below_heading(body, defs, count):
    """The body, clear of the heading and of the badge and motif in the top corners: moved
    down as far as it must, and scaled down about the page's centre line when the page has
    no room to move it (the measure then checks that its sizes still keep the minimum)."""
    from pictures import measure
    box = measure.extent(body, defs)
    if not box:
        return body
    top = heading_bottom(count)
    if measure.reaches_corners(body, defs):
        top = max(top, CORNER)
    if box[0] >= top:
        return body
    shift = top - box[0] + 2
    if box[1] + shift <= BODY_BOTTOM:
        return f'<g transform="translate(0 {shift:.1f})">{body}</g>'
    k = (BODY_BOTTOM - top - 2) / (box[1] - box[0])
    return (f'<g transform="translate(300 {top + 2:.1f}) scale({k:.4f}) translate(-300 {-box[0]:.1f})">'
            f'{body}</g>')


__all__ = ["begin", "document", "FLOORS", "esc"]
