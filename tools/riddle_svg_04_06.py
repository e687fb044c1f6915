#!/usr/bin/env python3
"""Draws the riddle pictures of floors B6, B5 and B4 (riddles 55 to 81).

Writes assets/riddles/svg/issue055.svg ... issue081.svg. The SVG files are the
sources the picture build uses; run this again only to redraw them:

    python3 tools/riddle_svg_04_06.py [ID ...]
    bash tools/build_pictures.sh issue0NN

Text uses "M PLUS 1"; characters that font lacks (arrows, stars, circled
digits, full-width plus ...) are routed to "VL Gothic" character by character.
Standard library only (fc-query from fontconfig is used to read the coverage of
the M PLUS 1 file when it is there).
"""
import math
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "riddles" / "svg"
MPLUS = ROOT / "res" / "Font" / "mplus-1c-regular.ttf"

BG = "#f7f1e3"
INK = "#2b2118"
FRAME = "#b89f74"
RED = "#b33a2b"
BLUE = "#3c6e91"
GLASS = "#dcebf2"
FAINT = "#e6dcc6"
GOLD = "#c9962e"

# Characters M PLUS 1 is known to lack, used when fc-query is not available.
_FALLBACK_ONLY = set("‥▽【】～○●☆★→←↑↓◆△□◇⇔＋－①②③④⑤⑥⑦⑧⑨＜＞↻↺")


def _mplus_charset():
    try:
        out = subprocess.run(["fc-query", "--format", "%{charset}", str(MPLUS)],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    cover = set()
    for part in out.split():
        if "-" in part:
            a, b = part.split("-")
            cover.update(range(int(a, 16), int(b, 16) + 1))
        else:
            cover.add(int(part, 16))
    return cover or None


_COVER = _mplus_charset()
# Signs that are half width in both fonts: drawn larger so they read at a glance.
_ENLARGE = set("×÷")


def in_mplus(ch):
    if ch in _FALLBACK_ONLY:
        return False
    if _COVER is None:
        return True
    return ord(ch) in _COVER


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size=32, anchor="middle", fill=INK, weight=None, transform=None, font=None):
    """One line of text; glyphs M PLUS 1 lacks are drawn with VL Gothic."""
    attrs = f'x="{x:.1f}" y="{y:.1f}" font-size="{size}" fill="{fill}" text-anchor="{anchor}"'
    if weight:
        attrs += f' font-weight="{weight}"'
    if transform:
        attrs += f' transform="{transform}"'
    if font:
        return f'<text {attrs} font-family="{font}">{esc(s)}</text>'
    runs = []
    for ch in s:
        fam = "M PLUS 1" if in_mplus(ch) else "VL Gothic"
        if ch in _ENLARGE:
            fam += "+"
        if runs and runs[-1][0] == fam:
            runs[-1][1].append(ch)
        else:
            runs.append((fam, [ch]))
    if len(runs) == 1 and not runs[0][0].endswith("+"):
        return f'<text {attrs} font-family="{runs[0][0]}">{esc("".join(runs[0][1]))}</text>'

    def span(f, c):
        big = f' font-size="{size * 1.6:.0f}"' if f.endswith("+") else ""
        return f'<tspan font-family="{f.rstrip("+")}"{big}>{esc("".join(c))}</tspan>'
    inner = "".join(span(f, c) for f, c in runs)
    return f'<text {attrs} font-family="M PLUS 1">{inner}</text>'


def ctext(cx, cy, s, size=32, **kw):
    """Text centred on a point (baseline moved down by about a third of the size)."""
    return text(cx, cy + size * 0.36, s, size, **kw)


def mirrored_text(cx, cy, s, size=32, **kw):
    """Text centred on a point and reflected left to right about its centre."""
    return ctext(cx, cy, s, size, transform=f"matrix(-1 0 0 1 {2 * cx:.1f} 0)", **kw)


def rect(x, y, w, h, fill="none", stroke=INK, sw=3, rx=0, extra=""):
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def line(x1, y1, x2, y2, stroke=INK, sw=3, extra=""):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="round" {extra}/>')


def circle(cx, cy, r, fill="none", stroke=INK, sw=3, extra=""):
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def poly(points, fill=INK, stroke="none", sw=0):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def doc(body):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">\n'
            f'<rect x="0" y="0" width="600" height="600" fill="{BG}"/>\n'
            f'<rect x="10" y="10" width="580" height="580" rx="18" fill="none" stroke="{FRAME}" stroke-width="4"/>\n')
    return head + "\n".join(body) + "\n</svg>\n"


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


def mirror_frame(x, y, w, h):
    """A standing mirror: wooden frame, pale glass and two shine strokes."""
    return [rect(x - 12, y - 12, w + 24, h + 24, fill="#8a6a44", stroke=INK, sw=3, rx=14),
            rect(x, y, w, h, fill=GLASS, stroke=INK, sw=2, rx=6),
            line(x + w * 0.12, y + h * 0.18, x + w * 0.30, y + h * 0.05, stroke="#ffffff", sw=6),
            line(x + w * 0.12, y + h * 0.32, x + w * 0.44, y + h * 0.07, stroke="#ffffff", sw=4)]


# ---------------------------------------------------------------- B6: clock tower

def r055():
    labels = ["る", "し", "と", "は", "き", "ま", "か", "ね", "ぐ", "そ", "ら", "み"]
    b = [ctext(300, 42, "時計が指す文字を順に読むと？", 32)]
    b += clock(300, 232, 160, labels=labels, label_size=40)
    for i, hour in enumerate((4, 9, 1, 6)):
        cx = 90 + i * 140
        b += clock(cx, 500, 52, hour_deg=hour * 30, min_deg=0, labels="ticks")
        if i < 3:
            b.append(ctext(cx + 70, 500, "→", 30))
    return b


def r056():
    b = [ctext(300, 48, "この時計は、2本の針が", 32),
         ctext(300, 92, "まったく同じ長さと太さ。", 32)]
    b += clock(300, 320, 190, hour_deg=220, min_deg=120, labels="numerals", hands_equal=True)
    b.append(ctext(300, 555, "今は何時何分？", 34))
    return b


def r057():
    b = [ctext(300, 50, "時計の国の計算", 36, weight="bold")]
    b += clock(470, 175, 85, hour_deg=90, min_deg=0, labels="four", label_size=28)
    rows = ["9＋5＝2", "7＋8＝3", "11＋4＝3", "6＋6＝12"]
    for i, s in enumerate(rows):
        b.append(text(70, 135 + i * 62, s, 40, anchor="start"))
    b.append(rect(60, 400, 480, 100, fill="#fffdf7", stroke=RED, sw=4, rx=12))
    b.append(ctext(300, 450, "11＋11＝？", 52))
    b.append(ctext(300, 550, "？に入る数は？", 32))
    return b


def r058():
    b = [ctext(300, 46, "五十音のマス目", 34, weight="bold")]
    x0, y0, cw = 65, 130, 50
    b += grid_cells(x0, y0, 5, 10, cw, cw)
    for c in range(10):
        b.append(ctext(x0 + c * cw + cw / 2, y0 - 24, str(c + 1), 28))
    for r in range(5):
        b.append(ctext(x0 - 25, y0 + r * cw + cw / 2, str(r + 1), 28))
    for (c, r, s) in ((0, 0, "あ"), (1, 0, "か"), (0, 1, "い")):
        b.append(ctext(x0 + c * cw + cw / 2, y0 + r * cw + cw / 2, s, 32, fill=BLUE))
    b.append(ctext(300, 430, "（横の数-縦の数）", 30, fill=BLUE))
    b.append(ctext(300, 490, "4-5　2-4　1-2　4-5　1-3", 36))
    b.append(ctext(300, 555, "この塔の名前は？", 32))
    return b


def r059():
    s = "ひふとりつこおどきけにい"
    b = [ctext(300, 60, "時計塔の壁に書かれた文字", 32)]
    x0, cw = 24, 46
    b.append(rect(x0 - 6, 230, cw * 12 + 12, 86, fill="#fffdf7", stroke=INK, sw=3, rx=10))
    for i, ch in enumerate(s):
        b.append(ctext(x0 + cw * i + cw / 2, 273, ch, 38))
    # gears for decoration
    for gx, gy, gr in ((150, 420, 55), (245, 470, 35), (450, 430, 60)):
        teeth = []
        for k in range(12):
            a0 = k * 30
            p1 = polar(gx, gy, gr, a0 - 6)
            p2 = polar(gx, gy, gr + 14, a0 - 5)
            p3 = polar(gx, gy, gr + 14, a0 + 5)
            p4 = polar(gx, gy, gr, a0 + 6)
            teeth += [p1, p2, p3, p4]
        b.append(poly(teeth, fill="#d8c7a4", stroke=INK, sw=3))
        b.append(circle(gx, gy, gr * 0.35, fill=BG, stroke=INK, sw=3))
    b.append(ctext(300, 555, "ここにかくれている時計は？", 32))
    return b


def bell(cx, cy, s=1.0):
    p = (f'<path d="M{cx - 22 * s:.1f},{cy + 18 * s:.1f} Q{cx - 20 * s:.1f},{cy - 22 * s:.1f} {cx:.1f},{cy - 24 * s:.1f} '
         f'Q{cx + 20 * s:.1f},{cy - 22 * s:.1f} {cx + 22 * s:.1f},{cy + 18 * s:.1f} Z" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>')
    return [p, circle(cx, cy + 22 * s, 6 * s, fill=INK, stroke=INK, sw=1),
            line(cx, cy - 24 * s, cx, cy - 30 * s, sw=4)]


def gear(cx, cy, r=20):
    pts = []
    for k in range(8):
        a0 = k * 45
        pts += [polar(cx, cy, r, a0 - 10), polar(cx, cy, r + 8, a0 - 8),
                polar(cx, cy, r + 8, a0 + 8), polar(cx, cy, r, a0 + 10)]
    return [poly(pts, fill="#a9a9a9", stroke=INK, sw=2), circle(cx, cy, r * 0.4, fill=BG, stroke=INK, sw=2)]


def hourglass(cx, cy, s=1.0):
    w, h = 18 * s, 26 * s
    return [line(cx - w - 4, cy - h, cx + w + 4, cy - h, sw=4),
            line(cx - w - 4, cy + h, cx + w + 4, cy + h, sw=4),
            poly([(cx - w, cy - h), (cx + w, cy - h), (cx, cy), (cx + w, cy + h), (cx - w, cy + h), (cx, cy)],
                 fill="#f0dca8", stroke=INK, sw=3),
            poly([(cx - w * 0.55, cy + h), (cx + w * 0.55, cy + h), (cx, cy + h * 0.45)], fill="#c9a45a")]


def scale(cy, left, right, width=480):
    """A balanced scale; left and right are lists of drawing functions f(cx, cy)."""
    cx = 300
    half = width / 2 - 60
    out = [line(cx, cy - 40, cx, cy + 75, sw=6),
           poly([(cx - 40, cy + 85), (cx + 40, cy + 85), (cx, cy + 65)], fill=INK),
           line(cx - half, cy - 40, cx + half, cy - 40, sw=6),
           circle(cx, cy - 40, 8, fill=INK)]
    for side, items in ((-1, left), (1, right)):
        px = cx + side * half
        out.append(line(px, cy - 40, px - 70, cy + 40, sw=2))
        out.append(line(px, cy - 40, px + 70, cy + 40, sw=2))
        out.append(f'<path d="M{px - 85:.1f},{cy + 40:.1f} Q{px:.1f},{cy + 70:.1f} {px + 85:.1f},{cy + 40:.1f} Z" '
                   f'fill="#d8c7a4" stroke="{INK}" stroke-width="3"/>')
        n = len(items)
        for i, f in enumerate(items):
            ix = px + (i - (n - 1) / 2) * 46
            out += f(ix, cy + 8)
    return out


def r060():
    B = lambda x, y: bell(x, y - 4, 1.0)
    G = lambda x, y: gear(x, y, 15)
    H = lambda x, y: hourglass(x, y, 0.8)
    b = [ctext(300, 42, "どちらの天秤もつり合っている", 30)]
    b += scale(140, [B], [G, G, H, H])
    b += scale(315, [G], [H, H])
    b.append(rect(70, 450, 460, 120, fill="#fffdf7", stroke=RED, sw=3, rx=12))
    b += bell(130, 505, 0.85)
    b += bell(180, 505, 0.85)
    b.append(text(215, 500, "とつり合う砂時計は", 30, anchor="start"))
    b.append(text(215, 545, "いくつ？", 30, anchor="start"))
    return b


def r061():
    b = []
    # a tear-off calendar block
    b.append(rect(150, 60, 300, 330, fill="#fffdf7", stroke=INK, sw=4, rx=10))
    b.append(rect(150, 60, 300, 60, fill=RED, stroke=INK, sw=4, rx=10))
    for x in (200, 250, 350, 400):
        b.append(circle(x, 90, 8, fill=BG, stroke=INK, sw=2))
    b.append(ctext(300, 235, "？", 130, fill=INK))
    b.append(ctext(300, 345, "曜日", 40))
    b.append(ctext(300, 445, "おとといの明日の4日後は", 32))
    b.append(ctext(300, 490, "日曜日。", 32))
    b.append(ctext(300, 553, "今日は何曜日？", 34, weight="bold"))
    return b


ARROWS = {"↑": (-1, 0), "↓": (1, 0), "←": (0, -1), "→": (0, 1)}


def r062():
    # each cell: (kana, arrow, steps); the path from the star reads かざみどり
    g = [
        [("か", "↓", 2), ("ほ", "→", 1), ("り", "↓", 4), ("ど", "←", 1), ("ね", "↓", 3)],
        [("え", "→", 2), ("せ", "↓", 1), ("は", "←", 2), ("つ", "←", 3), ("う", "↑", 1)],
        [("ざ", "→", 3), ("た", "↑", 2), ("こ", "↑", 1), ("み", "↑", 2), ("さ", "←", 4)],
        [("ろ", "↑", 1), ("む", "→", 3), ("や", "↑", 3), ("き", "↑", 1), ("ぬ", "←", 2)],
        [("の", "→", 4), ("す", "↑", 2), None, ("め", "←", 3), ("わ", "↑", 4)],
    ]
    b = [ctext(300, 34, "★から矢印の向きに数字の数だけ進む", 28),
         ctext(300, 72, "★と止まったマスの文字を順に読むと？", 28)]
    x0, y0, cw = 75, 95, 90
    b += grid_cells(x0, y0, 5, 5, cw, cw)
    for r in range(5):
        for c in range(5):
            x, y = x0 + c * cw, y0 + r * cw
            cell = g[r][c]
            if cell is None:
                b.append(rect(x + 3, y + 3, cw - 6, cw - 6, fill="#f3e2b5", stroke="none", sw=0))
                b.append(ctext(x + cw / 2, y + cw / 2, "ゴール", 28, fill=RED))
                continue
            k, a, n = cell
            b.append(ctext(x + 28, y + 30, k, 38))
            b.append(ctext(x + 60, y + 66, f"{a}{n}", 28, fill=BLUE))
    b.append(rect(x0 + 2, y0 + 2, cw - 4, cw - 4, stroke=RED, sw=5))
    b.append(ctext(x0 + 72, y0 + 22, "★", 28, fill=RED))
    return b


def r063():
    b = [ctext(300, 42, "右上の棒がこわれた時計", 32, weight="bold")]
    b += seg_digit(80, 75, 56, 100, SEGS["8"], broken="b", broken_style=True)
    b.append(text(165, 120, "こわれて", 28, anchor="start", fill=RED))
    b.append(text(165, 158, "いつも消えている", 28, anchor="start", fill=RED))

    def display(y, label, s):
        out = [text(40, y + 62, label, 32, anchor="start"),
               rect(180, y, 340, 130, fill="#1f1a14", stroke=INK, sw=4, rx=12)]
        x = 205
        for ch in s:
            if ch == ":":
                out.append(circle(x + 10, y + 45, 6, fill="#f2c14e", stroke="none", sw=0))
                out.append(circle(x + 10, y + 85, 6, fill="#f2c14e", stroke="none", sw=0))
                x += 30
                continue
            lit = set(SEGS[ch]) - {"b"}
            out += seg_digit(x, y + 15, 56, 100, lit, on="#f2c14e", off="#3a3127")
            x += 78
        return out

    b += display(205, "今", "8:59")
    b += display(370, "1分後", "9:00")
    b.append(ctext(300, 553, "今の本当の時刻は？", 34))
    return b


# ---------------------------------------------------------------- B5: star chamber

def r064():
    keys = [("1", "あ"), ("2", "か"), ("3", "さ"), ("4", "た"), ("5", "な"), ("6", "は"),
            ("7", "ま"), ("8", "や"), ("9", "ら"), ("＊", ""), ("0", "わ"), ("＃", "")]
    b = [rect(40, 40, 250, 400, fill="#d9d2c3", stroke=INK, sw=4, rx=26)]
    for i, (num, kana) in enumerate(keys):
        r, c = divmod(i, 3)
        x, y = 58 + c * 74, 62 + r * 92
        b.append(rect(x, y, 66, 80, fill="#fffdf7", stroke=INK, sw=2, rx=10))
        b.append(ctext(x + 33, y + 26, num, 30))
        if kana:
            b.append(ctext(x + 33, y + 60, kana, 28, fill=BLUE))
    codes = ["11111", "99", "11111", "000"]
    for i, s in enumerate(codes):
        y = 80 + i * 80
        b.append(rect(320, y - 30, 240, 62, fill="#fffdf7", stroke=INK, sw=3, rx=10))
        b.append(ctext(440, y, s, 36))
    b.append(ctext(300, 500, "このボタンを押して打った", 32))
    b.append(ctext(300, 548, "星座の名前は？", 32))
    return b


def r065():
    A = [["ぼ", "る", "い", "か"],
         ["ち", "む", "せ", "ね"],
         ["け", "と", "さ", "ん"],
         ["や", "ば", "ゆ", "し"]]
    marks = {(0, 2): "一", (1, 0): "二", (3, 1): "三", (2, 3): "四", (0, 0): "五", (3, 3): "六"}
    b = [ctext(300, 42, "★と★を合わせて2枚を重ね", 32),
         ctext(300, 86, "数の順に読むと？", 32)]
    cw = 60
    xa, ya = 30, 170
    b += grid_cells(xa, ya, 4, 4, cw, cw)
    for r in range(4):
        for c in range(4):
            b.append(ctext(xa + c * cw + cw / 2, ya + r * cw + cw / 2, A[r][c], 34))
    b.append(ctext(xa - 2, ya - 18, "★", 30, fill=RED))
    b.append(ctext(xa + 2 * cw, ya + 4 * cw + 40, "紙", 30))
    # transparent sheet, drawn turned upside down
    xb, yb = 330, 170
    sheet = [rect(xb, yb, 4 * cw, 4 * cw, fill="#cfe3ee", stroke=BLUE, sw=3, extra='fill-opacity="0.8"')]
    for k in range(1, 4):
        sheet.append(line(xb + k * cw, yb, xb + k * cw, yb + 4 * cw, stroke=BLUE, sw=1.5))
        sheet.append(line(xb, yb + k * cw, xb + 4 * cw, yb + k * cw, stroke=BLUE, sw=1.5))
    for (r, c), m in marks.items():
        sheet.append(ctext(xb + c * cw + cw / 2, yb + r * cw + cw / 2, m, 34, fill=RED))
    sheet.append(ctext(xb - 2, yb - 18, "★", 30, fill=RED))
    cxs, cys = xb + 2 * cw, yb + 2 * cw
    b.append(f'<g transform="rotate(180 {cxs} {cys})">' + "".join(sheet) + "</g>")
    b.append(ctext(xb + 2 * cw, yb + 4 * cw + 40, "すける板", 30))
    b.append(ctext(300, 555, "（板は裏返さずに回す）", 28))
    return b


def r066():
    kana = {1: "る", 2: "な", 3: "た", 4: "ほ", 5: "み", 6: "よ", 7: "ら",
            8: "つ", 9: "き", 10: "せ", 11: "し", 12: "あ", 13: "は", 14: "も",
            15: "う", 16: "え", 17: "ね", 18: "く", 19: "ゆ", 20: "て", 21: "れ",
            22: "お", 23: "ひ", 24: "む", 25: "ず", 26: "か", 27: "そ", 28: "や",
            29: "ぬ", 30: "ろ", 31: "け"}
    b = [ctext(300, 46, "星の間のこよみ。この月の13日は金曜日。", 28),
         ctext(300, 92, "水曜日の文字を上から読むと？", 32, weight="bold")]
    x0, y0, cw, ch = 20, 130, 80, 82
    b += grid_cells(x0, y0, 5, 7, cw, ch)
    for d in range(1, 32):
        r, c = divmod(d - 1, 7)
        x, y = x0 + c * cw, y0 + r * ch
        b.append(text(x + 6, y + 28, str(d), 28, anchor="start", fill=BLUE))
        b.append(ctext(x + 50, y + 56, kana[d], 36))
    b.append(ctext(300, 565, "（曜日は左から順にならぶ）", 28))
    return b


def door(cx, y, label):
    w, h = 130, 190
    return [f'<path d="M{cx - w / 2:.1f},{y + h:.1f} L{cx - w / 2:.1f},{y + 55:.1f} '
            f'A{w / 2:.1f},55 0 0 1 {cx + w / 2:.1f},{y + 55:.1f} L{cx + w / 2:.1f},{y + h:.1f} Z" '
            f'fill="#7a5230" stroke="{INK}" stroke-width="4"/>',
            circle(cx + 40, y + 120, 7, fill=GOLD, stroke=INK, sw=2),
            rect(cx - 50, y + 62, 100, 44, fill="#fffdf7", stroke=INK, sw=2, rx=6),
            ctext(cx, y + 84, label, 30)]


def r067():
    b = [ctext(300, 40, "本当のことを言う扉は1つだけ", 30, weight="bold")]
    for i, lab in enumerate(("金星", "火星", "水星")):
        b += door(110 + i * 190, 65, lab)
    lines = [("金星", "「宝は火星の扉の奥」"),
             ("火星", "「宝はここにはない」"),
             ("水星", "「宝は火星の扉にはない」")]
    for i, (who, said) in enumerate(lines):
        y = 310 + i * 60
        b.append(text(40, y, who, 30, anchor="start", fill=BLUE))
        b.append(text(118, y, said, 30, anchor="start"))
    b.append(ctext(300, 545, "宝があるのはどの扉？", 34))
    return b


def r068():
    b = [ctext(300, 44, "星の機械のしくみを見ぬけ", 32, weight="bold")]
    ex = [("いるか", "▲", "かるい"), ("はかり", "●", "ばかり"), ("すすき", "■", "すすぎ")]

    def machine(cx, cy, sym):
        return [rect(cx - 34, cy - 34, 68, 68, fill="#e9dcc0", stroke=INK, sw=3, rx=10),
                ctext(cx, cy, sym, 36, fill=RED)]

    for i, (a, s, z) in enumerate(ex):
        y = 130 + i * 88
        b.append(ctext(120, y, a, 36))
        b.append(ctext(205, y, "→", 30))
        b += machine(280, y, s)
        b.append(ctext(355, y, "→", 30))
        b.append(ctext(460, y, z, 36))
    b.append(rect(25, 400, 550, 120, fill="#fffdf7", stroke=RED, sw=3, rx=12))
    y = 460
    b.append(ctext(85, y, "かんき", 32))
    b.append(ctext(152, y, "→", 28))
    b += machine(207, y, "▲")
    b.append(ctext(262, y, "→", 28))
    b += machine(317, y, "■")
    b.append(ctext(372, y, "→", 28))
    b += machine(427, y, "●")
    b.append(ctext(482, y, "→", 28))
    b.append(ctext(530, y, "？", 40, fill=RED))
    b.append(ctext(300, 560, "？に入る言葉は？", 30))
    return b


def r069():
    labels = ["ア", "ネ", "ス", "モ", "カ", "ウ", "ヨ", "ハ", "リ", "ト", "メ", "シ"]
    b = [ctext(300, 40, "▼の文字を読み、円盤を右に90度回す", 30),
         ctext(300, 80, "これをくり返して4文字読むと？", 30)]
    cx, cy, r = 300, 340, 190
    b.append(circle(cx, cy, r, fill="#232a4a", stroke=INK, sw=5))
    b.append(circle(cx, cy, r * 0.45, fill="#2f3866", stroke="#8fa0d8", sw=2))
    for i, s in enumerate(labels):
        x, y = polar(cx, cy, r * 0.75, (i + 1) * 30)
        b.append(circle(x, y, 27, fill="#fffdf7", stroke="#8fa0d8", sw=2))
        b.append(ctext(x, y, s, 34))
    for (sx, sy) in ((280, 300), (330, 370), (300, 330), (265, 365), (340, 310)):
        b.append(ctext(sx, sy, "★", 28, fill="#f2d36b"))
    b.append(ctext(cx, cy - r - 22, "▼", 34, fill=RED))
    # arrow showing the turn to the right
    b.append(f'<path d="M{cx + 150:.1f},{cy - 170:.1f} A 215 215 0 0 1 {cx + 212:.1f},{cy - 40:.1f}" '
             f'fill="none" stroke="{RED}" stroke-width="5"/>')
    b.append(poly([(cx + 200, cy - 45), (cx + 224, cy - 45), (cx + 212, cy - 20)], fill=RED))
    return b


def r070():
    labels = ["な", "ぼ", "が", "し", "れ"]   # clockwise from the top
    b = [ctext(300, 44, "てっぺんから、この星を", 32),
         ctext(300, 88, "一筆で書く順に読むと？", 32)]
    cx, cy, r = 300, 335, 195
    pts = [polar(cx, cy, r, i * 72) for i in range(5)]
    star = [pts[(i * 2) % 5] for i in range(5)]
    b.append(poly(star, fill="#f3e2b5", stroke=INK, sw=3))
    for i, s in enumerate(labels):
        x, y = pts[i]
        b.append(circle(x, y, 32, fill="#fffdf7", stroke=INK, sw=3))
        b.append(ctext(x, y, s, 38))
    return b


def r071():
    b = [ctext(300, 42, "5つの星を左からならべる", 32, weight="bold")]
    for i in range(5):
        b.append(rect(60 + i * 100, 75, 80, 80, fill="#fffdf7", stroke=INK, sw=3, rx=8))
    legend = [("★", "あ"), ("●", "ま"), ("▲", "の"), ("■", "が"), ("◆", "わ")]
    for i, (sym, k) in enumerate(legend):
        x = 62 + i * 112
        b.append(ctext(x, 210, sym, 36, fill=RED))
        b.append(ctext(x + 40, 210, k, 36))
    clues = ["① ▲はまん中", "② ★は●のすぐ左", "③ ●は▲のとなり", "④ ◆は■より右"]
    for i, s in enumerate(clues):
        b.append(text(120, 300 + i * 56, s, 32, anchor="start"))
    b.append(ctext(300, 550, "ならべて読むと？", 32))
    return b


def r072():
    names = ["水", "金", "地", "火", "木", "土", "天", "海"]
    sizes = [13, 17, 18, 15, 30, 27, 22, 22]
    colors = ["#b9b0a0", "#e0c080", "#6f9fd0", "#c8604a", "#d9a870", "#e2c98f", "#9fd3d8", "#5577c0"]
    b = [ctext(300, 40, "太陽からならぶ星の計算", 32, weight="bold")]
    b.append(f'<path d="M20,95 A 60 60 0 0 1 20,245 Z" fill="#f2b33d" stroke="{INK}" stroke-width="3"/>')
    x = 100
    for n, s, col in zip(names, sizes, colors):
        b.append(circle(x, 170, s, fill=col, stroke=INK, sw=2))
        b.append(ctext(x, 232, n, 30))
        x += 63
    rows = ["水＋金＝地", "地＋地＝土"]
    for i, s in enumerate(rows):
        b.append(ctext(300, 300 + i * 50, s, 34, fill=BLUE))
    b.append(rect(70, 385, 460, 115, fill="#fffdf7", stroke=RED, sw=3, rx=12))
    b.append(ctext(300, 418, "① 金×金＋地＝？", 32))
    b.append(ctext(300, 466, "② 海÷金－水＝？", 32))
    b.append(ctext(300, 550, "①②の星をならべると？", 32))
    return b


# ---------------------------------------------------------------- B4: hall of mirrors

def r073():
    b = [ctext(300, 44, "鏡に映る半分も合わせて読むと？", 32)]
    b.append(f'<path d="M300,68 L528,68 Q545,68 545,85 L545,565 Q545,582 528,582 L300,582 Z" '
             f'fill="#8a6a44" stroke="{INK}" stroke-width="3"/>')
    b.append(rect(300, 80, 233, 490, fill=GLASS, stroke="none", sw=0))
    b.append(line(330, 150, 390, 100, stroke="#ffffff", sw=6))
    b.append(line(330, 200, 430, 110, stroke="#ffffff", sw=4))
    b.append('<clipPath id="half"><rect x="0" y="0" width="300" height="600"/></clipPath>')
    for i, ch in enumerate("非常口"):
        b.append(f'<g clip-path="url(#half)">' + ctext(300, 160 + i * 160, ch, 150) + "</g>")
    b.append(line(300, 68, 300, 582, stroke=BLUE, sw=4))
    return b


def r074():
    G = [["の", "う", "め", "ま"],
         ["か", "ぼ", "ぞ", "ゆ"],
         ["た", "く", "ろ", "つ"],
         ["し", "み", "は", "な"]]
    holes = [(0, 0), (1, 2), (2, 1), (3, 3)]
    b = [ctext(300, 42, "型紙をそのまま重ねると「のぞくな」", 28),
         ctext(300, 84, "右に90度回して重ねると？", 32, weight="bold")]
    cw = 62
    xa, ya = 30, 150
    b += grid_cells(xa, ya, 4, 4, cw, cw)
    for r in range(4):
        for c in range(4):
            b.append(ctext(xa + c * cw + cw / 2, ya + r * cw + cw / 2, G[r][c], 36))
    xb, yb = 322, 150
    b.append(rect(xb, yb, 4 * cw, 4 * cw, fill="#4a3b2c", stroke=INK, sw=3))
    for (r, c) in holes:
        b.append(rect(xb + c * cw + 6, yb + r * cw + 6, cw - 12, cw - 12, fill=BG, stroke=INK, sw=2))
    b.append(poly([(xb + 4 * cw / 2 - 16, yb - 8), (xb + 4 * cw / 2 + 16, yb - 8), (xb + 4 * cw / 2, yb - 30)], fill=RED))
    b.append(ctext(xa + 2 * cw, ya + 4 * cw + 40, "文字の紙", 30))
    b.append(ctext(xb + 2 * cw, yb + 4 * cw + 40, "型紙（黒い板に穴）", 28))
    b.append(ctext(300, 540, "穴の文字を左上から順に", 30))
    return b


def r075():
    # mirrors: (row, col): (kind, kana); "/" turns right-going light upward
    mirrors = {(2, 3): ("/", "き"), (0, 3): ("\\", "ら"), (0, 1): ("/", "め"), (4, 1): ("\\", "き"),
               (1, 2): ("\\", "ひ"), (3, 3): ("/", "か"), (3, 0): ("/", "ゆ")}
    b = [ctext(300, 40, "光が当たった鏡の文字を順に読むと？", 28)]
    x0, y0, cw = 100, 75, 90
    b += grid_cells(x0, y0, 5, 5, cw, cw, fill="#fffdf7")
    for (r, c), (kind, k) in mirrors.items():
        x, y = x0 + c * cw, y0 + r * cw
        if kind == "/":
            b.append(line(x + 12, y + cw - 12, x + cw - 12, y + 12, stroke=BLUE, sw=9))
            b.append(ctext(x + 26, y + 26, k, 30))
        else:
            b.append(line(x + 12, y + 12, x + cw - 12, y + cw - 12, stroke=BLUE, sw=9))
            b.append(ctext(x + cw - 26, y + 26, k, 30))
    # light source at the left of row 2
    ly = y0 + 2 * cw + cw / 2
    b.append(circle(50, ly, 24, fill="#f7d35c", stroke=INK, sw=3))
    for a in range(0, 360, 45):
        p1 = polar(50, ly, 30, a)
        p2 = polar(50, ly, 40, a)
        b.append(line(p1[0], p1[1], p2[0], p2[1], stroke=GOLD, sw=3))
    b.append(poly([(x0 - 22, ly - 12), (x0 - 2, ly), (x0 - 22, ly + 12)], fill=RED))
    b.append(ctext(300, 560, "鏡は光をはね返す（ななめの線が鏡）", 28))
    return b


def r076():
    G = [["か", "す", "ゆ", "に", "ち"],
         ["ふ", "せ", "き", "わ", "る"],
         ["ぬ", "ろ", "さ", "あ", "や"],
         ["も", "ほ", "く", "た", "そ"],
         ["む", "お", "の", "れ", "ね"]]
    fakes = {(0, 3), (1, 1), (3, 0), (4, 2)}
    b = [ctext(300, 42, "鏡からぬけ出した文字がまじっている", 28),
         ctext(300, 82, "左上から順に読むと？", 32, weight="bold")]
    x0, y0, cw = 75, 110, 90
    b += grid_cells(x0, y0, 5, 5, cw, cw)
    for r in range(5):
        for c in range(5):
            x, y = x0 + c * cw + cw / 2, y0 + r * cw + cw / 2
            if (r, c) in fakes:
                b.append(mirrored_text(x, y, G[r][c], 50))
            else:
                b.append(ctext(x, y, G[r][c], 50))
    return b


def r077():
    b = [ctext(300, 44, "鏡に映った時計。本当の時刻は？", 32)]
    b += mirror_frame(90, 90, 420, 450)
    # seen in the mirror: 5:45 (hour hand just before 6, minute hand at 9)
    b += clock(300, 318, 178, hour_deg=172.5, min_deg=270, labels="numerals", mirror=True, label_size=34)
    return b


def dice_opposites(cells):
    """Opposite faces of a cube net, found by rolling a cube over the net."""
    start = cells[0]
    # faces: U, D, N, S, E, W; the face touching the ground is D
    state = {start: {"D": "D", "U": "U", "N": "N", "S": "S", "E": "E", "W": "W"}}
    stack = [start]
    roll = {(-1, 0): {"D": "N", "N": "U", "U": "S", "S": "D", "E": "E", "W": "W"},
            (1, 0): {"D": "S", "S": "U", "U": "N", "N": "D", "E": "E", "W": "W"},
            (0, 1): {"D": "E", "E": "U", "U": "W", "W": "D", "N": "N", "S": "S"},
            (0, -1): {"D": "W", "W": "U", "U": "E", "E": "D", "N": "N", "S": "S"}}
    cellset = set(cells)
    while stack:
        cur = stack.pop()
        orient = state[cur]
        for (dr, dc), mp in roll.items():
            nxt = (cur[0] + dr, cur[1] + dc)
            if nxt in cellset and nxt not in state:
                # after rolling, the position p holds the face that was at the position mapping to p
                new = {}
                for pos, face in orient.items():
                    new[mp[pos]] = face
                state[nxt] = new
                stack.append(nxt)
    down = {cell: o["D"] for cell, o in state.items()}
    opp = {"D": "U", "U": "D", "N": "S", "S": "N", "E": "W", "W": "E"}
    result = {}
    for a, fa in down.items():
        for b_, fb in down.items():
            if opp[fa] == fb:
                result[a] = b_
    return result


DICE = [
    # (cells in net, star cell, answer letter, other letters in order of the remaining cells)
    ([(0, 1), (1, 0), (1, 1), (1, 2), (1, 3), (2, 1)], (1, 0), "ゆ", "たそおみ"),
    ([(0, 0), (0, 1), (1, 1), (1, 2), (2, 2), (2, 3)], (0, 0), "が", "きはくら"),
    ([(0, 0), (1, 0), (1, 1), (1, 2), (2, 2), (2, 3)], (2, 3), "み", "えのさつ"),
]


def r078():
    b = [ctext(300, 40, "組み立てたとき★と向かい合う面の文字を", 28),
         ctext(300, 78, "上から順に読むと？", 32, weight="bold")]
    cw = 50
    for n, (cells, star, ans, others) in enumerate(DICE):
        opp = dice_opposites(cells)[star]
        rest = [c for c in cells if c not in (star, opp)]
        label = {star: "★", opp: ans}
        for c, k in zip(rest, others):
            label[c] = k
        x0 = 300 - 2 * cw
        y0 = 100 + n * 160
        b.append(ctext(60, y0 + 1.5 * cw, "①②③"[n], 34, fill=BLUE))
        for (r, c) in cells:
            x, y = x0 + c * cw, y0 + r * cw
            b.append(rect(x, y, cw, cw, fill="#fffdf7", stroke=INK, sw=3))
            k = label[(r, c)]
            b.append(ctext(x + cw / 2, y + cw / 2, k, 32, fill=RED if k == "★" else INK))
    return b


def r079():
    b = [ctext(300, 40, "午前2時台のある時刻", 30),
         ctext(300, 80, "鏡に映しても、まったく同じ形に見えた", 28)]
    # reference digits
    for i, d in enumerate("0123456789"):
        x = 45 + i * 53
        b += seg_digit(x, 110, 34, 62, set(SEGS[d]), t=7)
    b += mirror_frame(80, 220, 440, 200)
    b.append(rect(110, 250, 380, 140, fill="#1f1a14", stroke=INK, sw=4, rx=12))
    x = 135
    for ch in "02::??":
        pass
    for ch in ("0", "2", ":", "?", "?"):
        if ch == ":":
            b.append(circle(x + 12, 295, 7, fill="#f2c14e", stroke="none", sw=0))
            b.append(circle(x + 12, 345, 7, fill="#f2c14e", stroke="none", sw=0))
            x += 34
        elif ch == "?":
            b.append(rect(x, 265, 62, 110, fill="#3a3127", stroke="#f2c14e", sw=2, rx=6))
            b.append(ctext(x + 31, 320, "？", 50, fill="#f2c14e"))
            x += 80
        else:
            b += seg_digit(x, 265, 62, 110, set(SEGS[ch]), on="#f2c14e", off="#3a3127")
            x += 80
    b.append(ctext(300, 490, "何時何分？", 36, weight="bold"))
    b.append(ctext(300, 550, "（時計は上の形の数字で光る）", 28))
    return b


def r080():
    b = [ctext(300, 44, "鏡の国の時計は、左回りに進む", 30, weight="bold")]
    b += clock(150, 240, 120, hour_deg=90, min_deg=0, labels="numerals", label_size=28)
    b += clock(450, 240, 120, hour_deg=90, min_deg=0, labels="numerals", label_size=28, face="#e4eff5")
    b.append(ctext(150, 400, "ふつうの時計", 30))
    b.append(ctext(450, 400, "鏡の国の時計", 30))
    b.append(ctext(150, 90, "右回り", 28, fill=BLUE))
    b.append(ctext(450, 90, "左回り", 28, fill=RED))
    b.append(ctext(300, 455, "3時に同じ速さで動き出した。", 30))
    b.append(ctext(300, 500, "次に同じ時刻を指すのは何時？", 30))
    b.append(ctext(300, 552, "（ふつうの時計で答えよ）", 28))
    return b


def r081():
    b = [ctext(300, 40, "鏡の国の文字", 34, weight="bold")]
    cols = "あかさたなはまやらわ"
    x0 = 50
    for i, ch in enumerate(cols):
        x = x0 + i * 50 + (25 if i >= 5 else 0)
        b.append(ctext(x + 25, 110, ch, 36))
    b.append(rect(296, 70, 8, 80, fill=BLUE, stroke=INK, sw=1))
    b.append(ctext(300, 190, "鏡に映すと「きく」は「るり」になる", 30))
    b += mirror_frame(120, 250, 360, 150)
    b.append(ctext(300, 325, "ほとからま", 52))
    b.append(ctext(300, 480, "鏡の中の言葉は、", 32))
    b.append(ctext(300, 528, "もとは何だった？", 32))
    return b


RIDDLES = {55: r055, 56: r056, 57: r057, 58: r058, 59: r059, 60: r060, 61: r061, 62: r062, 63: r063,
           64: r064, 65: r065, 66: r066, 67: r067, 68: r068, 69: r069, 70: r070, 71: r071, 72: r072,
           73: r073, 74: r074, 75: r075, 76: r076, 77: r077, 78: r078, 79: r079, 80: r080, 81: r081}


def main(argv):
    ids = [int(a) for a in argv] or sorted(RIDDLES)
    OUT.mkdir(parents=True, exist_ok=True)
    for i in ids:
        (OUT / f"issue{i:03d}.svg").write_text(doc(RIDDLES[i]()), encoding="utf-8")
    print(f"wrote {len(ids)} pictures")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
