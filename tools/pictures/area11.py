"""B11階, the game's area 11: riddles 10 to 18."""
import math

from pictures.look_b12_b10 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def key(p, cx, cy, s):
    """An old key lying horizontally, ring on the left."""
    gold, dark = GOLD, "#8a6414"
    p.circle(cx - 0.7 * s, cy, 0.32 * s, fill=gold, stroke=dark, sw=5)
    p.circle(cx - 0.7 * s, cy, 0.14 * s, fill=PAPER, stroke=dark, sw=4)
    p.rect(cx - 0.4 * s, cy - 0.07 * s, 1.3 * s, 0.14 * s, fill=gold, stroke=dark, sw=4, rx=3)
    p.rect(cx + 0.55 * s, cy + 0.05 * s, 0.12 * s, 0.3 * s, fill=gold, stroke=dark, sw=4)
    p.rect(cx + 0.75 * s, cy + 0.05 * s, 0.12 * s, 0.22 * s, fill=gold, stroke=dark, sw=4)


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


def ngon(p, n, cx, cy, r, fill):
    pts = [(cx + r * math.cos(-math.pi / 2 + 2 * math.pi * i / n),
            cy + r * math.sin(-math.pi / 2 + 2 * math.pi * i / n)) for i in range(n)]
    p.poly(pts, fill=fill, sw=4)


# four lanterns hang from a beam, each with a candle burnt down to its own height (in units)
CANDLES010 = [("そ", 48), ("ろ", 112), ("く", 26), ("う", 80)]


def r010():
    order = "".join(ch for _, ch in sorted((-h, ch) for ch, h in CANDLES010))
    assert order == "ろうそく", order
    heights = sorted(h for _, h in CANDLES010)
    assert all(b - a >= 20 for a, b in zip(heights, heights[1:]))   # each plainly longer
    p = Pic()
    p.text(300, 80, "火が長く もつ順に 読むと？", 36)
    p.line(40, 140, 560, 140, stroke="#7a5230", sw=6)
    for i, (ch, h) in enumerate(CANDLES010):
        x = 120 + i * 120
        p.line(x, 140, x, 170, sw=3)
        p.poly([(x - 44, 190), (x, 166), (x + 44, 190)], fill=INK, sw=3)
        p.rect(x - 40, 190, 80, 170, fill="#f6e3a4", stroke=INK, sw=4, rx=6)
        top = 350 - h
        p.rect(x - 12, top, 24, h, fill="#fffaf0", stroke=INK, sw=3, rx=3)
        p.line(x, top, x, top - 8, sw=3)
        p.ellipse(x, top - 20, 8, 14, fill="#e26d2b", sw=0)
        p.rect(x - 48, 360, 96, 16, fill=INK, stroke=INK, sw=3, rx=3)
        p.rect(x - 34, 400, 68, 64, fill="#ffffff", sw=3, rx=10)
        p.text(x, 446, ch, 40)
    p.text(300, 540, "（ろうは どれも 同じ速さで もえる）", 28)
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
    # lanterns stacked in triangles of one, two, three and four rows; each lantern about 46 tall
    def tri(cx, top, rows, s=46):
        for r in range(rows):
            for k in range(r + 1):
                x = cx + (k - r / 2) * s * 1.05
                y = top + r * s * 1.35
                lantern(p, x, y, s)
    tri(80, 200, 1)
    tri(215, 185, 2)
    tri(430, 170, 3)
    tri(160, 345, 4)
    p.rect(350, 360, 180, 190, fill="#fff6dc", sw=4, rx=12)
    p.text(440, 495, "？", 110)
    for x, y in ((140, 205), (312, 205)):
        p.text(x, y, "→", 36)
    p.text(300, 470, "→", 36)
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


RIDDLES = {10: r010, 11: r011, 12: r012, 13: r013, 14: r014, 15: r015, 16: r016, 17: r017, 18: r018}
