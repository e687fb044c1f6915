"""The look of floors B12 to B10: their palette, page and the figures they share."""
import functools
import math

from pictures.draw import Draw, Pic as _Pic, Style, page

PAPER = "#f7f1e3"
INK = "#2b2118"
FRAME = "#b89f74"
SOFT = "#e9dfc8"
RED = "#b3392f"
GOLD = "#d9a526"
STONE = "#cfc6b4"
STONE_EDGE = "#8f8470"

# Coordinates to a tenth.
DRAW = Draw(Style(text_size=40))
Pic = functools.partial(_Pic, DRAW)


def document(pic):
    return page(pic)


def blank(p, x, y, w=64, h=64, fill="#ffffff", label=None):
    """An empty answer box; optional small number in its corner."""
    p.rect(x, y, w, h, fill=fill, sw=3, rx=6)
    if label:
        p.text(x + 13, y + 25, label, size=26, fill=RED)


def star(p, cx, cy, r, fill=GOLD):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.42
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, fill=fill, sw=3)


def tile(p, x, y, ch, w=64, size=40, fill="#ffffff"):
    p.rect(x, y, w, w, fill=fill, sw=3, rx=6)
    p.text(x + w / 2, y + w / 2 + size * 0.36, ch, size=size)
