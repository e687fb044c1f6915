"""B1階, the game's area 1: riddles 100 to 108."""
import math

from pictures.look_b3_b1 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


# a square drawn inside a square is the kanji 回 (かい): with the kana after it, a dish
TAIL100 = "てんずし"


def r100():
    assert "かい" + TAIL100 == "かいてんずし"
    b = [T(300, 110, "答えは？", 34)]
    b.append(R(40, 200, 520, 200, PAPER, INK, 3, 12))
    b.append(R(70, 240, 120, 120, "none", RED, 6, 0))
    b.append(R(104, 274, 52, 52, "none", RED, 6, 0))
    b.append(T(372, 338, TAIL100, 84))
    return page(b)


# a kanji that looks like a katakana: read as katakana the line is three kana and no word
TEXT101 = "八ミツ"
READ101 = {"八": "はち", "ミ": "み", "ツ": "つ"}


def r101():
    word = "".join(READ101[ch] for ch in TEXT101)
    assert word == "はちみつ", word
    b = [T(300, 70, "答えは？", 34)]
    b.append(R(90, 130, 420, 200, PAPER, INK, 3, 12))
    b.append(T(300, 276, TEXT101, 120))
    for i in range(len(word)):
        x = 300 + (i - (len(word) - 1) / 2) * 96
        b.append(R(x - 36, 410, 72, 72, "#ffffff", RED, 3, 4))
    return page(b)


# each kanji with its framed part (x, y, w, h as fractions of the kanji's square), the
# name of that part, and how many dots stand over its square: that many kana into the name
PARTS = [("社", (0.0, 0.0, 0.46, 1.0), "しめすへん", 3),
         ("海", (0.0, 0.0, 0.36, 1.0), "さんずい", 3),
         ("雪", (0.02, 0.0, 0.96, 0.5), "あめかんむり", 2)]


def r102():
    assert "".join(name[n - 1] for _, _, name, n in PARTS) == "すずめ"
    assert "".join(name[0] for _, _, name, _ in PARTS) == "しさあ"
    b = []
    size = 150
    for i, (k, (fx, fy, fw, fh), _, dots) in enumerate(PARTS):
        x, y = 40 + i * 180, 110
        b.append(R(x, y, 160, 160, PAPER, INK, 3, 10))
        b.append(T(x + 80, y + 80 + size * 0.36, k, size))
        b.append(R(x + 5 + fx * size, y + 5 + fy * size, fw * size, fh * size, "none", RED, 5, 6))
        for d in range(dots):
            b.append(C(x + 80 + (d - (dots - 1) / 2) * 26, y + 262, 8, INK, INK, 1))
        b.append(R(x + 44, y + 292, 72, 72, "#ffffff", RED, 3, 4))
    return page(b)


# five pull ropes tangle on their way down from the knobs to the bells; each knob rings the bell
# its rope reaches. ROPES103: knob -> bell (numbered from 1, left to right)
ROPES103 = [4, 1, 5, 2, 3]
KNOBS103 = "とあうりが"


def r103():
    rung = {bell: KNOBS103[k] for k, bell in enumerate(ROPES103)}
    assert "".join(rung[bell] for bell in range(1, 6)) == "ありがとう"
    assert KNOBS103 != "ありがとう"
    xs = [90 + i * 105 for i in range(5)]
    b = [T(300, 60, "鐘を 1から順に 鳴らしたい", 32), T(300, 100, "引くひもの字を 順に読むと？", 26)]
    b.append(L(40, 140, 560, 140, "#7a5230", 8))
    for k, bell in enumerate(ROPES103):
        x1, x2 = xs[k], xs[bell - 1]
        d = f"M{x1},{176} C{x1},{330} {x2},{300} {x2},{452}"
        # each rope drawn with a rim of the paper's colour, so a crossing shows which rope lies over
        b.append(f'<path d="{d}" fill="none" stroke="#e8e4da" stroke-width="14" stroke-linecap="round"/>')
        b.append(f'<path d="{d}" fill="none" stroke="#8a6a44" stroke-width="6" stroke-linecap="round"/>')
    for k, x in enumerate(xs):
        b.append(R(x - 26, 144, 52, 40, "#c9a66b", INK, 3, 10))
        b.append(T(x, 176, KNOBS103[k], 30))
    for i, x in enumerate(xs):
        b.append(DRAW.path(f"M{x - 28},{505} Q{x - 26},{456} {x},{454} Q{x + 26},{456} {x + 28},{505} Z",
                           "#d9a526", INK, 3))
        b.append(C(x, 510, 7, INK, INK, 3))
        b.append(T(x, 560, str(i + 1), 30))
    return page(b)


# a signpost: its first board shows the ground cut open and a room under it, 地下 (ちか)
FLOOR104 = "地下"
READ104 = {"地下": "ちか"}


def r104():
    assert READ104[FLOOR104] + "みち" == "ちかみち"
    b = [T(300, 80, "答えは？", 34)]
    b.append(R(282, 250, 36, 310, "#a07850", INK, 3, 4))
    b.append(DRAW.poly([(60, 170), (480, 170), (545, 245), (480, 320), (60, 320)], "#d8b880", INK, 4))
    # the board's picture: grass on the ground line, earth below, a lit room dug into it
    b.append(R(84, 190, 200, 110, "#ffffff", INK, 3, 6))
    b.append(R(87, 226, 194, 71, "#9a6a3c", "none", 0, 0))
    b.append(L(87, 226, 281, 226, "#4f8a3a", 6))
    for gx in range(96, 280, 22):
        b.append(L(gx, 226, gx + 5, 214, "#4f8a3a", 3))
    b.append(R(140, 244, 90, 42, "#f3dc8a", INK, 3, 2))
    b.append(L(150, 226, 150, 244, INK, 3))
    b.append(L(162, 226, 162, 244, INK, 3))
    b.append(T(384, 272, "みち", 76))
    b.append(L(200, 560, 400, 560, SOFT, 3))
    return page(b)


# a line of kana written in two inks: the glowing ink stays visible in the dark, the black
# ink does not. (kana as seen in the light, the part that glows: the whole kana, its kana
# without the two dakuten strokes, or nothing)
GLOW105 = [("ぼ", "ほ"), ("く", ""), ("だ", "た"), ("ね", ""), ("る", "る")]
GLOW = "#c6dc3c"


def r105():
    assert "".join(g for _, g in GLOW105) == "ほたる"
    b = [T(300, 60, "明かりを消すと？", 32),
         T(300, 100, "（黄緑の所は 暗いところで光る）", 26)]
    b.append(R(40, 150, 520, 190, "#efe6cf", INK, 3, 12))
    for i, (seen, glow) in enumerate(GLOW105):
        x, y = 100 + i * 100, 286
        if glow:
            b.append(T(x, y, glow, 92, fill=GLOW, extra='stroke="#6b7d16" stroke-width="3"'))
            if glow != seen:   # the dakuten, in black ink
                b.append(L(x + 30, y - 80, x + 37, y - 64, INK, 7))
                b.append(L(x + 43, y - 83, x + 50, y - 67, INK, 7))
        else:
            b.append(T(x, y, seen, 92))
    # the switch turned off, and the dark room with three places to fill
    b.append(R(70, 390, 70, 110, "#fffdf7", INK, 3, 10))
    b.append(R(90, 440, 30, 44, "#8a7a66", INK, 3, 6))
    b.append(T(105, 425, "OFF", 24))
    b.append(L(160, 445, 210, 445, INK, 5))
    b.append(DRAW.poly([(222, 445), (204, 433), (204, 457)], INK, INK, 3))
    b.append(R(240, 380, 320, 130, "#1f2433", INK, 3, 12))
    for i in range(3):
        b.append(R(272 + i * 92, 410, 72, 72, "none", "#8a8f9c", 3, 6, dash="10 7"))
    return page(b)


# a square of paper folded twice (its right half over its left, then its bottom half up) and
# punched once; opened out it has four holes, mirror images of each other across the folds.
# Laid on the table of kana, the holes show a word read row by row.
TABLE106 = ["ぬはてろ", "そずみよ", "かれいぜ", "くだまね"]
PUNCH106 = (1, 0)   # row and column of the hole in the folded quarter (top left of the sheet)


def holes106(punch, mirrored=True):
    """Where the holes are once the paper is opened: mirrored across both folds, or (as a
    solver who forgets the paper turns over might think) slid along without turning."""
    r, c = punch
    if mirrored:
        return sorted({(r, c), (r, 3 - c), (3 - r, c), (3 - r, 3 - c)})
    return sorted({(r, c), (r, c + 2), (r + 2, c), (r + 2, c + 2)})


def r106():
    word = "".join(TABLE106[r][c] for r, c in holes106(PUNCH106))
    assert word == "そよかぜ", word
    assert "".join(TABLE106[r][c] for r, c in holes106(PUNCH106, mirrored=False)) == "そみくま"
    b = [T(300, 60, "2回折って 穴を1つあけ", 32), T(300, 100, "広げて 下の表に重ねると？", 26)]
    s = 22   # a cell of the small paper drawings

    def paper(x, y, cols, rows, fill="#fffaf0"):
        out = [R(x, y, cols * s, rows * s, fill, INK, 3, 2)]
        for k in range(1, cols):
            out.append(L(x + k * s, y, x + k * s, y + rows * s, "#d8ccb0", 3))
        for k in range(1, rows):
            out.append(L(x, y + k * s, x + cols * s, y + k * s, "#d8ccb0", 3))
        return out

    # 1: the whole sheet, folded along its middle line, right over left
    b += paper(46, 150, 4, 4)
    b.append(L(46 + 2 * s, 142, 46 + 2 * s, 246, RED, 4, dash="8 6"))
    b.append(f'<path d="M{46 + 3.4 * s},{140} Q{46 + 2 * s},{112} {46 + 0.8 * s},{136}" fill="none" '
             f'stroke="{INK}" stroke-width="4"/>')
    b.append(DRAW.poly([(46 + 0.5 * s, 140), (46 + 1.3 * s, 124), (46 + 1.5 * s, 142)], INK, INK, 3))
    # 2: the strip left, folded bottom up
    b += paper(236, 150, 2, 4)
    b.append(L(228, 150 + 2 * s, 236 + 2 * s + 8, 150 + 2 * s, RED, 4, dash="8 6"))
    b.append(f'<path d="M{236 + 2 * s + 16},{150 + 3.4 * s} Q{236 + 2 * s + 36},{150 + 2 * s} '
             f'{236 + 2 * s + 16},{150 + 0.6 * s}" fill="none" stroke="{INK}" stroke-width="4"/>')
    b.append(DRAW.poly([(236 + 2 * s + 12, 150 + 0.3 * s), (236 + 2 * s + 30, 150 + 0.8 * s),
                        (236 + 2 * s + 14, 150 + 1.4 * s)], INK, INK, 3))
    # 3: the folded square, punched
    b += paper(420, 172, 2, 2)
    r, c = PUNCH106
    b.append(C(420 + c * s + s / 2, 172 + r * s + s / 2, 8, INK, INK, 3))
    for i, x in enumerate((150, 300)):
        b.append(T(x + 40, 210, "→", 30))
    # the table of kana, the same size as the opened sheet
    cw, x0, y0 = 66, 168, 288
    for rr in range(4):
        for cc in range(4):
            b.append(R(x0 + cc * cw, y0 + rr * cw, cw, cw, PAPER, INK, 3))
            b.append(T(x0 + cc * cw + cw / 2, y0 + rr * cw + 46, TABLE106[rr][cc], 38))
    b.append(R(x0, y0, 4 * cw, 4 * cw, "none", INK, 4))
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
    cx, cy = 470, 230
    b.append(C(cx, cy, 58, "#ffffff", INK, 3))
    b.append(L(cx, cy - 45, cx, cy + 45, SOFT, 2))
    b.append(L(cx - 45, cy, cx + 45, cy, SOFT, 2))
    for k, (dr, dc) in COMPASS.items():
        b.append(T(cx + dc * 84, cy + dr * 84 + 12, k, 34, fill=RED))
    for i, mv in enumerate(MOVES107):
        b.append(T(405, 400 + i * 38, f"{i + 1}. {mv}", 28, anchor="start"))
    b.append(T(190, 500, "答えはひらがな5文字", 28, fill=SOFT))
    return page(b)


# the see-through map lies turned a quarter to the right; its corner mark shows how to lay it
ARROWS108 = ["←↓→↓", "↓→●↑", "↑↑←→", "↓←S←"]   # S: the start, left by START_DIR108
LETTERS108 = ["ひのえた", "そんぼむ", "しらくも", "ねこさう"]
START_DIR108 = "↑"
QUARTER = {"↑": "→", "→": "↓", "↓": "←", "←": "↑"}


def follow(arrows, letters, first):
    """The kana read from S, leaving it by first, then by the arrows, up to ●; None when the
    way leaves the map or comes back on itself."""
    step = {"↓": (1, 0), "↑": (-1, 0), "→": (0, 1), "←": (0, -1)}
    r, c = next((r, row.index("S")) for r, row in enumerate(arrows) if "S" in row)
    got, seen = letters[r][c], {(r, c)}
    dr, dc = step[first]
    while True:
        r, c = r + dr, c + dc
        if not (0 <= r < 4 and 0 <= c < 4) or (r, c) in seen:
            return None
        got += letters[r][c]
        seen.add((r, c))
        if arrows[r][c] == "●":
            return got
        dr, dc = step[arrows[r][c]]


def notch(x, y, colour):
    """The corner mark that says how a sheet lies: a solid triangle, 40 along each side."""
    return DRAW.poly([(x, y), (x + 40, y), (x, y + 40)], colour, colour, 3)


def r108_svg():
    assert follow(ARROWS108, LETTERS108, START_DIR108) == "さくらんぼ"
    # laid on as it lies, a quarter turned, the way reads nothing
    turned = ["".join(QUARTER.get(ARROWS108[3 - c][r], ARROWS108[3 - c][r]) for c in range(4))
              for r in range(4)]
    assert follow(turned, LETTERS108, QUARTER[START_DIR108]) == "しらんぼく"
    s = 62
    x0, y0 = 30, 180
    sheet = []
    for rr in range(4):
        for cc in range(4):
            x, y = x0 + cc * s, y0 + rr * s
            sheet.append(R(x, y, s, s, "#eaf2f4", "#6a8a96", 2))
            ch = ARROWS108[rr][cc]
            if ch == "S":
                sheet.append(T(x + s / 2 - 12, y + 42, "★", 28, V, RED))
                sheet.append(T(x + s / 2 + 14, y + 42, START_DIR108, 26, V))
            else:
                sheet.append(T(x + s / 2, y + 44, ch, 36, V, RED if ch == "●" else INK))
    sheet.append(R(x0, y0, 4 * s, 4 * s, "none", "#6a8a96", 4))
    sheet.append(notch(x0, y0, "#6a8a96"))
    centre = (x0 + 2 * s, y0 + 2 * s)
    b = [f'<g transform="rotate(90 {centre[0]} {centre[1]})">' + "".join(sheet) + "</g>"]
    for rr in range(4):
        for cc in range(4):
            x, y = 322 + cc * s, y0 + rr * s
            b.append(R(x, y, s, s, PAPER, INK, 2))
            b.append(T(x + s / 2, y + 44, LETTERS108[rr][cc], 36))
    b.append(R(322, y0, 4 * s, 4 * s, "none", INK, 4))
    b.append(notch(322, y0, INK))
    return page(b)


RIDDLES = {100: r100, 101: r101, 102: r102, 103: r103, 104: r104, 105: r105, 106: r106, 107: r107, 108: r108_svg}
