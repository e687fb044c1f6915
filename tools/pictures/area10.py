"""B10階, the game's area 10: riddles 19 to 27."""
from pictures.look_b12_b10 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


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
    p.text(56, y0 + s / 2 - 4, "入口", 28)
    p.text(56, y0 + s / 2 + 34, "→", 36)
    p.text(min(x0 + n * s + 44, 542), y0 + (n - 1) * s + s / 2 - 4, "出口", 28)
    p.text(min(x0 + n * s + 44, 542), y0 + (n - 1) * s + s / 2 + 34, "→", 36)
    return p


def r022():
    p = Pic()
    p.text(300, 70, "どちらも つりあっている", 34)
    balance(p, 300, 200, ["circle"] * 4, ["square"])
    balance(p, 300, 390, ["square"] * 4, ["triangle"])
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
    p.text(300, 566, "答えは ひらがな3文字", 30)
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
    mountain(p, 482, 250, 62)
    grid = ["ほつか", "しうや", "さまろ"]
    s = 88
    x0, y0 = 300 - 1.5 * s, 300
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            tile(p, x0 + c * s + 3, y0 + r * s + 3, ch, w=s - 6, size=50)
    return p


RIDDLES = {19: r019, 20: r020, 21: r021, 22: r022, 23: r023, 24: r024, 25: r025, 26: r026, 27: r027}
