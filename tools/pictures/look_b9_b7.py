"""The look of floors B9 to B7: their palette, page and the figures they share."""
import math

from pictures import draw
from pictures.draw import MAIN_FONT as MP, Draw, Style

VL = MP  # one type family on every sheet

BG = "#f7f1e3"
INK = "#2b2118"
SOFT = "#8a7560"
MARK = "#e8c98a"
WATER = "#cfe3ea"

# Coordinates as computed; lines end square.
DRAW = Draw(Style(tenths=False, round_caps=False, text_size=40))
text, rect, line = DRAW.text, DRAW.rect, DRAW.line


def page(body, title=None):
    return draw.page(body, title=title, draw=DRAW)


def document(svg):
    return svg


def arrow(x1, y1, x2, y2, sw=4, head=14, stroke=INK):
    """A straight arrow drawn as shapes (no arrow glyphs)."""
    a = math.atan2(y2 - y1, x2 - x1)
    bx, by = x2 - head * math.cos(a), y2 - head * math.sin(a)
    p1 = (bx + head * 0.6 * math.sin(a), by - head * 0.6 * math.cos(a))
    p2 = (bx - head * 0.6 * math.sin(a), by + head * 0.6 * math.cos(a))
    return (line(x1, y1, bx, by, stroke, sw) +
            f'<polygon points="{x2:.1f},{y2:.1f} {p1[0]:.1f},{p1[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}" fill="{stroke}"/>')


def circled(x, y, n, r=17, size=26, fill=INK, color=BG):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>' +
            text(x, y + size * 0.36, str(n), size, MP, fill=color, weight="bold"))


def shape(kind, cx, cy, s=26, fill=INK):
    """Simple filled symbols for the substitution riddles."""
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{s}" fill="{fill}"/>'
    if kind == "square":
        return f'<rect x="{cx - s}" y="{cy - s}" width="{2 * s}" height="{2 * s}" fill="{fill}"/>'
    if kind == "triangle":
        return (f'<polygon points="{cx},{cy - s * 1.1} {cx + s * 1.15},{cy + s * 0.9} '
                f'{cx - s * 1.15},{cy + s * 0.9}" fill="{fill}"/>')
    if kind == "diamond":
        return (f'<polygon points="{cx},{cy - s * 1.2} {cx + s},{cy} {cx},{cy + s * 1.2} '
                f'{cx - s},{cy}" fill="{fill}"/>')
    if kind == "star":
        pts = []
        for i in range(10):
            r = s * 1.2 if i % 2 == 0 else s * 0.5
            a = -math.pi / 2 + i * math.pi / 5
            pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
        return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'
    raise ValueError(kind)


def pair(y, left, right, size=50):
    """left -> right, the arrow between them at the same place on every line."""
    lf = VL if "？" in left else MP
    rf = VL if "？" in right else MP
    return (text(265, y, left, size, lf, anchor="end") + arrow(285, y - size * 0.34, 345, y - size * 0.34) +
            text(365, y, right, size, rf, anchor="start"))


def cells(x, y, chars, size=56, font_size=36, fills=None, given=True):
    """A row of square cells; chars may be '' for empty cells."""
    out = []
    for i, c in enumerate(chars):
        f = (fills or {}).get(i, "#fffaf0")
        out.append(rect(x + i * size, y, size, size, fill=f, sw=3))
        if c:
            out.append(text(x + i * size + size / 2, y + size / 2 + font_size * 0.36, c, font_size,
                            VL if c in "？○" else MP))
    return "".join(out)


def plus_cross(cx, cy, top, left, right, bottom, size=76):
    out = []
    pos = {(0, -1): top, (-1, 0): left, (0, 0): "？", (1, 0): right, (0, 1): bottom}
    for (dx, dy), ch in pos.items():
        x = cx + dx * size - size / 2
        y = cy + dy * size - size / 2
        fill = MARK if (dx, dy) == (0, 0) else "#fffaf0"
        out.append(rect(x, y, size, size, fill=fill, sw=3))
        out.append(text(cx + dx * size, cy + dy * size + size * 0.22, ch, size * 0.6, VL if ch == "？" else MP))
    return "".join(out)


def grid(x, y, rows, size=80, font_size=46):
    out = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            out.append(rect(x + c * size, y + r * size, size, size, fill="#fffaf0", sw=3))
            out.append(text(x + c * size + size / 2, y + r * size + size / 2 + font_size * 0.36, ch, font_size))
    return "".join(out)
