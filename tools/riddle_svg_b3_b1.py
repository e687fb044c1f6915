#!/usr/bin/env python3
"""Draws the riddle pictures of floors B3, B2 and B1 (riddles 82 to 108).

Writes assets/riddles/svg/issue082.svg ... issue108.svg, the sources that
tools/build_pictures.sh turns into PNGs. Standard library only.

Where a riddle rests on a small logic puzzle, the puzzle is checked here
before its picture is written (a single solution, the intended one), so a
change to the data that breaks the riddle stops the script.

    python3 tools/riddle_svg_b3_b1.py          # all 27 pictures
    python3 tools/riddle_svg_b3_b1.py 85 91    # only these riddles
"""
import itertools
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "riddles" / "svg"

BG = "#f7f1e3"
INK = "#2b2118"
SOFT = "#8a7a66"
RED = "#b03a2e"
GOLD = "#c9a227"
PAPER = "#fffaf0"
SHADE = "#e8d9b5"
M = "M PLUS 1"
V = "VL Gothic"

KANA = ("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
        "まみむめもやゆよらりるれろわをん")
DAKU = dict(zip("がぎぐげござじずぜぞだぢづでどばびぶべぼ",
                "かきくけこさしすせそたちつてとはひふへほ"))


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def T(x, y, s, size=32, font=M, fill=INK, anchor="middle", weight="normal", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" fill="{fill}" '
            f'text-anchor="{anchor}" font-weight="{weight}" {extra}>{esc(s)}</text>')


def R(x, y, w, h, fill="none", stroke=INK, sw=3, rx=0, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" {extra}/>')


def L(x1, y1, x2, y2, stroke=INK, sw=3, extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" '
            f'stroke-width="{sw}" stroke-linecap="round" {extra}/>')


def C(x, y, r, fill="none", stroke=INK, sw=3):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def page(body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">\n'
            + (f"<defs>{defs}</defs>\n" if defs else "")
            + f'<rect x="0" y="0" width="600" height="600" fill="{BG}"/>\n'
            + f'<rect x="10" y="10" width="580" height="580" fill="none" stroke="{SOFT}" stroke-width="2" rx="14"/>\n'
            + "\n".join(body) + "\n</svg>\n")


def pos(ch):
    """Position of a kana in the 46-letter order (あ = 1); voiced kana count as their plain kana."""
    return KANA.index(DAKU.get(ch, ch)) + 1


def card(x, y, w, h, top, bottom, tsize=64, bsize=34, tfont=M):
    return [R(x, y, w, h, PAPER, INK, 3, 10),
            T(x + w / 2, y + h * 0.55, top, tsize, tfont),
            C(x + w / 2, y + h - 32, 22, "none", SOFT, 2),
            T(x + w / 2, y + h - 20, bottom, bsize)]


# ---------------------------------------------------------------- B3 (82-90)

def r082():
    b = [T(300, 70, "画数の少ない順に読め", 36)]
    cards = [("音", "ら"), ("右", "く"), ("雨", "び"), ("王", "か"), ("見", "と"), ("糸", "し")]
    for i, (k, s) in enumerate(cards):
        x = 60 + (i % 3) * 170
        y = 115 + (i // 3) * 205
        b += card(x, y, 140, 180, k, s, 80, 34)
    b.append(T(300, 565, "答えはひらがな6文字", 28, fill=SOFT))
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
    b = [T(300, 60, "読みの文字を表から消し", 32), T(300, 100, "残った文字を読め", 32)]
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
    b = [T(300, 58, "右のカードを左右に裏返して", 30), T(300, 98, "左の表に重ねると？", 30)]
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
    b.append(T(446, 510, "←  裏返す  →", 30, V, RED))
    b.append(T(300, 570, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


def r086():
    cards = [("サル", "む"), ("ネコ", "え"), ("ウシ", "ん"), ("キツネ", "ほ"), ("イヌ", "り"),
             ("ネズミ", "き"), ("タヌキ", "さ"), ("ヘビ", "ん"), ("トラ", "の"), ("ウサギ", "か")]
    zodiac = "ネズミ ウシ トラ ウサギ タツ ヘビ ウマ ヒツジ サル トリ イヌ イノシシ".split()
    got = "".join(s for _, s in sorted((zodiac.index(n), s) for n, s in cards if n in zodiac))
    assert got == "きんのかんむり", got
    b = [T(300, 70, "十二支の順に読め", 38)]
    for i, (n, s) in enumerate(cards):
        x = 30 + (i % 5) * 110
        y = 120 + (i // 5) * 210
        b.append(R(x, y, 100, 180, PAPER, INK, 3, 10))
        b.append(T(x + 50, y + 80, n, 32 if len(n) < 3 else 28))
        b.append(C(x + 50, y + 135, 26, "none", SOFT, 2))
        b.append(T(x + 50, y + 148, s, 36))
    b.append(T(300, 560, "答えはひらがな7文字", 28, fill=SOFT))
    return page(b)


def r087():
    face = {1: "や", 2: "み", 3: "か", 4: "へ", 5: "の", 6: "ね", 7: "ひ", 8: "う",
            9: "さ", 10: "る", 11: "つ", 12: "ま"}
    times = [(7, 10), (11, 25), (4, 5)]
    read = "".join(face[h] + face[m // 5] for h, m in times)
    assert read == "ひみつのへや", read
    cx, cy, rad = 300, 260, 170
    b = [T(300, 56, "短針・長針の順に文字を読め", 32),
         C(cx, cy, rad, PAPER, INK, 5), C(cx, cy, 8, INK, INK, 1)]
    for h, s in face.items():
        a = math.radians(h * 30 - 90)
        b.append(T(cx + math.cos(a) * 135, cy + math.sin(a) * 135 + 15, s, 42))
        b.append(L(cx + math.cos(a) * 160, cy + math.sin(a) * 160,
                   cx + math.cos(a) * 170, cy + math.sin(a) * 170, INK, 4))
    for i, (h, m) in enumerate(times):
        x = 110 + i * 190
        b.append(R(x - 80, 470, 160, 64, "#ffffff", INK, 3, 8))
        b.append(T(x, 516, f"{h}:{m:02d}", 40))
        b.append(T(x, 575, "□□", 34, V, SOFT))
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


def r090():
    groups = [["□ども", "□たつ", "□けし"], ["そ□", "□ら", "こと□"], ["み□な", "り□ご", "ぱ□だ"]]
    b = [T(300, 58, "同じグループの□には同じ文字", 30), T(300, 98, "①②③の順に読むと？", 30)]
    marks = "①②③"
    for i, g in enumerate(groups):
        x = 25 + i * 188
        b.append(R(x, 140, 174, 330, PAPER, INK, 3, 10))
        b.append(T(x + 87, 190, marks[i], 34, V, RED))
        for j, w in enumerate(g):
            b.append(T(x + 87, 265 + j * 70, w, 36))
    b.append(T(300, 540, "□には1文字ずつ入る", 28, fill=SOFT))
    return page(b)


# ---------------------------------------------------------------- B2 (91-99)

LATIN_GIVEN = [[3, 0, 0, 2, 0], [0, 0, 0, 5, 4], [0, 0, 5, 0, 0], [2, 0, 0, 0, 3], [0, 4, 0, 0, 1]]
LATIN_SHADED = [((0, 1), "た"), ((1, 1), "あ"), ((3, 2), "ま"), ((4, 3), "た")]


def latin_solutions(grid, limit=2):
    g = [row[:] for row in grid]
    sols = []

    def rec(i):
        if len(sols) >= limit:
            return
        if i == 25:
            sols.append([row[:] for row in g])
            return
        r, c = divmod(i, 5)
        if g[r][c]:
            rec(i + 1)
            return
        for v in range(1, 6):
            if v in g[r] or any(g[k][c] == v for k in range(5)):
                continue
            g[r][c] = v
            rec(i + 1)
            g[r][c] = 0
    rec(0)
    return sols


def r091():
    sols = latin_solutions(LATIN_GIVEN)
    assert len(sols) == 1, "the square must have exactly one solution"
    word = "".join(KANA[KANA.index(row_head) + sols[0][r][c] - 1] for (r, c), row_head in LATIN_SHADED)
    assert word == "たいまつ", word
    b = [T(300, 52, "縦と横の各列に 1〜5 が一つずつ", 28),
         T(300, 92, "色マスは 行の文字＋数字の段", 28),
         T(300, 130, "（例：さ＋2＝し）", 28, fill=SOFT)]
    s = 72
    x0, y0 = 120, 160
    shaded = dict(LATIN_SHADED)
    for r in range(5):
        for c in range(5):
            x, y = x0 + c * s, y0 + r * s
            fill = "#f2c94c" if (r, c) in shaded else PAPER
            b.append(R(x, y, s, s, fill, INK, 2))
            if LATIN_GIVEN[r][c]:
                b.append(T(x + s / 2, y + 50, str(LATIN_GIVEN[r][c]), 40))
            if (r, c) in shaded:
                b.append(T(x + 18, y + 28, shaded[(r, c)], 26, fill=RED))
    b.append(R(x0, y0, 5 * s, 5 * s, "none", INK, 5))
    b.append(T(300, 560, "色マスを左上から順に読め", 28))
    return page(b)


def r092():
    hand = {0: "グー", 2: "チョキ", 5: "パー"}
    beats = {"グー": "チョキ", "チョキ": "パー", "パー": "グー"}
    pairs = [(("か", 0), ("ふ", 2)), (("た", 0), ("ん", 5)), (("ぬ", 2), ("ほ", 5)), (("し", 0), ("き", 5))]
    won = ""
    for (a, fa), (c, fc) in pairs:
        ha, hc = hand[fa], hand[fc]
        assert ha != hc
        won += a if beats[ha] == hc else c
    assert won == "かんぬき", won
    b = [T(300, 52, "門を閉ざすものは？", 34),
         T(300, 96, "立てた指の数でじゃんけん", 30),
         T(300, 136, "勝った方の文字を左上の組から読め", 30)]
    for i, ((a, fa), (c, fc)) in enumerate(pairs):
        x = 20 + (i % 2) * 285
        y = 170 + (i // 2) * 190
        b.append(R(x, y, 275, 170, "#fbf3df", SOFT, 2, 12))
        for j, (ch, f) in enumerate(((a, fa), (c, fc))):
            cx = x + 68 + j * 139
            b.append(R(cx - 50, y + 15, 100, 140, PAPER, INK, 3, 10))
            b.append(T(cx, y + 62, ch, 40))
            b.append(T(cx, y + 128, f"指{f}本", 30, fill=RED))
        b.append(T(x + 137, y + 95, "対", 28, fill=SOFT))
    b.append(T(300, 575, "答えはひらがな4文字", 28, fill=SOFT))
    return page(b)


def r093():
    # four keepers stand before doors 1-4, left to right; the clues fix the order
    tags = {"タヌキ": "ば", "ネコ": "ん", "ウサギ": "も", "キツネ": "ん"}   # shown in this order
    found = []
    for p in itertools.permutations(range(4)):
        u, k, t, n = p
        if k in (0, 3) or t != k + 1 or not u < n or abs(n - k) == 1:
            continue
        found.append(p)
    assert found == [(0, 1, 2, 3)], found
    b = [T(300, 50, "四匹が門の前に一列に並ぶ", 30)]
    names = list(tags.items())
    b.append(R(40, 72, 520, 100, PAPER, INK, 2, 10))
    for i, (n, t) in enumerate(names):
        x = 170 + (i % 2) * 260
        y = 112 + (i // 2) * 44
        b.append(T(x, y, n + "の札「" + t + "」", 28, fill=RED))
    clues = ["① キツネは端にいない", "② タヌキはキツネのすぐ右",
             "③ ウサギはネコより左", "④ ネコとキツネは隣でない"]
    for i, cl in enumerate(clues):
        b.append(T(60, 218 + i * 42, cl, 28, anchor="start"))
    for i in range(4):
        x = 45 + i * 135
        b.append(R(x, 420, 110, 120, "#d8c8a8", INK, 3, 6))
        b.append(f'<path d="M{x} 420 Q{x + 55} 385 {x + 110} 420" fill="#d8c8a8" stroke="{INK}" stroke-width="3"/>')
        b.append(T(x + 55, 495, str(i + 1), 44))
    b.append(T(300, 575, "1の門から順に札を読め", 28))
    return page(b)


def r094():
    pairs = [("て", "な"), ("あ", "け"), ("ら", "る"), ("ほ", "め"), ("す", "な")]
    got = "".join(KANA[(pos(a) + pos(c)) // 2 - 1] for a, c in pairs)
    assert all((pos(a) + pos(c)) % 2 == 0 for a, c in pairs) and got == "とおりみち", got
    assert KANA[(pos("あ") + pos("う")) // 2 - 1] == "い" and KANA[(pos("き") + pos("す")) // 2 - 1] == "こ"
    b = [T(300, 56, "□に入る文字をつなげると？", 32)]
    ex = [("あ", "う", "い"), ("き", "す", "こ")]
    for i, (a, c, d) in enumerate(ex):
        y = 125 + i * 60
        b.append(T(110, y, "例", 28, fill=SOFT))
        b.append(T(215, y, f"{a} ・ {c}", 38))
        b.append(T(325, y - 2, "→", 36, V))
        b.append(T(400, y, d, 38))
    b.append(L(60, 210, 540, 210, SOFT, 2))
    for i, (a, c) in enumerate(pairs):
        y = 265 + i * 62
        b.append(T(215, y, f"{a} ・ {c}", 38))
        b.append(T(325, y - 2, "→", 36, V))
        b.append(R(375, y - 40, 52, 52, "#ffffff", RED, 3, 4))
    b.append(T(300, 585, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


def r095():
    words = [("宝石", "ほうせき"), ("世界", "せかい"), ("朝", "あさ"), ("二つ", "ふたつ")]
    ordered = sorted(w for _, w in words)
    assert "".join(w[i] for i, w in enumerate(ordered)) == "あかつき"
    b = [T(300, 52, "読みを五十音順に上から入れよ", 30)]
    for i, (k, _) in enumerate(words):
        x = 80 + i * 147
        b.append(R(x - 62, 82, 124, 70, PAPER, INK, 3, 8))
        b.append(T(x, 133, k, 40))
    s = 64
    for r, w in enumerate(ordered):
        for c in range(len(w)):
            x, y = 160 + c * s, 190 + r * (s + 14)
            fill = "#f2c94c" if c == r else "#ffffff"
            b.append(R(x, y, s, s, fill, INK, 3))
    b.append(T(300, 540, "色マスを上から読むと？", 32))
    return page(b)


SEIMON = ["#######" + "." + "###.###",
          "...#..." + "." + "#.#.#.#",
          "...#..." + "." + "###.###",
          ".#.###." + "." + "#.#.#.#",
          ".#.#..." + "." + "###.###",
          ".#.#..." + "." + "#.....#",
          "#######" + "." + "#.....#"]


def r096():
    hira = "あいうえおくけこさしすそたちつてとなぬねのはひふほまみむめやゆよるれろわ"
    kata = "アイウエオクケコサシスソタチツテトナヌネノハヒフホマミムメヤユヨルレロワ"
    assert len(hira) == len(kata)
    b = [T(300, 60, "ひらがなのマスを塗りつぶすと？", 32)]
    s = 38
    x0, y0 = (600 - 15 * s) / 2, 140
    n = 0
    for r, row in enumerate(SEIMON):
        for c, ch in enumerate(row):
            n = (n * 17 + 11 + r * 7 + c * 3) % len(hira)
            glyph = hira[n] if ch == "#" else kata[n]
            x, y = x0 + c * s, y0 + r * s
            b.append(R(x, y, s, s, "#ffffff", SOFT, 1))
            b.append(T(x + s / 2, y + 29, glyph, 28))
    b.append(R(x0, y0, 15 * s, 7 * s, "none", INK, 3))
    b.append(T(300, 480, "浮かんだものを", 30))
    b.append(T(300, 525, "ひらがなで答えよ", 30))
    return page(b)


def r097():
    lines = ["門の前の石の上に", "古い鍵の束がある。", "この絵の中に「の」は", "全部でいくつ？"]
    assert sum(ln.count("の") for ln in lines) == 7
    b = [R(60, 110, 480, 380, PAPER, INK, 3, 12)]
    for i, ln in enumerate(lines):
        b.append(T(300, 200 + i * 80, ln, 40))
    return page(b)


def r098():
    qs = [("そ", "＋", "く"), ("き", "＋", "い"), ("お", "－", "え"), ("さ", "＋", "こ")]

    def val(a, op, c):
        return pos(a) + pos(c) if op == "＋" else pos(a) - pos(c)
    assert "".join(KANA[val(*q) - 1] for q in qs) == "ぬけあな"
    assert KANA[pos("か") + pos("お") - 1] == "さ" and KANA[pos("い") + pos("い") - 1] == "え"
    b = [T(300, 56, "□に入る文字をつなげると？", 32)]
    for i, ex in enumerate(["か ＋ お ＝ さ", "い ＋ い ＝ え"]):
        b.append(T(300, 120 + i * 55, ex, 38, fill=SOFT))
    b.append(L(60, 205, 540, 205, SOFT, 2))
    for i, (a, op, c) in enumerate(qs):
        y = 265 + i * 70
        b.append(T(220, y, f"{a} {op} {c}", 40))
        b.append(T(335, y, "＝", 40))
        b.append(R(375, y - 42, 56, 56, "#ffffff", RED, 3, 4))
    b.append(T(300, 575, "答えはひらがな4文字", 28, fill=SOFT))
    return page(b)


GRID099 = ["たひあのら", "みたけすあ", "ごのみます"]


def r099():
    cells = "".join(GRID099)
    count = {ch: cells.count(ch) for ch in cells}
    assert all(n in (1, 2) for n in count.values())
    left = "".join(ch for ch in cells if count[ch] == 1)
    assert left == "ひらけごま", left
    b = [T(300, 58, "門をひらく呪文は？", 36),
         T(300, 110, "二度出てくる文字は二つとも消せ", 30)]
    s = 100
    x0, y0 = 50, 170
    for r, row in enumerate(GRID099):
        for c, ch in enumerate(row):
            x, y = x0 + c * s, y0 + r * s
            b.append(R(x, y, s, s, PAPER, INK, 3))
            b.append(T(x + s / 2, y + 68, ch, 56))
    b.append(R(x0, y0, 5 * s, 3 * s, "none", INK, 5))
    b.append(T(300, 530, "残りを左上から順に読め", 30))
    b.append(T(300, 575, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


# ---------------------------------------------------------------- B1 (100-108)

GRID = ["あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの",
        "はひふへほ", "まみむめも", "や・ゆ・よ", "らりるれろ", "わ・・・を"]


def gyou_dan(top, bottom):
    """The kana in the column (行) of top and the vowel row (段) of bottom; top keeps its voicing."""
    def where(ch):
        ch = DAKU.get(ch, ch)
        return next((g, row.index(ch)) for g, row in enumerate(GRID) if ch in row)
    col, _ = where(top)
    _, dan = where(bottom)
    ch = GRID[col][dan]
    assert ch != "・"
    if top in DAKU:
        ch = {v: k for k, v in DAKU.items()}[ch]
    return ch


def r100():
    code, key = "とどうめ", "なかにわ"
    assert "".join(gyou_dan(a, c) for a, c in zip(code, key)) == "ただいま"
    assert gyou_dan("け", "し") == "き" and gyou_dan("そ", "あ") == "さ"
    b = [T(300, 52, "上の文字を下の鍵で読みかえよ", 30)]
    for i, (a, c, d) in enumerate([("け", "し", "き"), ("そ", "あ", "さ")]):
        x = 170 + i * 260
        b.append(T(x - 90, 130, "例", 28, fill=SOFT))
        b.append(T(x, 115, a, 38))
        b.append(T(x, 160, c, 38, fill=RED))
        b.append(T(x + 55, 140, "→", 32, V))
        b.append(T(x + 105, 142, d, 40))
    b.append(L(60, 195, 540, 195, SOFT, 2))
    for i, ch in enumerate(code):
        x = 150 + i * 100
        b.append(R(x - 40, 225, 80, 80, PAPER, INK, 3, 6))
        b.append(T(x, 280, ch, 46))
    # the key: bow on the left, blade with the key word
    b.append(C(75, 380, 45, GOLD, INK, 4))
    b.append(C(75, 380, 16, BG, INK, 3))
    b.append(R(118, 350, 440, 60, GOLD, INK, 4, 8))
    for i, ch in enumerate(key):
        b.append(T(150 + i * 100, 396, ch, 44, fill=RED))
    for i in range(4):
        b.append(R(140 + i * 100, 410, 22, 26 + (i % 2) * 14, GOLD, INK, 3))
    for i in range(4):
        x = 150 + i * 100
        b.append(R(x - 32, 475, 64, 64, "#ffffff", INK, 3, 4))
    b.append(T(300, 585, "答えはひらがな4文字", 28, fill=SOFT))
    return page(b)


LOCK_CLUES = [("147", "一つ合うが場所がちがう"), ("189", "一つ合い場所も正しい"),
              ("964", "二つ合うが場所がちがう"), ("523", "どれも合わない"),
              ("286", "一つ合うが場所がちがう")]
LOCK_SCORE = {"一つ合うが場所がちがう": (0, 1), "一つ合い場所も正しい": (1, 0),
              "二つ合うが場所がちがう": (0, 2), "どれも合わない": (0, 0)}


def r101():
    def score(code, guess):
        right = sum(1 for a, c in zip(code, guess) if a == c)
        return right, len(set(code) & set(guess)) - right
    sols = [c for c in map("".join, itertools.permutations("0123456789", 3))
            if all(score(c, g) == LOCK_SCORE[t] for g, t in LOCK_CLUES)]
    assert sols == ["679"], sols
    b = [T(300, 52, "最後の錠の番号は？", 34),
         T(300, 92, "3桁。同じ数字は使わない", 28, fill=SOFT)]
    for i, (g, t) in enumerate(LOCK_CLUES):
        y = 130 + i * 78
        for j, d in enumerate(g):
            b.append(R(40 + j * 54, y, 48, 60, "#ffffff", INK, 3, 6))
            b.append(T(64 + j * 54, y + 45, d, 38))
        b.append(T(215, y + 42, t, 27, anchor="start"))
    for j in range(3):
        b.append(R(195 + j * 74, 525, 64, 60, "#f2c94c", INK, 3, 6))
        b.append(T(227 + j * 74, 568, "？", 36, V))
    return page(b)


def r102():
    b = [T(300, 50, "色マスを①から順に読め", 32)]
    minis = [("①", "春 夏 □□ 冬", 2, 0), ("②", "□□ → きいろ → あか", 2, 1),
             ("③", "ざ じ ず ぜ □", 1, 0), ("④", "ド レ ミ ファ ソ □ シ", 1, 0)]
    for i, (m, text, n, hi) in enumerate(minis):
        y = 80 + i * 92
        b.append(R(30, y, 540, 80, PAPER, INK, 3, 10))
        b.append(T(62, y + 52, m, 32, V, RED))
        b.append(T(310, y + 52, text, 34, V if "→" in text or "□" in text else M))
    # answer boxes of each mini, with the coloured one
    ans = [(2, 0), (2, 1), (1, 0), (1, 0)]
    x = 76
    for i, (n, hi) in enumerate(ans):
        for j in range(n):
            fill = "#f2c94c" if j == hi else "#ffffff"
            b.append(R(x, 500, 56, 56, fill, INK, 3))
            x += 56
        b.append(T(x - 28 * n, 490, "①②③④"[i], 28, V, SOFT))
        x += 30
    return page(b)


SEG = {"a": (0, 0, 1, 0), "b": (1, 0, 1, 1), "c": (1, 1, 1, 2), "d": (0, 2, 1, 2),
       "e": (0, 1, 0, 2), "f": (0, 0, 0, 1), "g": (0, 1, 1, 1)}
DIGIT = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
         "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg"}
SHEETS = [["af", "ab", "fe", "ab"],      # each sheet: segments of the four digits
          ["g", "cf", "ag", "g"],
          ["cd", "gd", "dc", "cd"]]


def seven(x, y, segs, w=70, h=120, col=INK):
    out = []
    for s in segs:
        x1, y1, x2, y2 = SEG[s]
        out.append(L(x + x1 * w, y + y1 * h / 2, x + x2 * w, y + y2 * h / 2, col, 11))
    return out


def r103():
    union = "".join(next(d for d, segs in DIGIT.items()
                         if set(segs) == set("".join(sh[i] for sh in SHEETS))) for i in range(4))
    assert union == "5963", union
    for sh in SHEETS:   # no sheet alone shows a digit of the answer
        assert not any(set(sh[i]) == set(DIGIT[union[i]]) for i in range(4))
    b = [T(300, 50, "三枚の透明シートを重ねて", 30),
         T(300, 90, "出た数をゴロ合わせで読め", 30)]
    for k, sh in enumerate(SHEETS):
        y = 120 + k * 140
        b.append(R(70, y, 460, 124, "#eaf2f4", "#6a8a96", 3, 10))
        b.append(T(95, y + 30, "ⅠⅡⅢ"[k], 26, V, "#6a8a96"))
        for i in range(4):
            b.append(''.join(seven(150 + i * 100, y + 14, "abcdefg", 60, 96, "#d7e3e6")))
            b.extend(seven(150 + i * 100, y + 14, sh[i], 60, 96))
    b.append(T(300, 575, "答えはひらがな6文字", 28, fill=SOFT))
    return page(b)


def r104():
    ring = "そいせとへかの"
    got = "".join(ring[(i * 3) % 7] for i in range(7))
    assert got == "そとのせかいへ", got
    cx, cy, rad = 300, 315, 150
    b = [T(300, 52, "★から時計回りに", 32), T(300, 92, "二つとばしで読め", 32),
         C(cx, cy + 20, rad + 52, PAPER, INK, 3)]
    for i, ch in enumerate(ring):
        a = math.radians(i * 360 / 7 - 90)
        x, y = cx + math.cos(a) * rad, cy + 20 + math.sin(a) * rad
        b.append(C(x, y, 38, "#ffffff", INK, 3))
        b.append(T(x, y + 15, ch, 42))
    b.append(T(cx, cy + 20 - rad - 42, "★", 30, V, RED))
    b.append(f'<path d="M {cx + 60} {cy - 40} A 90 90 0 0 1 {cx + 80} {cy + 60}" fill="none" '
             f'stroke="{SOFT}" stroke-width="4"/>')
    b.append(T(cx + 84, cy + 92, "↓", 32, V, SOFT))
    b.append(T(300, 580, "答えはひらがな7文字", 28, fill=SOFT))
    return page(b)


def strokes_ok():
    return {"魚": 11, "一": 1, "人": 2, "馬": 10, "山": 3, "十": 2, "川": 3}


def r105():
    sc = strokes_ok()
    assert "".join(KANA[sc[k] - 1] for k in "魚一人馬山") == "さあいこう"
    assert KANA[sc["十"] - 1] == "い" and KANA[sc["川"] - 1] == "う"
    b = [T(300, 56, "□に入る言葉は？", 34)]
    for i, (k, s) in enumerate([("十", "い"), ("川", "う")]):
        x = 180 + i * 240
        b.append(T(x - 40, 140, k, 52))
        b.append(T(x + 15, 136, "→", 34, V))
        b.append(T(x + 65, 140, s, 46))
    b.append(L(60, 180, 540, 180, SOFT, 2))
    for i, k in enumerate("魚一人馬山"):
        x = 80 + i * 110
        b.append(R(x - 48, 220, 96, 110, PAPER, INK, 3, 8))
        b.append(T(x, 295, k, 64))
        b.append(T(x, 375, "↓", 34, V))
        b.append(R(x - 30, 400, 60, 60, "#ffffff", RED, 3, 4))
    b.append(T(300, 540, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


def r106():
    b = [T(300, 60, "□をつなげると？", 36)]
    rows = [("加", "ロ"), ("左", "ナ"), ("兄", "ロ")]
    for i, (k, p) in enumerate(rows):
        y = 190 + i * 120
        b.append(T(150, y, k, 84))
        b.append(T(250, y - 8, "－", 56))
        b.append(T(350, y, p, 72))
        b.append(T(440, y - 8, "＝", 56))
        b.append(R(490, y - 70, 80, 80, "#ffffff", RED, 3, 6))
    b.append(T(300, 555, "答えはひらがな3文字", 28, fill=SOFT))
    return page(b)


COMPASS = {"子": (-1, 0), "卯": (0, 1), "午": (1, 0), "酉": (0, -1)}
MAP107 = ["すきあにも", "てらめくね", "ぼりたしゆ", "のざかおう", "★まほえみ"]
MOVES107 = ["ねずみ", "ねずみ", "うさぎ", "うま", "うさぎ"]


def r107():
    animal = {"ねずみ": "子", "うさぎ": "卯", "うま": "午", "とり": "酉"}
    r, c = 4, 0
    got = ""
    for mv in MOVES107:
        dr, dc = COMPASS[animal[mv]]
        r, c = r + dr, c + dc
        got += MAP107[r][c]
    assert got == "のぼりざか", got
    b = [T(300, 50, "★から動物の順に進み", 30), T(300, 88, "止まったマスを読め", 30)]
    s = 66
    x0, y0 = 36, 130
    for rr in range(5):
        for cc in range(5):
            x, y = x0 + cc * s, y0 + rr * s
            b.append(R(x, y, s, s, PAPER, INK, 2))
            ch = MAP107[rr][cc]
            b.append(T(x + s / 2, y + 47, ch, 36, V if ch == "★" else M, RED if ch == "★" else INK))
    b.append(R(x0, y0, 5 * s, 5 * s, "none", INK, 4))
    # compass
    cx, cy = 480, 230
    b.append(C(cx, cy, 58, "#ffffff", INK, 3))
    b.append(L(cx, cy - 45, cx, cy + 45, SOFT, 2))
    b.append(L(cx - 45, cy, cx + 45, cy, SOFT, 2))
    for k, (dr, dc) in COMPASS.items():
        b.append(T(cx + dc * 84, cy + dr * 84 + 12, k, 34, fill=RED))
    for i, mv in enumerate(MOVES107):
        b.append(T(405, 400 + i * 38, f"{i + 1}. {mv}", 28, anchor="start"))
    b.append(T(190, 500, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


ARROWS108 = ["→●↓←", "↑←↓↓", "↓★←↓", "→↑→↑"]
LETTERS108 = ["かりそた", "ひのさむ", "しひえも", "ねこよう"]
START108 = (2, 1)
START_DIR108 = "↑"


def r108_svg():
    step = {"↓": (1, 0), "↑": (-1, 0), "→": (0, 1), "←": (0, -1)}
    # the start cell carries ★; the way out of it is given by the arrow printed beside the map
    r, c = START108
    got = LETTERS108[r][c]
    seen = {(r, c)}
    dr, dc = step[START_DIR108]
    r, c = r + dr, c + dc
    while True:
        got += LETTERS108[r][c]
        assert (r, c) not in seen
        seen.add((r, c))
        if ARROWS108[r][c] == "●":
            break
        dr, dc = step[ARROWS108[r][c]]
        r, c = r + dr, c + dc
    assert got == "ひのひかり", got
    b = [T(300, 50, "左の地図を右の文字表に重ね", 30), T(300, 88, "★から矢印をたどって●まで読め", 30)]
    s = 62
    for rr in range(4):
        for cc in range(4):
            x, y = 30 + cc * s, 150 + rr * s
            b.append(R(x, y, s, s, "#eaf2f4", "#6a8a96", 2))
            ch = ARROWS108[rr][cc]
            b.append(T(x + s / 2, y + 44, ch, 36, V, RED if ch in "★●" else INK))
            x2 = 322 + cc * s
            b.append(R(x2, y, s, s, PAPER, INK, 2))
            b.append(T(x2 + s / 2, y + 44, LETTERS108[rr][cc], 36))
    b.append(R(30, 150, 4 * s, 4 * s, "none", "#6a8a96", 4))
    b.append(R(322, 150, 4 * s, 4 * s, "none", INK, 4))
    b.append(T(154, 445, "透明な地図", 28))
    b.append(T(446, 445, "文字表", 28))
    b.append(T(300, 500, "★からは " + START_DIR108 + " へ進む", 28, V))
    b.append(T(300, 565, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


DRAW = {82: r082, 83: r083, 84: r084, 85: r085, 86: r086, 87: r087, 88: r088, 89: r089, 90: r090,
        91: r091, 92: r092, 93: r093, 94: r094, 95: r095, 96: r096, 97: r097, 98: r098, 99: r099,
        100: r100, 101: r101, 102: r102, 103: r103, 104: r104, 105: r105, 106: r106, 107: r107,
        108: r108_svg}


def main(argv):
    ids = [int(a) for a in argv] or sorted(DRAW)
    OUT.mkdir(parents=True, exist_ok=True)
    for i in ids:
        (OUT / f"issue{i:03d}.svg").write_text(DRAW[i](), encoding="utf-8")
        print(f"issue{i:03d}.svg")


if __name__ == "__main__":
    main(sys.argv[1:])
