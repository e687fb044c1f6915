"""B6階, the game's area 6: riddles 55 to 63."""
from pictures.look_b6_b4 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def r055():
    labels = ["つ", "し", "と", "か", "ま", "き", "る", "ぐ", "ね", "そ", "ら", "み"]
    assert "".join(labels[h - 1] for h in (4, 9, 1, 6)) == "かねつき"
    b = [ctext(300, 42, "針が指す字を順に読むと？", 32)]
    b += clock(300, 232, 160, labels=labels, label_size=40)
    for i, hour in enumerate((4, 9, 1, 6)):
        cx = 90 + i * 140
        b += clock(cx, 500, 52, hour_deg=hour * 30, labels="ticks", hands_equal=True)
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
    b = [ctext(300, 46, "時計塔の壁のマス目", 34, weight="bold")]
    x0, y0, cw = 65, 130, 50
    b += grid_cells(x0, y0, 5, 10, cw, cw)
    for c in range(10):
        b.append(ctext(x0 + c * cw + cw / 2, y0 - 24, str(c + 1), 28))
    for r in range(5):
        b.append(ctext(x0 - 25, y0 + r * cw + cw / 2, str(r + 1), 28))
    for (c, r, s) in ((0, 0, "あ"),):
        b.append(ctext(x0 + c * cw + cw / 2, y0 + r * cw + cw / 2, s, 32, fill=BLUE))
    b.append(ctext(300, 430, "（横の数-縦の数）", 30, fill=BLUE))
    table = ["あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの",
             "はひふへほ", "まみむめも", "や・ゆ・よ", "らりるれろ", "わ・・・を"]
    marks = [(3, 1), (2, 3), (9, 1), (7, 5), (4, 2)]
    assert "".join(table[c - 1][r - 1] for c, r in marks) == "さくらもち"
    b.append(ctext(300, 490, "　".join(f"{c}-{r}" for c, r in marks), 36))
    b.append(ctext(300, 555, "壁に残された言葉は？", 32))
    return b


def r059():
    s = "ひふとりつこおどきけにい"
    b = [ctext(300, 60, "時計塔の壁に書かれた文字", 32)]
    x0, cw = 36, 44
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
            ix = px + (i - (n - 1) / 2) * 60
            out += f(ix, cy + 8)
    return out


def r060():
    B = lambda x, y: bell(x, y - 4, 1.0)
    G = lambda x, y: gear(x, y - 6, 21)
    H = lambda x, y: hourglass(x, y - 8, 1.05)
    b = [ctext(300, 42, "どちらも つり合っている", 30)]
    b += scale(140, [B], [G, H])
    b += scale(315, [G], [H, H, H])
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
        b.append(circle(x, 90, 9, fill=BG, stroke=INK, sw=3))
    b.append(ctext(300, 235, "？", 130, fill=INK))
    b.append(ctext(300, 345, "曜日", 40))
    b.append(ctext(300, 445, "あさっての前の日の3日前は", 32))
    b.append(ctext(300, 490, "月曜日。", 32))
    b.append(ctext(300, 553, "今日は何曜日？", 34, weight="bold"))
    return b


def r062():
    # each cell: (kana, arrow, steps); the path from the star reads かざみどり
    g = [
        [("か", "↓", 2), ("ほ", "→", 1), ("り", "↓", 4), ("ど", "←", 1), ("ね", "↓", 3)],
        [("え", "→", 2), ("せ", "↓", 1), ("は", "←", 2), ("つ", "←", 3), ("う", "↑", 1)],
        [("ざ", "→", 3), ("た", "↑", 2), ("こ", "↑", 1), ("み", "↑", 2), ("さ", "←", 4)],
        [("ろ", "↑", 1), ("む", "→", 3), ("や", "↑", 3), ("き", "↑", 1), ("ぬ", "←", 2)],
        [("の", "→", 4), ("す", "↑", 2), None, ("め", "←", 3), ("わ", "↑", 4)],
    ]
    b = [ctext(300, 34, "★からゴールまで進むと", 28),
         ctext(300, 72, "何が読める？", 28)]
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
    b.append(ctext(300, 546, "今の本当の時刻は？", 32))
    return b


RIDDLES = {55: r055, 56: r056, 57: r057, 58: r058, 59: r059, 60: r060, 61: r061, 62: r062, 63: r063}
