"""B12階, the game's area 12: riddles 1 to 9."""
import math

from pictures.look_b12_b10 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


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


def stone(p, x, y, w, h, fill=STONE):
    p.rect(x, y, w, h, fill=fill, stroke=STONE_EDGE, sw=3, rx=14)


def r001():
    p = Pic()
    p.text(300, 90, "絵と文字をつなげて読むと？", 34)
    eye(p, 170, 300, 110)
    p.text(318, 318, "+", 70)
    p.text(455, 330, "がね", 86)
    p.text(300, 520, "＝ ？", 56)
    return p


def weekday_picture(p, kind, cx, cy):
    """The thing a weekday's kanji names, about 50 across: 日 the sun, 月 the moon, 火 a
    flame, 水 a drop of water, 金 a gold coin, 土 a mound of earth."""
    if kind == "日":
        for k in range(8):
            a = k * math.pi / 4
            p.line(cx + 19 * math.cos(a), cy + 19 * math.sin(a), cx + 27 * math.cos(a), cy + 27 * math.sin(a),
                   stroke="#d9822b", sw=4)
        p.circle(cx, cy, 15, fill="#f2b233", stroke="#d9822b", sw=3)
    elif kind == "月":
        p.path(f"M{cx + 6},{cy - 24} A24,24 0 1 0 {cx + 6},{cy + 24} A18,18 0 1 1 {cx + 6},{cy - 24} Z",
               fill="#f0d060", stroke="#b8962a", sw=3)
    elif kind == "火":
        p.path(f"M{cx},{cy - 26} Q{cx + 22},{cy - 2} {cx + 16},{cy + 14} Q{cx + 10},{cy + 26} {cx},{cy + 26} "
               f"Q{cx - 10},{cy + 26} {cx - 16},{cy + 14} Q{cx - 20},{cy} {cx - 8},{cy - 12} "
               f"Q{cx - 6},{cy - 2} {cx - 2},{cy} Q{cx + 2},{cy - 14} {cx},{cy - 26} Z", fill="#d9532b", sw=3)
        p.path(f"M{cx},{cy + 2} Q{cx + 9},{cy + 12} {cx + 6},{cy + 18} Q{cx},{cy + 24} {cx - 6},{cy + 18} "
               f"Q{cx - 8},{cy + 10} {cx},{cy + 2} Z", fill="#f6c945", stroke="none", sw=0)
    elif kind == "水":
        p.path(f"M{cx},{cy - 26} Q{cx + 20},{cy} {cx + 16},{cy + 12} A16,16 0 0 1 {cx - 16},{cy + 12} "
               f"Q{cx - 20},{cy} {cx},{cy - 26} Z", fill="#4a8fc4", stroke="#2f5f86", sw=3)
        p.path(f"M{cx - 8},{cy + 6} Q{cx - 8},{cy + 14} {cx - 2},{cy + 17}", stroke="#ffffff", sw=3)
    elif kind == "金":
        p.circle(cx, cy, 23, fill=GOLD, stroke="#8a6a12", sw=3)
        p.circle(cx, cy, 16, fill="none", stroke="#8a6a12", sw=3)
        p.rect(cx - 6, cy - 6, 12, 12, fill="#ffffff", stroke="#8a6a12", sw=3)
    elif kind == "土":
        p.path(f"M{cx - 28},{cy + 18} Q{cx - 14},{cy - 22} {cx},{cy - 20} Q{cx + 16},{cy - 20} {cx + 28},{cy + 18} Z",
               fill="#9a6a3c", stroke="#5e3f22", sw=3)
        for dx, dy in ((-8, 2), (6, -6), (10, 8), (-14, 12)):
            p.circle(cx + dx, cy + dy, 3, fill="#5e3f22", stroke="none", sw=0)
    else:
        raise ValueError(kind)


def r002():
    # the week begins on Sunday; each day is shown by the thing its kanji names
    p = Pic()
    p.text(300, 90, "？は 何曜日？", 38)
    days = "日月火水？金土"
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
        else:
            weekday_picture(p, d, cx, 305)
        p.text(cx, 392, str(i + 1), 30, fill=col)
    for i in range(1, 7):
        p.line(x0 + w * i, 250, x0 + w * i, 410, stroke="#cfc3a8", sw=3)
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
    grid = ["くねもひ",
            "かのすさ",
            "ひえみろ",
            "せにりゆ"]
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


RIDDLES = {1: r001, 2: r002, 3: r003, 4: r004, 5: r005, 6: r006, 7: r007, 8: r008, 9: r009}
