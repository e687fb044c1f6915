"""The look of floors B6 to B4: their palette, page and the figures they share."""
import functools
import math

from pictures.draw import Draw, Style, page

BG = "#f7f1e3"
INK = "#2b2118"
FRAME = "#b89f74"
RED = "#b33a2b"
BLUE = "#3c6e91"
GLASS = "#dcebf2"
FAINT = "#e6dcc6"
GOLD = "#c9962e"

# Coordinates to a tenth.
DRAW = Draw(Style(text_size=32))
text, rect, line, circle = DRAW.text, DRAW.rect, DRAW.line, DRAW.circle
poly = functools.partial(DRAW.poly, fill=INK, stroke="none", sw=0)


def document(body):
    return page(body)


def ctext(cx, cy, s, size=32, **kw):
    """Text centred on a point (baseline moved down by about a third of the size)."""
    return text(cx, cy + size * 0.36, s, size, **kw)


def mirrored_text(cx, cy, s, size=32, **kw):
    """Text centred on a point and reflected left to right about its centre."""
    return ctext(cx, cy, s, size, transform=f"matrix(-1 0 0 1 {2 * cx:.1f} 0)", **kw)


def polar(cx, cy, r, deg):
    """Point at angle deg measured clockwise from twelve o'clock."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def clock(cx, cy, r, hour_deg=None, min_deg=None, labels="numerals", mirror=False,
          label_size=None, hands_equal=False, face="#fffdf7"):
    """A clock face. labels: "numerals", "ticks", "four" (12 3 6 9) or a list of 12
    strings for the positions 1..12. mirror reflects the face left to right."""
    out = [circle(cx, cy, r, fill=face, stroke=INK, sw=5)]
    for i in range(60):
        deg = i * 6
        big = i % 5 == 0
        x1, y1 = polar(cx, cy, r * (0.86 if big else 0.92), deg)
        x2, y2 = polar(cx, cy, r * 0.97, deg)
        out.append(line(x1, y1, x2, y2, sw=3 if big else 1.2))
    size = label_size or max(28, int(r * 0.22))
    for pos in range(1, 13):
        deg = pos * 30
        if mirror:
            deg = 360 - deg
        lr = r * 0.76 if r >= 150 else min(r * 0.76, r * 0.86 - size * 0.6)
        x, y = polar(cx, cy, lr, deg)
        if labels == "numerals":
            s = str(pos)
        elif labels == "four":
            s = str(pos) if pos in (3, 6, 9, 12) else ""
        elif isinstance(labels, list):
            s = labels[pos - 1]
        else:
            s = ""
        if s:
            out.append(mirrored_text(x, y, s, size) if mirror else ctext(x, y, s, size))
    if hour_deg is not None:
        hl = r * (0.58 if hands_equal else 0.42)
        hw = 7 if hands_equal else 9
        x, y = polar(cx, cy, hl, hour_deg)
        out.append(line(cx, cy, x, y, sw=hw))
    if min_deg is not None:
        ml = r * 0.58 if hands_equal else r * 0.62
        mw = 7 if hands_equal else 5
        x, y = polar(cx, cy, ml, min_deg)
        out.append(line(cx, cy, x, y, sw=mw))
    out.append(circle(cx, cy, 6, fill=INK, stroke=INK, sw=1))
    return out


# Seven-segment digits: segments a (top), b (top right), c (bottom right),
# d (bottom), e (bottom left), f (top left), g (middle).
SEGS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
        "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def seg_digit(x, y, w, h, lit, t=None, on=INK, off=FAINT, broken="", broken_style=None):
    """Seven-segment digit in the box (x, y, w, h); lit is the set of lit segments."""
    t = t or max(6, w * 0.18)
    hh = h / 2
    geo = {
        "a": (x + t * 0.6, y, w - 1.2 * t, t, "h"),
        "g": (x + t * 0.6, y + hh - t / 2, w - 1.2 * t, t, "h"),
        "d": (x + t * 0.6, y + h - t, w - 1.2 * t, t, "h"),
        "f": (x, y + t * 0.6, t, hh - 1.2 * t + t / 2, "v"),
        "b": (x + w - t, y + t * 0.6, t, hh - 1.2 * t + t / 2, "v"),
        "e": (x, y + hh + t * 0.1, t, hh - 1.2 * t + t / 2, "v"),
        "c": (x + w - t, y + hh + t * 0.1, t, hh - 1.2 * t + t / 2, "v"),
    }
    out = []
    for s, (sx, sy, sw_, sh, kind) in geo.items():
        if s in broken and broken_style:
            out.append(rect(sx, sy, sw_, sh, fill="none", stroke=RED, sw=3, rx=t / 2,
                            extra='stroke-dasharray="6 4"'))
            continue
        col = on if s in lit else off
        out.append(rect(sx, sy, sw_, sh, fill=col, stroke="none", sw=0, rx=t / 2))
    return out


def grid_cells(x0, y0, n_rows, n_cols, cw, ch, sw=3, fill="#fffdf7"):
    out = [rect(x0, y0, n_cols * cw, n_rows * ch, fill=fill, stroke=INK, sw=sw)]
    for c in range(1, n_cols):
        out.append(line(x0 + c * cw, y0, x0 + c * cw, y0 + n_rows * ch, sw=2))
    for r in range(1, n_rows):
        out.append(line(x0, y0 + r * ch, x0 + n_cols * cw, y0 + r * ch, sw=2))
    return out
