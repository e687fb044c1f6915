#!/usr/bin/env python3
"""Draws the riddle pictures of floors B12, B11 and B10 (riddles 1 to 27).

Writes assets/riddles/svg/issueNNN.svg; the committed SVG files are the
sources that tools/build_pictures.sh turns into PNGs. Standard library only.

    python3 tools/riddle_svg_area10_12.py          # all 27
    python3 tools/riddle_svg_area10_12.py 3 14     # only riddles 3 and 14
"""
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "riddles" / "svg"

PAPER = "#f7f1e3"
INK = "#2b2118"
FRAME = "#b89f74"
SOFT = "#e9dfc8"
RED = "#b3392f"
GOLD = "#d9a526"
STONE = "#cfc6b4"
STONE_EDGE = "#8f8470"

# Characters the main font lacks: texts holding any of them use VL Gothic.
VL_ONLY = set("○●☆★→←↑↓⇔【】～‥▽□＋゛")


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def font_for(s):
    if any(c in VL_ONLY or 0xFF21 <= ord(c) <= 0xFF5A for c in s):
        return "VL Gothic"
    return "M PLUS 1"


class Pic:
    def __init__(self):
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    def text(self, x, y, s, size=40, fill=INK, anchor="middle", font=None):
        font = font or font_for(s)
        self.add(f'<text x="{x:.1f}" y="{y:.1f}" font-family="{font}" font-size="{size}" '
                 f'fill="{fill}" text-anchor="{anchor}">{esc(s)}</text>')

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=3, rx=0):
        self.add(f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
                 f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=3):
        self.add(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{sw}"/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=3, rot=0):
        self.add(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{sw}" transform="rotate({rot} {cx:.1f} {cy:.1f})"/>')

    def line(self, x1, y1, x2, y2, stroke=INK, sw=3):
        self.add(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                 f'stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round"/>')

    def poly(self, pts, fill="none", stroke=INK, sw=3):
        p = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        self.add(f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
                 f'stroke-linejoin="round"/>')

    def path(self, d, fill="none", stroke=INK, sw=3):
        self.add(f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
                 f'stroke-linejoin="round" stroke-linecap="round"/>')

    def svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" '
                'viewBox="0 0 600 600">\n'
                f'<rect x="0" y="0" width="600" height="600" fill="{PAPER}"/>\n'
                f'<rect x="10" y="10" width="580" height="580" rx="18" fill="none" '
                f'stroke="{FRAME}" stroke-width="4"/>\n')
        return head + "\n".join(self.parts) + "\n</svg>\n"


# ---------------------------------------------------------------- drawings

def blank(p, x, y, w=64, h=64, fill="#ffffff", label=None):
    """An empty answer box; optional small number in its corner."""
    p.rect(x, y, w, h, fill=fill, sw=3, rx=6)
    if label:
        p.text(x + 12, y + 22, label, size=20, fill=RED)


def star(p, cx, cy, r, fill=GOLD):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.42
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, fill=fill, sw=3)


def eye(p, cx, cy, s):
    p.path(f"M{cx - s},{cy} Q{cx},{cy - 0.95 * s} {cx + s},{cy} Q{cx},{cy + 0.95 * s} {cx - s},{cy} Z",
           fill="#ffffff", sw=5)
    p.circle(cx, cy, 0.38 * s, fill="#7a5230", sw=3)
    p.circle(cx, cy, 0.18 * s, fill=INK, sw=0)
    p.circle(cx + 0.12 * s, cy - 0.12 * s, 0.07 * s, fill="#ffffff", stroke="#ffffff", sw=0)
    for k in (-0.6, -0.3, 0.0, 0.3, 0.6):
        x0 = cx + k * s
        y0 = cy - (1 - k * k) * 0.47 * s
        p.line(x0, y0, x0 + k * 0.25 * s, y0 - 0.22 * s, sw=4)


def book(p, cx, cy, s):
    """An open book seen from the front."""
    w, h = s, 0.62 * s
    left = f"M{cx},{cy - h / 2 + 8} Q{cx - w / 2},{cy - h / 2 - 10} {cx - w},{cy - h / 2} L{cx - w},{cy + h / 2} Q{cx - w / 2},{cy + h / 2 - 10} {cx},{cy + h / 2 + 8} Z"
    right = f"M{cx},{cy - h / 2 + 8} Q{cx + w / 2},{cy - h / 2 - 10} {cx + w},{cy - h / 2} L{cx + w},{cy + h / 2} Q{cx + w / 2},{cy + h / 2 - 10} {cx},{cy + h / 2 + 8} Z"
    p.rect(cx - w - 8, cy - h / 2 + 6, 2 * w + 16, h + 16, fill="#8c3b2e", stroke=INK, sw=3, rx=6)
    p.path(left, fill="#fffdf6", sw=3)
    p.path(right, fill="#fffdf6", sw=3)
    for i in range(1, 5):
        y = cy - h / 2 + i * h / 5 + 4
        p.line(cx - w + 18, y, cx - 16, y + 4, stroke="#9a8f7a", sw=3)
        p.line(cx + 16, y + 4, cx + w - 18, y, stroke="#9a8f7a", sw=3)


def arrow_ya(p, x1, y1, x2, y2):
    """An archer's arrow (矢) from the tail (x1, y1) to the tip (x2, y2)."""
    ang = math.atan2(y2 - y1, x2 - x1)
    ux, uy = math.cos(ang), math.sin(ang)
    nx, ny = -uy, ux
    p.line(x1, y1, x2 - 24 * ux, y2 - 24 * uy, stroke="#7a5230", sw=8)
    tip = [(x2, y2), (x2 - 40 * ux + 16 * nx, y2 - 40 * uy + 16 * ny),
           (x2 - 30 * ux, y2 - 30 * uy), (x2 - 40 * ux - 16 * nx, y2 - 40 * uy - 16 * ny)]
    p.poly(tip, fill="#6d6d6d", sw=3)
    for k in (0, 22):
        bx, by = x1 + (10 + k) * ux, y1 + (10 + k) * uy
        for sgn in (1, -1):
            p.poly([(bx, by), (bx - 26 * ux + sgn * 22 * nx, by - 26 * uy + sgn * 22 * ny),
                    (bx - 8 * ux + sgn * 22 * nx, by - 8 * uy + sgn * 22 * ny),
                    (bx + 16 * ux, by + 16 * uy)], fill="#c8412f", sw=2)


def chair(p, cx, cy, s):
    """A wooden chair, slightly turned."""
    wood, dark = "#b07a43", "#7a5230"
    # back
    p.rect(cx - 0.55 * s, cy - 1.1 * s, 0.16 * s, 1.15 * s, fill=wood, sw=3, rx=4)
    p.rect(cx + 0.3 * s, cy - 1.1 * s, 0.16 * s, 1.15 * s, fill=wood, sw=3, rx=4)
    p.rect(cx - 0.55 * s, cy - 1.1 * s, 1.01 * s, 0.22 * s, fill=wood, sw=3, rx=4)
    p.rect(cx - 0.55 * s, cy - 0.65 * s, 1.01 * s, 0.14 * s, fill=wood, sw=3, rx=4)
    # seat
    p.poly([(cx - 0.62 * s, cy), (cx + 0.52 * s, cy), (cx + 0.72 * s, cy + 0.22 * s),
            (cx - 0.42 * s, cy + 0.22 * s)], fill=wood, sw=3)
    p.rect(cx - 0.42 * s, cy + 0.22 * s, 1.14 * s, 0.1 * s, fill=dark, sw=3)
    # legs
    for x0 in (cx - 0.38 * s, cx + 0.6 * s):
        p.rect(x0, cy + 0.32 * s, 0.11 * s, 0.75 * s, fill=dark, sw=3)
    for x0 in (cx - 0.58 * s, cx + 0.4 * s):
        p.rect(x0, cy + 0.1 * s, 0.09 * s, 0.75 * s, fill=dark, sw=3)


def tanuki(p, cx, cy, s):
    """A tanuki with a leaf on its head."""
    fur, dark, light = "#a77b52", "#4a3526", "#f3e6cf"
    # body and belly
    p.ellipse(cx, cy + 1.05 * s, 0.85 * s, 0.8 * s, fill=fur, sw=4)
    p.ellipse(cx, cy + 1.15 * s, 0.5 * s, 0.55 * s, fill=light, sw=3)
    # tail
    p.path(f"M{cx + 0.7 * s},{cy + 1.4 * s} Q{cx + 1.5 * s},{cy + 1.5 * s} {cx + 1.3 * s},{cy + 0.7 * s} "
           f"Q{cx + 1.05 * s},{cy + 0.95 * s} {cx + 0.75 * s},{cy + 1.05 * s} Z", fill=fur, sw=4)
    for k in (0.85, 1.05):
        p.line(cx + (k + 0.2) * s, cy + (1.55 - k * 0.6) * s, cx + (k + 0.33) * s, cy + (1.6 - k * 0.6) * s,
               stroke=dark, sw=6)
    # ears
    for sg in (-1, 1):
        p.circle(cx + sg * 0.62 * s, cy - 0.55 * s, 0.26 * s, fill=dark, sw=4)
    # head
    p.ellipse(cx, cy, 0.9 * s, 0.75 * s, fill=fur, sw=4)
    # eye masks
    for sg in (-1, 1):
        p.ellipse(cx + sg * 0.36 * s, cy - 0.02 * s, 0.3 * s, 0.22 * s, fill=dark, sw=0, rot=sg * 25)
        p.circle(cx + sg * 0.34 * s, cy - 0.05 * s, 0.09 * s, fill="#ffffff", stroke="#ffffff", sw=0)
        p.circle(cx + sg * 0.34 * s, cy - 0.05 * s, 0.05 * s, fill=INK, sw=0)
    # muzzle and nose
    p.ellipse(cx, cy + 0.35 * s, 0.32 * s, 0.24 * s, fill=light, sw=3)
    p.ellipse(cx, cy + 0.26 * s, 0.1 * s, 0.07 * s, fill=INK, sw=0)
    p.path(f"M{cx - 0.1 * s},{cy + 0.44 * s} Q{cx},{cy + 0.52 * s} {cx + 0.1 * s},{cy + 0.44 * s}", sw=3)
    # leaf
    lx, ly = cx + 0.05 * s, cy - 0.78 * s
    p.path(f"M{lx - 0.45 * s},{ly + 0.05 * s} Q{lx - 0.1 * s},{ly - 0.45 * s} {lx + 0.45 * s},{ly - 0.2 * s} "
           f"Q{lx + 0.1 * s},{ly + 0.25 * s} {lx - 0.45 * s},{ly + 0.05 * s} Z", fill="#5e9a3a", sw=3)
    p.line(lx - 0.45 * s, ly + 0.05 * s, lx + 0.3 * s, ly - 0.15 * s, stroke="#2f5a1c", sw=3)
    # feet
    for sg in (-1, 1):
        p.ellipse(cx + sg * 0.45 * s, cy + 1.8 * s, 0.25 * s, 0.12 * s, fill=dark, sw=3)


def key(p, cx, cy, s):
    """An old key lying horizontally, ring on the left."""
    gold, dark = GOLD, "#8a6414"
    p.circle(cx - 0.7 * s, cy, 0.32 * s, fill=gold, stroke=dark, sw=5)
    p.circle(cx - 0.7 * s, cy, 0.14 * s, fill=PAPER, stroke=dark, sw=4)
    p.rect(cx - 0.4 * s, cy - 0.07 * s, 1.3 * s, 0.14 * s, fill=gold, stroke=dark, sw=4, rx=3)
    p.rect(cx + 0.55 * s, cy + 0.05 * s, 0.12 * s, 0.3 * s, fill=gold, stroke=dark, sw=4)
    p.rect(cx + 0.75 * s, cy + 0.05 * s, 0.12 * s, 0.22 * s, fill=gold, stroke=dark, sw=4)


def squid(p, cx, cy, s):
    """A squid, head up."""
    body, dark = "#f0c9b4", "#9c5a48"
    for i in range(8):
        x0 = cx - 0.42 * s + i * 0.12 * s
        d = (i - 3.5) * 0.07 * s
        p.path(f"M{x0},{cy + 0.55 * s} Q{x0 + d - 0.12 * s},{cy + 0.95 * s} {x0 + d * 2},{cy + 1.3 * s}",
               stroke=dark, sw=9)
        p.path(f"M{x0},{cy + 0.55 * s} Q{x0 + d - 0.12 * s},{cy + 0.95 * s} {x0 + d * 2},{cy + 1.3 * s}",
               stroke=body, sw=5)
    for sg in (-1, 1):
        p.path(f"M{cx + sg * 0.55 * s},{cy + 0.5 * s} Q{cx + sg * 0.8 * s},{cy + 1.3 * s} {cx + sg * 1.0 * s},{cy + 1.6 * s}",
               stroke=dark, sw=9)
        p.path(f"M{cx + sg * 0.55 * s},{cy + 0.5 * s} Q{cx + sg * 0.8 * s},{cy + 1.3 * s} {cx + sg * 1.0 * s},{cy + 1.6 * s}",
               stroke=body, sw=5)
    p.path(f"M{cx},{cy - 1.25 * s} L{cx + 0.75 * s},{cy - 0.55 * s} L{cx + 0.45 * s},{cy - 0.45 * s} "
           f"L{cx + 0.5 * s},{cy + 0.6 * s} L{cx - 0.5 * s},{cy + 0.6 * s} L{cx - 0.45 * s},{cy - 0.45 * s} "
           f"L{cx - 0.75 * s},{cy - 0.55 * s} Z", fill=body, stroke=dark, sw=5)
    for sg in (-1, 1):
        p.ellipse(cx + sg * 0.22 * s, cy + 0.25 * s, 0.12 * s, 0.16 * s, fill="#ffffff", stroke=dark, sw=3)
        p.circle(cx + sg * 0.22 * s, cy + 0.28 * s, 0.06 * s, fill=INK, sw=0)


def umbrella(p, cx, cy, s):
    col, dark = "#4f7fb8", "#24466e"
    d = f"M{cx - s},{cy} Q{cx - s},{cy - 0.95 * s} {cx},{cy - 0.95 * s} Q{cx + s},{cy - 0.95 * s} {cx + s},{cy} "
    for i in range(4):
        x0 = cx + s - i * 0.5 * s
        d += f"Q{x0 - 0.25 * s},{cy - 0.2 * s} {x0 - 0.5 * s},{cy} "
    d += "Z"
    p.path(d, fill=col, stroke=dark, sw=4)
    for x0 in (cx - 0.5 * s, cx, cx + 0.5 * s):
        p.path(f"M{cx},{cy - 0.95 * s} Q{x0},{cy - 0.5 * s} {x0},{cy}", stroke=dark, sw=3)
    p.line(cx, cy, cx, cy + 0.85 * s, stroke="#5a4030", sw=7)
    p.path(f"M{cx},{cy + 0.85 * s} Q{cx},{cy + 1.05 * s} {cx - 0.17 * s},{cy + 1.05 * s} "
           f"Q{cx - 0.32 * s},{cy + 1.05 * s} {cx - 0.32 * s},{cy + 0.88 * s}", stroke="#5a4030", sw=7)
    p.line(cx, cy - 0.95 * s, cx, cy - 1.1 * s, stroke="#5a4030", sw=6)


def mountain(p, cx, cy, s):
    """Two peaks with snow caps; (cx, cy) is the middle of the foot."""
    p.poly([(cx - 1.1 * s, cy), (cx - 0.35 * s, cy - 1.0 * s), (cx + 0.4 * s, cy)], fill="#7d9a62", sw=4)
    p.poly([(cx - 0.3 * s, cy), (cx + 0.45 * s, cy - 1.3 * s), (cx + 1.2 * s, cy)], fill="#6a8752", sw=4)
    p.poly([(cx + 0.45 * s, cy - 1.3 * s), (cx + 0.24 * s, cy - 0.94 * s), (cx + 0.38 * s, cy - 1.0 * s),
            (cx + 0.5 * s, cy - 0.9 * s), (cx + 0.66 * s, cy - 0.94 * s)], fill="#ffffff", sw=3)
    p.line(cx - 1.25 * s, cy, cx + 1.3 * s, cy, sw=4)


def lantern(p, cx, cy, s, lit=True):
    """A small hanging lantern; (cx, cy) is the middle of the glass."""
    glass = "#f6d365" if lit else "#d9d2c2"
    p.line(cx, cy - 0.95 * s, cx, cy - 0.7 * s, sw=max(2, 0.08 * s))
    p.poly([(cx - 0.35 * s, cy - 0.5 * s), (cx, cy - 0.75 * s), (cx + 0.35 * s, cy - 0.5 * s)],
           fill=INK, sw=2)
    p.rect(cx - 0.3 * s, cy - 0.5 * s, 0.6 * s, 0.95 * s, fill=glass, stroke=INK, sw=max(2, 0.07 * s), rx=3)
    if lit:
        p.ellipse(cx, cy, 0.1 * s, 0.2 * s, fill="#e26d2b", sw=0)
    p.rect(cx - 0.38 * s, cy + 0.45 * s, 0.76 * s, 0.15 * s, fill=INK, stroke=INK, sw=1, rx=2)


def balance(p, cx, cy, left, right):
    """A level balance; left and right are lists of shape names drawn on the pans."""
    p.poly([(cx, cy - 70), (cx - 26, cy + 40), (cx + 26, cy + 40)], fill="#9c7a4e", sw=3)
    p.rect(cx - 60, cy + 40, 120, 14, fill="#7a5230", sw=3, rx=4)
    p.rect(cx - 190, cy - 78, 380, 12, fill="#7a5230", sw=3, rx=5)
    p.circle(cx, cy - 72, 9, fill=GOLD, sw=3)
    for side, items in ((-1, left), (1, right)):
        px = cx + side * 170
        p.line(px, cy - 70, px - 50, cy - 8, sw=2)
        p.line(px, cy - 70, px + 50, cy - 8, sw=2)
        p.path(f"M{px - 75},{cy - 8} Q{px},{cy + 22} {px + 75},{cy - 8} Z", fill="#c9b48a", sw=3)
        n = len(items)
        for i, it in enumerate(items):
            x = px + (i - (n - 1) / 2) * 38
            shape(p, it, x, cy - 28, 16)


def shape(p, kind, x, y, r):
    if kind == "circle":
        p.circle(x, y, r, fill="#d9534f", sw=3)
    elif kind == "square":
        p.rect(x - r, y - r, 2 * r, 2 * r, fill="#4f7fb8", sw=3)
    elif kind == "triangle":
        p.poly([(x, y - 1.2 * r), (x - 1.15 * r, y + r), (x + 1.15 * r, y + r)], fill="#5e9a3a", sw=3)


def ngon(p, n, cx, cy, r, fill):
    pts = [(cx + r * math.cos(-math.pi / 2 + 2 * math.pi * i / n),
            cy + r * math.sin(-math.pi / 2 + 2 * math.pi * i / n)) for i in range(n)]
    p.poly(pts, fill=fill, sw=4)


def stone(p, x, y, w, h, fill=STONE):
    p.rect(x, y, w, h, fill=fill, stroke=STONE_EDGE, sw=3, rx=14)


def tile(p, x, y, ch, w=64, size=40, fill="#ffffff"):
    p.rect(x, y, w, w, fill=fill, sw=3, rx=6)
    p.text(x + w / 2, y + w / 2 + size * 0.36, ch, size=size)


# ---------------------------------------------------------------- riddles

def r001():
    p = Pic()
    p.text(300, 90, "絵と文字をつなげて読むと？", 34)
    eye(p, 170, 300, 110)
    p.text(318, 318, "+", 70)
    p.text(455, 330, "がね", 86)
    p.text(300, 520, "＝ ？", 56)
    return p


def r002():
    p = Pic()
    p.text(300, 90, "？は 何曜日？", 38)
    days = "月火水？金土日"
    w = 74
    x0 = 300 - 3.5 * w
    p.rect(x0 - 8, 170, 7 * w + 16, 250, fill="#ffffff", sw=4, rx=10)
    p.rect(x0 - 8, 170, 7 * w + 16, 70, fill="#8c3b2e", sw=4, rx=10)
    p.text(300, 220, "こよみ", 34, fill="#ffffff")
    for i, d in enumerate(days):
        cx = x0 + w * (i + 0.5)
        col = RED if d == "日" else INK
        if d == "？":
            p.rect(cx - 30, 272, 60, 64, fill="#f6d365", sw=3, rx=6)
        p.text(cx, 322, d, 44, fill=col)
        p.text(cx, 392, str(i + 1), 30, fill=col)
    for i in range(1, 7):
        p.line(x0 + w * i, 250, x0 + w * i, 410, stroke="#cfc3a8", sw=2)
    p.text(300, 510, "？に入る 曜日 を答えよう", 32)
    return p


def r003():
    p = Pic()
    p.text(300, 80, "石は ぜんぶで いくつ？", 38)
    cols, rows = 5, 4
    w, h, gx, gy = 76, 76, 10, 10
    x0 = 300 - (cols * w + (cols - 1) * gx) / 2
    y0 = 130
    p.rect(x0 - 14, y0 - 14, cols * (w + gx) - gx + 28, rows * (h + gy) - gy + 28, fill="#a99d86", sw=3, rx=12)
    for r in range(rows):
        for c in range(cols):
            stone(p, x0 + c * (w + gx), y0 + r * (h + gy), w, h)
    # the rug over the middle stones
    rx, ry, rw, rh = x0 + 1 * (w + gx) + 30, y0 + 1 * (h + gy) - 20, 2 * (w + gx) + 30, 2 * (h + gy) + 20
    p.rect(rx, ry, rw, rh, fill="#a8372b", stroke="#5c1c15", sw=4, rx=4)
    p.rect(rx + 14, ry + 14, rw - 28, rh - 28, fill="none", stroke=GOLD, sw=4, rx=2)
    p.poly([(rx + rw / 2, ry + 34), (rx + rw / 2 + 50, ry + rh / 2), (rx + rw / 2, ry + rh - 34),
            (rx + rw / 2 - 50, ry + rh / 2)], fill=GOLD, stroke="#5c1c15", sw=3)
    for i in range(9):
        fx = rx + 8 + i * (rw - 16) / 8
        p.line(fx, ry, fx, ry - 12, stroke="#5c1c15", sw=3)
        p.line(fx, ry + rh, fx, ry + rh + 12, stroke="#5c1c15", sw=3)
    p.text(300, 540, "じゅうたんの下にも 石が ならんでいる", 30)
    return p


def r004():
    p = Pic()
    p.text(300, 90, "この くだものは なに？", 38)
    for i, d in enumerate("15"):
        x = 130 + i * 210
        p.rect(x, 170, 130, 180, fill="#ffffff", sw=5, rx=14)
        p.text(x + 65, 300, d, 130)
    p.text(300, 290, "と", 50)
    p.text(300, 480, "数字を 声に出して 読もう", 34)
    return p


def r005():
    p = Pic()
    p.text(300, 80, "□に入る文字を ならべると？", 34)
    chair(p, 160, 240, 110)
    star(p, 440, 220, 100)
    for x, pre, post, lab in ((160, "", "す", "1"), (440, "ほ", "", "2")):
        bx = x - 70
        if pre:
            p.text(bx + 32, 438, pre, 54)
            blank(p, bx + 74, 386, 66, 66, fill="#f6d365", label=lab)
        else:
            blank(p, bx, 386, 66, 66, fill="#f6d365", label=lab)
            p.text(bx + 108, 438, post, 54)
    blank(p, 180, 490, 66, 66, fill="#f6d365", label="1")
    blank(p, 260, 490, 66, 66, fill="#f6d365", label="2")
    p.text(420, 538, "＝ ？", 44)
    return p


def r006():
    p = Pic()
    p.text(300, 80, "○のついた石を 読むと？", 36)
    grid = ["くねもた",
            "かのすさ",
            "ひえみろ",
            "せにらゆ"]
    marked = {(0, 3), (1, 0), (3, 2)}
    w, g = 86, 12
    x0 = 300 - (4 * w + 3 * g) / 2
    y0 = 122
    p.rect(x0 - 16, y0 - 16, 4 * w + 3 * g + 32, 4 * w + 3 * g + 32, fill="#a99d86", sw=3, rx=14)
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            x, y = x0 + c * (w + g), y0 + r * (w + g)
            jig = ((r * 7 + c * 3) % 5 - 2) * 3
            stone(p, x + jig / 2, y, w - abs(jig), w)
            if (r, c) in marked:
                p.circle(x + w / 2, y + w / 2, 35, fill="#fff6dc", stroke=RED, sw=6)
            p.text(x + w / 2, y + w / 2 + 16, ch, 46)
    p.text(300, 562, "上の段から 左から右へ 読もう", 30)
    return p


def r007():
    p = Pic()
    s = "たいたりたぐちた"
    w = 64
    x0 = 300 - len(s) * w / 2
    for i, ch in enumerate(s):
        tile(p, x0 + i * w + 3, 60, ch, w=w - 6, size=40)
    tanuki(p, 260, 290, 110)
    p.text(470, 470, "→ ？", 56)
    p.text(300, 555, "この どうぶつが 読み方の ヒント", 30)
    return p


def r008():
    p = Pic()
    p.text(300, 80, "しりとりの □□□ は？", 38)
    def word(x, y, s, fill="#ffffff"):
        for i, ch in enumerate(s):
            tile(p, x + i * 70, y, ch, w=64, size=40, fill=fill)
    word(90, 140, "いす")
    p.text(280, 186, "→", 50)
    for i in range(3):
        blank(p, 330 + i * 70, 140, 64, 64, fill="#f6d365")
    p.text(440, 270, "↓", 50)
    word(90, 320, "めだか")
    p.text(330, 366, "←", 50)
    word(380, 320, "かめ")
    p.text(300, 470, "ことばの おわりの字から", 32)
    p.text(300, 520, "つぎの ことばが はじまる", 32)
    return p


def r009():
    p = Pic()
    p.text(300, 80, "2つの絵を あわせると", 36)
    p.text(300, 130, "ある お店 の名前に", 36)
    book(p, 145, 300, 95)
    p.text(305, 322, "+", 70)
    arrow_ya(p, 375, 400, 545, 230)
    p.text(300, 520, "＝ ？", 56)
    return p


# ---- B11

def r010():
    p = Pic()
    p.text(300, 80, "？に入るのは？", 38)
    seq = ["あい", "かき", "さし", "たち", "？"]
    p.line(40, 150, 560, 150, stroke="#7a5230", sw=6)
    for i, s in enumerate(seq):
        x = 76 + i * 112
        p.line(x, 150, x, 200, sw=3)
        lantern(p, x, 260, 90, lit=(s != "？"))
        p.rect(x - 50, 340, 100, 64, fill="#ffffff", sw=3, rx=10)
        p.text(x, 386, s, 40 if len(s) == 1 else 36, fill=RED if s == "？" else INK)
    for i in range(4):
        p.text(132 + i * 112, 460, "→", 36)
    p.text(300, 550, "？には 2文字が 入る", 30)
    return p


def r011():
    p = Pic()
    p.text(300, 80, "絵の名前から", 36)
    p.text(300, 130, "「てんてん」を とると？", 36)
    key(p, 300, 270, 170)
    p.rect(190, 380, 220, 110, fill="#ffffff", sw=3, rx=10)
    p.text(262, 455, "−", 64)
    for dx in (0, 30):
        p.line(318 + dx, 412, 334 + dx, 446, sw=11)
    p.text(300, 565, "＝ ？", 44)
    return p


def r012():
    p = Pic()
    p.text(300, 75, "？に入る数は？", 38)
    rows = [((4, "#4f7fb8"), "+", (3, "#5e9a3a"), "7"),
            ((5, "#d9a526"), "+", (4, "#4f7fb8"), "9"),
            ((6, "#c8412f"), "+", (5, "#d9a526"), "？")]
    for i, (a, op, b, res) in enumerate(rows):
        y = 180 + i * 140
        if a[0] == 4:
            p.rect(95, y - 48, 96, 96, fill=a[1], sw=4)
        else:
            ngon(p, a[0], 143, y, 54, a[1])
        p.text(235, y + 20, op, 60)
        if b[0] == 4:
            p.rect(280, y - 48, 96, 96, fill=b[1], sw=4)
        else:
            ngon(p, b[0], 328, y + 6, 58, b[1])
        p.text(415, y + 20, "=", 60)
        p.text(490, y + 28, res, 72)
    return p


def r013():
    p = Pic()
    p.text(300, 90, "この文に かくれている", 36)
    p.text(300, 140, "どうぶつ は？", 36)
    s = "やっとちかくまできた"
    w = 54
    x0 = 300 - len(s) * w / 2
    for i, ch in enumerate(s):
        tile(p, x0 + i * w + 2, 250, ch, w=w - 4, size=34)
    p.text(300, 400, "（やっと 近くまで 来た）", 30)
    p.text(300, 540, "どうぶつの名前は 2文字", 32)
    return p


def r014():
    p = Pic()
    p.text(300, 70, "★から やじるしの通りに", 34)
    p.text(300, 115, "すすんで 読むと？", 34)
    grid = ["しともあ",
            "かぎしる",
            "ひなびみ",
            "たけらく"]
    w = 82
    x0, y0 = 300 - 2 * w - 90, 150
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            fill = "#f6d365" if (r, c) == (0, 1) else "#ffffff"
            tile(p, x0 + c * w, y0 + r * w, ch, w=w - 6, size=44, fill=fill)
    p.text(x0 + 1 * w + 16, y0 + 24, "★", 22, fill=RED)
    bx = 455
    p.rect(bx - 60, 170, 120, 300, fill="#ffffff", sw=3, rx=10)
    for i, a in enumerate("→↓↓"):
        p.text(bx, 245 + i * 90, a, 64)
    p.text(300, 560, "★の字も 読もう", 30)
    return p


def r015():
    p = Pic()
    p.text(300, 75, "？には ランタンが いくつ？", 34)
    def tri(cx, top, rows, s=30):
        for r in range(rows):
            for k in range(r + 1):
                x = cx + (k - r / 2) * s * 1.05
                y = top + r * s * 1.35
                lantern(p, x, y, s)
    tri(100, 190, 1)
    tri(230, 175, 2)
    tri(420, 160, 3)
    tri(180, 350, 4)
    p.rect(340, 320, 190, 220, fill="#fff6dc", sw=4, rx=12)
    p.text(435, 460, "？", 110)
    for x, y in ((160, 195), (320, 210)):
        p.text(x, y, "→", 36)
    p.text(280, 470, "→", 36)
    return p


def r016():
    p = Pic()
    p.text(300, 70, "はんたいの ことばの", 34)
    p.text(300, 115, "1文字目を ならべると？", 34)
    rows = [("みぎ", 3), ("ながい", 4), ("よわい", 3)]
    for i, (w, n) in enumerate(rows):
        y = 160 + i * 110
        p.rect(40, y, 190, 80, fill="#ffffff", sw=3, rx=10)
        p.text(135, y + 55, w, 44)
        p.text(275, y + 58, "⇔", 48)
        for k in range(n):
            blank(p, 320 + k * 62, y + 10, 58, 58, fill="#f6d365" if k == 0 else "#ffffff")
    for k in range(3):
        blank(p, 150 + k * 72, 500, 64, 64, fill="#f6d365")
    p.text(465, 548, "＝ ？", 44)
    return p


def r017():
    p = Pic()
    p.text(300, 80, "あいうえお順に", 38)
    p.text(300, 130, "ならべかえると？", 38)
    for (x, y, rot, ch) in ((120, 210, -12, "ら"), (300, 270, 8, "と"), (450, 190, -4, "び")):
        p.add(f'<g transform="rotate({rot} {x + 55} {y + 55})">')
        p.rect(x, y, 110, 110, fill="#ffffff", sw=4, rx=10)
        p.text(x + 55, y + 78, ch, 70)
        p.add("</g>")
    for k in range(3):
        blank(p, 150 + k * 72, 470, 64, 64, fill="#f6d365")
    p.text(465, 518, "＝ ？", 44)
    return p


def r018():
    p = Pic()
    p.text(300, 80, "□□には 同じ2文字が入る", 34)
    words = [("", "くさ"), ("ちか", ""), ("", "のり"), ("より", "")]
    for i, (pre, post) in enumerate(words):
        y = 130 + i * 100
        x = 300 - 2 * 66
        cells = list(pre) + ["□", "□"] + list(post)
        for k, ch in enumerate(cells):
            if ch == "□":
                blank(p, x + k * 66, y, 60, 60, fill="#f6d365")
            else:
                tile(p, x + k * 66, y, ch, w=60, size=38)
    p.text(300, 560, "□□ に入る ことばは？", 34)
    return p


# ---- B10

def r019():
    p = Pic()
    p.text(300, 75, "とびらの まどに", 36)
    p.text(300, 120, "正方形は いくつ ある？", 36)
    p.rect(130, 150, 340, 420, fill="#8a5a36", stroke=INK, sw=5, rx=10)
    p.circle(440, 440, 12, fill=GOLD, sw=3)
    x0, y0, s = 180, 190, 80
    p.rect(x0, y0, 3 * s, 3 * s, fill="#cfe3ef", stroke=INK, sw=6)
    for i in range(1, 3):
        p.line(x0 + i * s, y0, x0 + i * s, y0 + 3 * s, sw=6)
        p.line(x0, y0 + i * s, x0 + 3 * s, y0 + i * s, sw=6)
    p.rect(160, 470, 280, 60, fill="#7a4e2d", stroke=INK, sw=3, rx=6)
    p.text(300, 512, "大きさは いろいろ", 28, fill="#ffffff")
    return p


def r020():
    p = Pic()
    p.text(300, 75, "？に入る数は？", 38)
    months = ["1", "3", "5", "7", "8", "10", "？"]
    pos = [(45, 130), (175, 130), (305, 130), (435, 130), (110, 310), (240, 310), (370, 310)]
    for (x, y), m in zip(pos, months):
        p.rect(x, y, 120, 140, fill="#fff6dc" if m == "？" else "#ffffff", sw=4, rx=8)
        p.rect(x, y, 120, 34, fill="#8c3b2e", sw=4, rx=8)
        for k in (30, 90):
            p.circle(x + k, y, 7, fill=INK, sw=0)
        p.text(x + 60, y + 104, m + "月", 44 if len(m) == 1 else 40, fill=RED if m == "？" else INK)
    p.text(300, 530, "みんな 同じ とくちょうを もつ月", 30)
    return p


MAZE_OPEN = {
    # passages between cells (r, c); everything else is a wall
    ((0, 0), (0, 1)), ((0, 1), (1, 1)), ((1, 1), (1, 2)), ((1, 2), (0, 2)), ((0, 2), (0, 3)),
    ((0, 3), (0, 4)), ((0, 4), (1, 4)), ((1, 4), (2, 4)), ((2, 4), (2, 3)), ((2, 3), (3, 3)),
    ((3, 3), (3, 4)), ((3, 4), (4, 4)),
    ((0, 0), (1, 0)), ((1, 0), (2, 0)), ((2, 0), (3, 0)), ((3, 0), (4, 0)), ((4, 0), (4, 1)),
    ((4, 1), (4, 2)), ((4, 2), (4, 3)),
    ((1, 1), (2, 1)), ((2, 1), (3, 1)), ((3, 1), (3, 2)), ((3, 2), (2, 2)),
    ((1, 2), (1, 3)),
}
MAZE_LETTERS = {(0, 1): "か", (0, 3): "ぎ", (2, 3): "あ", (3, 4): "な",
                (2, 0): "く", (4, 2): "ど", (2, 2): "せ", (1, 3): "し"}


def r021():
    p = Pic()
    p.text(300, 60, "入口から 出口まで すすむと", 32)
    p.text(300, 100, "通る文字を 順に読むと？", 32)
    n, s = 5, 84
    x0, y0 = 90, 140
    p.rect(x0, y0, n * s, n * s, fill="#ffffff", stroke="none", sw=0)
    for (r, c), ch in MAZE_LETTERS.items():
        p.text(x0 + c * s + s / 2, y0 + r * s + s / 2 + 16, ch, 44)
    wall = "#5a4030"
    opened = {frozenset(e) for e in MAZE_OPEN}
    for r in range(n):
        for c in range(n):
            if c + 1 < n and frozenset(((r, c), (r, c + 1))) not in opened:
                p.line(x0 + (c + 1) * s, y0 + r * s, x0 + (c + 1) * s, y0 + (r + 1) * s, stroke=wall, sw=8)
            if r + 1 < n and frozenset(((r, c), (r + 1, c))) not in opened:
                p.line(x0 + c * s, y0 + (r + 1) * s, x0 + (c + 1) * s, y0 + (r + 1) * s, stroke=wall, sw=8)
    # outer walls with the entrance (left of the top left cell) and exit (right of the bottom right cell)
    p.line(x0, y0, x0 + n * s, y0, stroke=wall, sw=10)
    p.line(x0, y0 + n * s, x0 + n * s, y0 + n * s, stroke=wall, sw=10)
    p.line(x0, y0 + s, x0, y0 + n * s, stroke=wall, sw=10)
    p.line(x0 + n * s, y0, x0 + n * s, y0 + (n - 1) * s, stroke=wall, sw=10)
    p.text(48, y0 + s / 2 - 4, "入口", 28)
    p.text(48, y0 + s / 2 + 34, "→", 36)
    p.text(x0 + n * s + 44, y0 + (n - 1) * s + s / 2 - 4, "出口", 28)
    p.text(x0 + n * s + 44, y0 + (n - 1) * s + s / 2 + 34, "→", 36)
    return p


def r022():
    p = Pic()
    p.text(300, 70, "どちらも つりあっている", 34)
    balance(p, 300, 200, ["circle"] * 4, ["square"])
    balance(p, 300, 390, ["square"] * 3, ["triangle"])
    shape(p, "triangle", 140, 522, 24)
    p.text(200, 540, "は", 36)
    shape(p, "circle", 258, 526, 24)
    p.text(295, 540, "いくつ分？", 36, anchor="start")
    return p


def r023():
    p = Pic()
    p.text(300, 70, "？に入る ことばは？", 36)
    squid(p, 170, 210, 95)
    p.text(450, 220, "絵の名前を", 32)
    p.text(450, 268, "← の向きに", 32)
    p.text(450, 316, "読んで", 32)
    # the two boxes read from right to left
    p.line(222, 398, 110, 398, sw=5)
    p.poly([(96, 398), (116, 386), (116, 410)], fill=INK, sw=2)
    blank(p, 100, 420, 66, 66)
    blank(p, 174, 420, 66, 66)
    p.text(300, 470, "+", 60)
    p.text(410, 475, "だん", 64)
    p.text(300, 565, "＝ ？", 44)
    return p


def r024():
    p = Pic()
    p.text(300, 80, "「きょう」から かぞえて", 34)
    steps = ["あしたの", "あしたの", "きのうの", "おとといは？"]
    for i, s in enumerate(steps):
        x = 90 + i * 40
        y = 170 + i * 95
        p.rect(x - 20, y - 50, 70 + 46 * len(s), 76, fill="#ffffff", sw=3, rx=38)
        p.text(x + 15, y + 4, s, 46, anchor="start")
    p.text(300, 575, "答えは ひらがな3文字", 30)
    return p


OVERLAY_GRID = ["めあすく", "いねろこ", "ふたとも", "せばぬの"]
OVERLAY_HOLES = [(0, 1), (1, 0), (1, 3), (2, 2), (3, 1)]


def r025():
    p = Pic()
    p.text(300, 70, "2まいの カードを", 36)
    p.text(300, 115, "かさねると？", 36)
    s = 56
    ax, bx, y0 = 40, 334, 170
    p.rect(ax - 6, y0 - 6, 4 * s + 12, 4 * s + 12, fill="#ffffff", sw=4, rx=8)
    for r, row in enumerate(OVERLAY_GRID):
        for c, ch in enumerate(row):
            p.text(ax + c * s + s / 2, y0 + r * s + s / 2 + 14, ch, 40)
    for i in range(1, 4):
        p.line(ax + i * s, y0, ax + i * s, y0 + 4 * s, stroke="#d8cdb5", sw=2)
        p.line(ax, y0 + i * s, ax + 4 * s, y0 + i * s, stroke="#d8cdb5", sw=2)
    p.rect(bx - 6, y0 - 6, 4 * s + 12, 4 * s + 12, fill="#5b4636", sw=4, rx=8)
    for (r, c) in OVERLAY_HOLES:
        p.rect(bx + c * s + 6, y0 + r * s + 6, s - 12, s - 12, fill=PAPER, stroke=INK, sw=2, rx=3)
    p.text(300, y0 + 2 * s + 22, "+", 60)
    p.text(ax + 2 * s, y0 + 4 * s + 50, "文字のカード", 28)
    p.text(bx + 2 * s, y0 + 4 * s + 50, "あなのカード", 28)
    p.text(300, 560, "あなから 見える文字を 読もう", 30)
    return p


KANA_TABLE = ["あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの"]
KANA_HOLES = {(3, 1): "1", (1, 0): "2", (2, 1): "3", (3, 2): "4"}


def r026():
    p = Pic()
    p.text(300, 70, "あいた マスの字を", 34)
    p.text(300, 115, "番号の順に 読むと？", 34)
    s = 74
    x0, y0 = 300 - 2.5 * s, 150
    for r, row in enumerate(KANA_TABLE):
        for c, ch in enumerate(row):
            x, y = x0 + c * s, y0 + r * s
            if (r, c) in KANA_HOLES:
                blank(p, x + 3, y + 3, s - 6, s - 6, fill="#f6d365", label=None)
                p.text(x + s / 2, y + s / 2 + 14, KANA_HOLES[(r, c)], 38, fill=RED)
            else:
                tile(p, x + 3, y + 3, ch, w=s - 6, size=38)
    p.text(300, 560, "1 → 2 → 3 → 4", 34)
    return p


def r027():
    p = Pic()
    p.text(300, 60, "絵の名前に ある文字を", 32)
    p.text(300, 100, "ぜんぶ 消して 読むと？", 32)
    star(p, 110, 200, 62)
    umbrella(p, 300, 200, 70)
    mountain(p, 490, 250, 68)
    grid = ["ほつか", "しうや", "さまろ"]
    s = 88
    x0, y0 = 300 - 1.5 * s, 300
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            tile(p, x0 + c * s + 3, y0 + r * s + 3, ch, w=s - 6, size=50)
    return p


RIDDLES = {i: globals()[f"r{i:03d}"] for i in range(1, 28)}


def main(argv):
    ids = [int(a) for a in argv] or sorted(RIDDLES)
    OUT.mkdir(parents=True, exist_ok=True)
    for i in ids:
        (OUT / f"issue{i:03d}.svg").write_text(RIDDLES[i]().svg(), encoding="utf-8")
    print(f"wrote {len(ids)} pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
