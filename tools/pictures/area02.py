"""B2階, the game's area 2: riddles 91 to 99."""
import itertools

from pictures.look_b3_b1 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def pos(ch):
    """Position of a kana in the 46-letter order (あ = 1); voiced kana count as their plain kana."""
    return KANA.index(DAKU.get(ch, ch)) + 1


LATIN_GIVEN = [[3, 0, 0, 2, 0], [0, 0, 0, 5, 4], [0, 0, 5, 0, 0], [2, 0, 0, 0, 3], [0, 4, 0, 0, 1]]


LATIN_SHADED = [((1, 2), "か"), ((2, 1), "さ"), ((3, 1), "な"), ((4, 2), "か")]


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
    assert word == "くすのき", word
    # how a shaded square's kana and number make one kana is left to be found: every shaded
    # kana heads its column of the kana table, so the number as the vowel row and the number
    # as steps along the kana order read alike
    assert all(KANA.index(h) % 5 == 0 and KANA.index(h) < KANA.index("や") for _, h in LATIN_SHADED)
    b = [T(300, 60, "縦と横の各列に 1〜5 が一つずつ", 30)]
    s = 76
    x0, y0 = 110, 100
    shaded = dict(LATIN_SHADED)
    for r in range(5):
        for c in range(5):
            x, y = x0 + c * s, y0 + r * s
            fill = "#f2c94c" if (r, c) in shaded else PAPER
            b.append(R(x, y, s, s, fill, INK, 2))
            if LATIN_GIVEN[r][c]:
                b.append(T(x + s / 2, y + 52, str(LATIN_GIVEN[r][c]), 42))
            if (r, c) in shaded:
                b.append(T(x + 18, y + 28, shaded[(r, c)], 26, fill=RED))
    b.append(R(x0, y0, 5 * s, 5 * s, "none", INK, 5))
    b.append(T(300, 555, "色マスを左上から順に読め", 30))
    return page(b)


# the scroll with its た thrown in, the note beside it, and the board of shaped squares
SCROLL = "さたんかたくのもたじをよためた"
BOARD_WORDS = {"circle": "かぎあな", "square": "ちかみち", "triangle": "すずむし", "diamond": "かいだん"}
BOARD = ["triangle", "circle", "square", "diamond",
         "square", "triangle", "diamond", "circle",
         "diamond", "circle", "triangle", "square",
         "circle", "square", "diamond", "triangle"]


def board_letters():
    """The kana of each square of the board, every shape's kana spelling its word in reading order."""
    left = {shape: list(word) for shape, word in BOARD_WORDS.items()}
    return [left[shape].pop(0) for shape in BOARD]


def shape_mark(kind, x, y, r):
    if kind == "circle":
        return C(x, y, r, "#ffffff", INK, 3)
    if kind == "square":
        return R(x - r, y - r, 2 * r, 2 * r, "#ffffff", INK, 3)
    if kind == "triangle":
        return DRAW.poly([(x, y - r * 1.15), (x + r * 1.2, y + r * 0.85), (x - r * 1.2, y + r * 0.85)],
                         "#ffffff", INK, 3)
    return DRAW.poly([(x, y - r * 1.2), (x + r * 1.2, y), (x, y + r * 1.2), (x - r * 1.2, y)],
                     "#ffffff", INK, 3)


def r092():
    told = SCROLL.replace("た", "")
    assert told == "さんかくのもじをよめ", told
    letters = board_letters()
    assert "".join(ch for ch, shape in zip(letters, BOARD) if shape == "triangle") == "すずむし"
    b = []
    # the scroll and, pinned beside it, the note with the animal's name
    b.append(R(40, 84, 390, 70, PAPER, INK, 3, 6))
    b.append(R(30, 80, 14, 78, SOFT, INK, 2, 4))
    b.append(R(426, 80, 14, 78, SOFT, INK, 2, 4))
    b.append(T(235, 132, SCROLL, 26))
    b.append(R(462, 82, 94, 74, "#fbf3df", RED, 3, 8))
    b.append(T(509, 138, "狸", 50, fill=RED))
    for i, (ch, shape) in enumerate(zip(letters, BOARD)):
        x, y = 165 + (i % 4) * 90, 225 + (i // 4) * 92
        b.append(shape_mark(shape, x, y, 34))
        b.append(T(x, y + 14 if shape != "triangle" else y + 20, ch, 34))
    return page(b)


def r095():
    words = [("宝石", "ほうせき"), ("世界", "せかい"), ("朝", "あさ"), ("二つ", "ふたつ")]
    ordered = sorted(w for _, w in words)
    assert "".join(w[i] for i, w in enumerate(ordered)) == "あかつき"
    b = [T(300, 52, "読みをマスに入れよ", 30)]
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
    b = [T(300, 60, "塗りつぶすと何が浮かぶ？", 32)]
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


def r098():
    qs = [("す", "＋", "そ"), ("き", "＋", "あ"), ("ら", "＋", "え"), ("お", "－", "い")]

    def val(a, op, c):
        return pos(a) + pos(c) if op == "＋" else pos(a) - pos(c)
    assert "".join(KANA[val(*q) - 1] for q in qs) == "ふくろう"
    # no worked example: what a sum of kana means is left to be found
    b = [T(300, 70, "□に入る文字をつなげると？", 32)]
    for i, (a, op, c) in enumerate(qs):
        y = 255 + i * 72
        b.append(T(220, y, f"{a} {op} {c}", 40))
        b.append(T(335, y, "＝", 40))
        b.append(R(375, y - 42, 56, 56, "#ffffff", RED, 3, 4))
    return page(b)


GRID099 = ["すはみのすあ", "かみんねあの", "けたかねいけ"]
# what the lone kana say to do with the kanji: take each one's opposite, and read its first kana
OPPOSITE099 = [("右", "左", "ひだり"), ("苦", "楽", "らく"), ("点", "消", "けす"),
               ("前", "後", "ご"), ("勝", "負", "まけ")]


def r099():
    cells = "".join(GRID099)
    count = {ch: cells.count(ch) for ch in cells}
    assert all(n in (1, 2) for n in count.values())
    left = "".join(ch for ch in cells if count[ch] == 1)
    assert left == "はんたい", left
    assert "".join(r[0] for _, _, r in OPPOSITE099) == "ひらけごま"
    b = [T(300, 54, "残る文字に したがえ", 34)]
    s = 76
    x0, y0 = 72, 86
    for r, row in enumerate(GRID099):
        for c, ch in enumerate(row):
            x, y = x0 + c * s, y0 + r * s
            b.append(R(x, y, s, s, PAPER, INK, 3))
            b.append(T(x + s / 2, y + 52, ch, 42))
    b.append(R(x0, y0, 6 * s, 3 * s, "none", INK, 5))
    for i, (k, _, _) in enumerate(OPPOSITE099):
        x = 80 + i * 110
        b.append(R(x - 44, 350, 88, 88, "#fbf3df", SOFT, 3, 8))
        b.append(T(x, 412, k, 56))
        b.append(T(x, 476, "↓", 30, V))
        b.append(R(x - 30, 494, 60, 60, "#ffffff", RED, 3, 4))
    return page(b)


KEEPERS093 = ["オウム", "ワニ", "ウサギ", "ニワトリ"]
CLUES093 = ["① ワニはオウムのすぐ右", "② ウサギはワニより右",
            "③ ウサギとニワトリは隣どうし", "④ ニワトリは端にいる"]


def r093():
    # four keepers stand before doors 1-4, left to right; the clues fix the order,
    # and the keeper of door n gives the n-th kana of its name
    found = []
    for p in itertools.permutations(range(4)):
        o, w, u, n = p           # doors of the parrot, crocodile, rabbit, hen
        if w != o + 1 or not u > w or abs(u - n) != 1 or n not in (0, 3):
            continue
        found.append(p)
    assert found == [(0, 1, 2, 3)], found
    order = [KEEPERS093[found[0].index(d)] for d in range(4)]
    word = "".join(name[d] for d, name in enumerate(order))
    assert word == "オニギリ", word
    b = [T(300, 50, "四匹が 門の前に一列に並ぶ", 30)]
    b.append(R(40, 76, 520, 60, PAPER, INK, 2, 10))
    b.append(T(300, 118, "　".join(KEEPERS093), 30, fill=RED))
    for i, cl in enumerate(CLUES093):
        b.append(T(60, 196 + i * 46, cl, 29, anchor="start"))
    for i in range(4):
        x = 45 + i * 135
        b.append(R(x, 420, 110, 120, "#d8c8a8", INK, 3, 6))
        b.append(f'<path d="M{x} 420 Q{x + 55} 385 {x + 110} 420" fill="#d8c8a8" stroke="{INK}" stroke-width="3"/>')
        b.append(T(x + 55, 495, str(i + 1), 44))
    return page(b)


# cards whose readings make a word chain (the last kana of one starts the next)
CARDS094 = [("猿", "さる", "れ"), ("砂", "すな", "ぼ"), ("鷹", "たか", "か"),
            ("留守", "るす", "ん"), ("傘", "かさ", "く")]


def r094():
    first = {r[0]: (k, r, m) for k, r, m in CARDS094}
    ends = {r[-1] for _, r, _ in CARDS094}
    starts = [r for _, r, _ in CARDS094 if r[0] not in ends]
    assert len(starts) == 1
    at, got = starts[0], ""
    while True:
        got += first[at[0]][2]
        nxt = at[-1]
        if nxt not in first:
            break
        at = first[nxt][1]
    assert got == "かくれんぼ", got
    assert "".join(m for _, _, m in CARDS094) != got
    b = []
    for i, (k, _, m) in enumerate(CARDS094):
        x = 60 + (i % 3) * 170 + (85 if i >= 3 else 0)
        y = 70 + (i // 3) * 250
        b.append(R(x, y, 140, 210, PAPER, INK, 3, 10))
        b.append(T(x + 70, y + 112, k, 72 if len(k) == 1 else 56))
        b.append(C(x + 70, y + 168, 28, "none", SOFT, 2))
        b.append(T(x + 70, y + 182, m, 38))
    return page(b)


# a poem written in columns, right to left: its first kana tell where to read
POEM097 = ["うみのむこうは　はるか", "しずかなあさが　きた", "ろうそくのひが　ひとつ",
           "よるは　かぜがやむ", "めざめれば　またひかり"]


def r097():
    assert "".join(ln[0] for ln in POEM097) == "うしろよめ"
    assert "".join(ln[-1] for ln in POEM097) == "かたつむり"
    b = [R(60, 40, 480, 520, PAPER, INK, 3, 12)]
    for i, ln in enumerate(POEM097):
        x = 460 - i * 80
        for j, ch in enumerate(ln):
            if ch != "　":
                b.append(T(x, 100 + j * 42, ch, 38))
    return page(b)


RIDDLES = {91: r091, 92: r092, 93: r093, 94: r094, 95: r095, 96: r096, 97: r097, 98: r098, 99: r099}
