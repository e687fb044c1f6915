"""B3階, the game's area 3: riddles 82 to 90."""
import itertools
import math

from pictures.look_b3_b1 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def card(x, y, w, h, top, bottom, tsize=64, bsize=34, tfont=M):
    return [R(x, y, w, h, PAPER, INK, 3, 10),
            T(x + w / 2, y + h * 0.55, top, tsize, tfont),
            C(x + w / 2, y + h - 32, 22, "none", SOFT, 2),
            T(x + w / 2, y + h - 20, bottom, bsize)]


STROKES = {"雨": 8, "一": 1, "魚": 11, "王": 4, "見": 7, "山": 3}
STRIP = "ゃねまんたもだしぬすぼほ"


def r082():
    word = "".join(STRIP[n - 1] for n in STROKES.values())
    assert word == "しゃぼんだま", word
    b = []
    for i, k in enumerate(STROKES):
        x = 50 + i * 86
        b.append(R(x, 100, 76, 100, PAPER, INK, 3, 10))
        b.append(T(x + 38, 172, k, 60))
        b.append(R(x + 10, 220, 56, 56, "#ffffff", INK, 3, 4))
    # the chain of kana, from the star along the links, turning back on the second row
    b.append(R(30, 335, 540, 170, SHADE, INK, 3, 14))
    at = [(70 + (i % 6 if i < 6 else 5 - i % 6) * 92, 390 + (i // 6) * 76) for i in range(len(STRIP))]
    for (x1, y1), (x2, y2) in zip(at, at[1:]):
        b.append(L(x1, y1, x2, y2, INK, 4))
    for (x, y), ch in zip(at, STRIP):
        b.append(C(x, y, 28, "#ffffff", INK, 3))
        b.append(T(x, y + 13, ch, 34))
    b.append(T(70, 352, "★", 22, V, RED))
    return page(b)


def r083():
    # every label is wrong; a silver coin came out of the box labelled 金と銀
    labels = ["金貨", "銀貨", "金と銀"]
    fits = []
    for contents in itertools.permutations(labels):
        if any(c == l for c, l in zip(contents, labels)):
            continue
        if contents[2] == "金貨":       # a silver coin cannot come out of a box of gold
            continue
        fits.append(contents)
    assert len(fits) == 1 and fits[0][1] == "金貨", fits
    b = [T(300, 58, "三つの箱の札はどれもまちがい。", 30),
         T(300, 100, "「金と銀」の箱から一枚出すと銀貨。", 30)]
    cols = ["#8a5a2b", "#8a5a2b", "#8a5a2b"]
    for i, lab in enumerate(labels):
        x = 45 + i * 180
        b.append(R(x, 190, 150, 150, cols[i], INK, 3, 8))
        b.append(R(x - 6, 170, 162, 40, "#a06a35", INK, 3, 6))
        b.append(R(x + 20, 235, 110, 60, PAPER, INK, 2, 6))
        b.append(T(x + 75, 277, "「" + lab + "」" if False else lab, 34 if len(lab) < 3 else 30))
    # the silver coin drawn from the third box
    b.append(C(480, 405, 36, "#d9dde0", INK, 3))
    b.append(T(480, 418, "銀", 34))
    b.append(L(480, 345, 480, 362, SOFT, 3))
    b.append(T(300, 520, "「銀貨」の札の箱の中身は？", 32))
    return page(b)


def r084():
    grid = ["かほとう", "びせぎら", "たきかち", "ばらずこ"]
    b = [T(300, 60, "赤い札を表から消すと", 32), T(300, 100, "何が残る？", 32)]
    words = ["鍵", "扉", "宝", "地図"]
    for i, w in enumerate(words):
        x = 75 + i * 150
        b.append(R(x - 60, 130, 120, 70, PAPER, RED, 3, 8))
        b.append(T(x, 180, w, 42, fill=RED))
    for r in range(4):
        for c in range(4):
            x, y = 140 + c * 80, 230 + r * 80
            b.append(R(x, y, 80, 80, PAPER, INK, 3))
            b.append(T(x + 40, y + 55, grid[r][c], 44))
    b.append(T(300, 580, "左上から右へ順に読む", 28, fill=SOFT))
    return page(b)


def r085():
    grid = ["るぎうめ", "そたひん", "のだかよ", "ーちさぎ"]
    holes = {(0, 2), (1, 0), (2, 1), (2, 3), (3, 0)}   # as drawn; flipped they give ぎんのかぎ
    flip = {(r, 3 - c) for r, c in holes}
    assert "".join(grid[r][c] for r, c in sorted(flip)) == "ぎんのかぎ"
    assert "".join(grid[r][c] for r, c in sorted(holes)) == "うそだよー"
    b = [T(300, 58, "カードを表に重ねると", 30), T(300, 98, "何が見える？", 30)]
    s = 62
    for r in range(4):
        for c in range(4):
            x, y = 30 + c * s, 170 + r * s
            b.append(R(x, y, s, s, PAPER, INK, 2))
            b.append(T(x + s / 2, y + 44, grid[r][c], 38))
            x2 = 322 + c * s
            if (r, c) in holes:
                b.append(R(x2, y, s, s, "#ffffff", INK, 2))
            else:
                b.append(R(x2, y, s, s, "#4a3b2c", INK, 2))
    b.append(R(30, 170, 4 * s, 4 * s, "none", INK, 4))
    b.append(R(322, 170, 4 * s, 4 * s, "none", INK, 4))
    b.append(T(154, 460, "表", 30))
    b.append(T(446, 460, "穴あきカード", 30))
    b.append(T(446, 505, "（うら側から見たところ）", 24, fill=RED))
    b.append(T(300, 570, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


def r086():
    # the animals by the kanji of the twelve-year cycle; cat, fox and raccoon dog by their own
    cards = [("申", "た"), ("猫", "え"), ("丑", "ま"), ("狐", "ほ"), ("戌", "け"),
             ("子", "ひ"), ("狸", "さ"), ("巳", "ば"), ("寅", "わ"), ("卯", "り")]
    zodiac = "子丑寅卯辰巳午未申酉戌亥"
    got = "".join(s for _, s in sorted((zodiac.index(n), s) for n, s in cards if n in zodiac))
    assert got == "ひまわりばたけ", got
    b = [T(300, 70, "正しく並べて読め", 38)]
    for i, (n, s) in enumerate(cards):
        x = 30 + (i % 5) * 110
        y = 120 + (i // 5) * 210
        b.append(R(x, y, 100, 180, PAPER, INK, 3, 10))
        b.append(T(x + 50, y + 88, n, 60))
        b.append(C(x + 50, y + 135, 26, "none", SOFT, 2))
        b.append(T(x + 50, y + 148, s, 36))
    return page(b)


MIRROR_FACE = {1: "み", 2: "ん", 3: "う", 4: "せ", 5: "さ", 6: "ゆ", 7: "か", 8: "ね",
               9: "る", 10: "ま", 11: "ふ", 12: "の"}
MIRROR_TIMES = [(7, 5), (11, 15), (4, 10)]


def mirrored(pos):
    """Where a hand pointing at pos (1..12) shows in a mirror."""
    return 12 - pos if pos != 12 else 12


def r087():
    face = MIRROR_FACE
    real = "".join(face[h] + face[m // 5] for h, m in MIRROR_TIMES)
    assert real == "かみふうせん", real
    # read as they show, the clocks give nothing
    shown = "".join(face[mirrored(h)] + face[mirrored(m // 5)] for h, m in MIRROR_TIMES)
    assert shown == "さふみるねま", shown
    cx, cy, rad = 300, 190, 140
    b = [C(cx, cy, rad, PAPER, INK, 5), C(cx, cy, 6, INK, INK, 1)]
    for h, s in face.items():
        a = math.radians(h * 30 - 90)
        b.append(T(cx + math.cos(a) * 110, cy + math.sin(a) * 110 + 14, s, 38))
        b.append(L(cx + math.cos(a) * 131, cy + math.sin(a) * 131,
                   cx + math.cos(a) * 140, cy + math.sin(a) * 140, INK, 3))
    # the three clocks, seen in a mirror
    b.append(R(28, 352, 544, 190, "#e4eef2", "#8a9aa4", 6, 16))
    for k in range(3):
        b.append(L(60 + k * 190, 530, 130 + k * 190, 364, "#ffffff", 7))
    for i, (h, m) in enumerate(MIRROR_TIMES):
        x, y, r = 112 + i * 188, 447, 74
        b.append(C(x, y, r, "#ffffff", INK, 4))
        for t in range(12):
            a = math.radians(t * 30 - 90)
            b.append(L(x + math.cos(a) * (r - 12), y + math.sin(a) * (r - 12),
                       x + math.cos(a) * (r - 3), y + math.sin(a) * (r - 3), INK, 3))
        b.append(T(x, y + 40, "とけい", 15, fill=SOFT,
                   extra=f'transform="translate({2 * x} 0) scale(-1 1)"'))
        hour = math.radians((12 - (h + m / 60)) * 30 - 90)
        minute = math.radians((12 - m / 5) * 30 - 90)
        b.append(L(x, y, x + math.cos(hour) * 36, y + math.sin(hour) * 36, INK, 8))
        b.append(L(x, y, x + math.cos(minute) * 58, y + math.sin(minute) * 58, INK, 4))
        b.append(C(x, y, 5, INK, INK, 1))
        b.append(T(x, 585, "□□", 30, V, SOFT))
    return page(b)


def r088():
    goro = {"い": 1, "ふ": 2, "ろ": 6, "し": 4, "お": 0, "や": 8, "く": 9, "は": 8, "な": 7, "さ": 3, "み": 3}

    def num(w):
        return int("".join(str(goro[c]) for c in w))
    assert num("いし") + num("ふろ") == num("しお")
    assert num("いや") + num("ろく") == num("はな")
    assert num("しお") + num("はさみ") == num("はなみ")
    b = [T(300, 80, "□に入る言葉は？", 36)]
    rows = [("いし", "ふろ", "しお"), ("いや", "ろく", "はな"), ("しお", "はさみ", "？")]
    for i, (a, c, d) in enumerate(rows):
        y = 190 + i * 115 + (25 if i == 2 else 0)
        fill = RED if i == 2 else INK
        b.append(T(95, y, a, 48, fill=fill))
        b.append(T(180, y, "＋", 44, fill=fill))
        b.append(T(290, y, c, 48, fill=fill))
        b.append(T(397, y, "＝", 44, fill=fill))
        if d == "？":
            b.append(R(440, y - 48, 130, 64, "#ffffff", RED, 3, 6))
        else:
            b.append(T(500, y, d, 48, fill=fill))
    b.append(L(60, 375, 540, 375, SOFT, 2, 'stroke-dasharray="8 8"'))
    b.append(T(300, 540, "答えはひらがな3文字", 28, fill=SOFT))
    return page(b)


def r089():
    word = "るりいろ"
    defs = ('<clipPath id="top"><rect x="0" y="0" width="600" height="242"/></clipPath>'
            '<clipPath id="bot"><rect x="0" y="242" width="600" height="200"/></clipPath>')
    b = [T(300, 62, "二枚のカードを正しく重ねると？", 32)]
    # card A: top halves
    b.append(R(60, 110, 480, 180, PAPER, INK, 3, 12))
    b.append(T(88, 145, "★", 28, V, GOLD))
    b.append('<g clip-path="url(#top)">' + T(300, 280, word, 100, extra='letter-spacing="12"') + "</g>")
    # card B: bottom halves, the whole card upside down
    inner = (R(60, 110, 480, 180, PAPER, INK, 3, 12) + T(88, 145, "★", 28, V, GOLD)
             + '<g clip-path="url(#bot)">' + T(300, 280, word, 100, extra='letter-spacing="12"') + "</g>")
    b.append(f'<g transform="translate(0 200)"><g transform="rotate(180 300 200)">'
             f'<g transform="translate(0 0)">{inner}</g></g></g>')
    b.append(T(300, 560, "答えはひらがな4文字", 28, fill=SOFT))
    return page(b, defs)


# two kanji crosses: the kanji before the centre (arrow in) and after it (arrow out)
CROSSES = [("小", ["大", "最"], ["川", "説"]), ("判", ["裁", "評"], ["断", "子"])]


def cross(cx, cy, before, after):
    """A cross of four kanji round an empty centre square; arrows run in reading order."""
    out = [R(cx - 32, cy - 32, 64, 64, "#f2c94c", INK, 4, 6), T(cx, cy + 14, "？", 38, V)]
    spots = [(0, -1), (-1, 0), (1, 0), (0, 1)]   # top, left, right, bottom
    for (dx, dy), k, inward in zip(spots, [before[0], before[1], after[0], after[1]],
                                   [True, True, False, False]):
        x, y = cx + dx * 96, cy + dy * 96
        out.append(R(x - 32, y - 32, 64, 64, PAPER, INK, 3, 6))
        out.append(T(x, y + 16, k, 44))
        ax, ay = cx + dx * 48, cy + dy * 48
        arrow = {(0, -1): "↓↑", (-1, 0): "→←", (1, 0): "←→", (0, 1): "↑↓"}[(dx, dy)]
        out.append(T(ax, ay + 10, arrow[0] if inward else arrow[1], 28, V, RED))
    return out


def r090():
    assert "".join(c for c, _, _ in CROSSES) == "小判"
    b = [T(300, 56, "？に入る漢字を 左から読め", 32),
         T(300, 96, "矢印の向きに読むと 言葉になる", 26, fill=SOFT)]
    for i, (_, before, after) in enumerate(CROSSES):
        b += cross(167 + i * 266, 310, before, after)
    b.append(L(300, 170, 300, 450, SOFT, 3, dash="8 8"))
    return page(b)


RIDDLES = {82: r082, 83: r083, 84: r084, 85: r085, 86: r086, 87: r087, 88: r088, 89: r089, 90: r090}
