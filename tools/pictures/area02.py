"""B2階, the game's area 2: riddles 91 to 99."""
from pictures.look_b3_b1 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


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
    b.append(R(40, 84, 440, 70, PAPER, INK, 3, 6))
    b.append(R(30, 80, 14, 78, SOFT, INK, 3, 4))
    b.append(R(476, 80, 14, 78, SOFT, INK, 3, 4))
    b.append(T(260, 130, SCROLL, 26))
    b.append(R(498, 84, 70, 70, "#fbf3df", RED, 3, 8))
    b.append(T(533, 134, "狸", 44, fill=RED))
    for i, (ch, shape) in enumerate(zip(letters, BOARD)):
        x, y = 165 + (i % 4) * 90, 225 + (i // 4) * 92
        b.append(shape_mark(shape, x, y, 34))
        b.append(T(x, y + 14 if shape != "triangle" else y + 20, ch, 34))
    return page(b)


# 正 and 門, five cells square each, with a blank column between them
SEIMON = ["#####" + "." + "##.##",
          "..#.." + "." + "##.##",
          "#.###" + "." + "#...#",
          "#.#.." + "." + "#...#",
          "#####" + "." + "#...#"]
# kana whose two forms can't be taken for each other at a glance
HIRA096 = "あいうえおくけこさしすそたちつてとなぬねのはひふほまみむめゆよるれろわん"
KATA096 = "アイウエオクケコサシスソタチツテトナヌネノハヒフホマミムメユヨルレロワン"


def r096():
    assert len(HIRA096) == len(KATA096)
    b = [T(300, 60, "ひらがなのマスを ぬると？", 32),
         T(300, 100, "浮かぶ漢字2文字を ひらがなで", 26)]
    s = 48
    x0, y0 = (600 - 11 * s) / 2, 150
    n = 0
    for r, row in enumerate(SEIMON):
        for c, ch in enumerate(row):
            n = (n * 17 + 11 + r * 7 + c * 3) % len(HIRA096)
            glyph = HIRA096[n] if ch == "#" else KATA096[n]
            x, y = x0 + c * s, y0 + r * s
            b.append(R(x, y, s, s, "#ffffff", SOFT, 3))
            b.append(T(x + s / 2, y + 35, glyph, 32))
    b.append(R(x0, y0, 11 * s, 5 * s, "none", INK, 4))
    # the rule shown once, on a pair of sample cells
    b.append(R(150, 440, 48, 48, INK, INK, 3))
    b.append(T(174, 475, "あ", 32, fill="#ffffff"))
    b.append(T(230, 475, "ぬる", 28, anchor="start"))
    b.append(R(330, 440, 48, 48, "#ffffff", SOFT, 3))
    b.append(T(354, 475, "ア", 32))
    b.append(T(410, 475, "ぬらない", 28, anchor="start"))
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
    b = [R(60, 78, 480, 494, PAPER, INK, 3, 12)]
    for i, ln in enumerate(POEM097):
        x = 460 - i * 80
        for j, ch in enumerate(ln):
            if ch != "　":
                b.append(T(x, 126 + j * 41, ch, 38))
    return page(b)


# the numbers as they are read in word play, one kana a digit
GORO = {"1": "い", "2": "に", "3": "さ", "4": "し", "5": "ご", "6": "ろ", "7": "な", "8": "は", "9": "く"}
HIRA_KATA = dict(zip("いにさしごろなはくず", "イニサシゴロナハクズ"))


def r091():
    # two empty boxes before ズ, and a dotted line from them to the sheet's number badge:
    # the badge's 91 fills them
    number = "91"
    word = "".join(HIRA_KATA[GORO[d]] for d in number) + "ズ"
    assert word == "クイズ", word
    b = [R(90, 150, 420, 260, PAPER, INK, 3, 16)]
    for i in range(2):
        b.append(R(120 + i * 126, 210, 112, 140, "#ffffff", RED, 4, 8, dash="14 8"))
    b.append(T(430, 325, "ズ", 130))
    # the leader: from the boxes up to the badge in the corner, ending in an arrowhead
    b.append(L(176, 206, 78, 82, RED, 5, dash="4 12"))
    b.append(DRAW.poly([(66, 67), (90, 78), (76, 90)], RED, RED, 3))
    b.append(T(300, 500, "答えは？", 34))
    return page(b)


# colour kanji, each written in another colour: the colours, not the kanji, give the kana
STROOP093 = [("緑", "#b03a2e", "あか"), ("白", "#c08f10", "きいろ"), ("黒", "#7b4a1f", "ちゃいろ")]
READ093 = {"緑": "みどり", "白": "しろ", "黒": "くろ"}


def r093():
    assert "".join(c[0] for _, _, c in STROOP093) == "あきち"
    assert "".join(READ093[k][0] for k, _, _ in STROOP093) == "みしく"   # the kanji read: no word
    b = [T(300, 70, "答えは？", 34)]
    for i, (k, colour, _) in enumerate(STROOP093):
        x = 120 + i * 180
        b.append(R(x - 75, 120, 150, 190, PAPER, INK, 3, 10))
        b.append(T(x, 262, k, 120, fill=colour))
        b.append(T(x, 372, "↓", 34, V))
        b.append(R(x - 36, 400, 72, 72, "#ffffff", RED, 3, 4))
    return page(b)


# katakana left open between the tiles: "#" is a gap, five columns by seven rows a letter
GAPS095 = {"ニ": [".....", ".###.", ".....", ".....", ".....", "#####", "....."],
           "ワ": ["#####", "#...#", "#...#", "....#", "...#.", "..#..", "##..."],
           "ト": ["#....", "#....", "##...", "#.#..", "#..#.", "#....", "#...."],
           "リ": ["#...#", "#...#", "#...#", "#...#", "....#", "...#.", ".##.."]}
WORD095 = "ニワトリ"


def gap_map(lines, letters):
    """Rows of the tile board: True where a tile lies; a free line of tiles round and between letters."""
    rows = []
    for line in lines:
        rows.append([True] * (6 * len(line) + 1))
        for r in range(7):
            row = [True]
            for ch in line:
                row += [letters[ch][r][c] != "#" for c in range(5)] + [True]
            rows.append(row)
    rows.append([True] * (6 * len(lines[0]) + 1))
    return rows


def r095():
    lines = [WORD095[:2], WORD095[2:]]
    rows = gap_map(lines, GAPS095)
    assert len(rows) == 17 and all(len(r) == 13 for r in rows)
    # a wall of tiles in two close tones laid edge to edge: only the missing tiles show the paper
    tones = ["#8a6a44", "#7a5c3a"]
    s = 27
    x0, y0 = (600 - 13 * s) / 2, 100
    b = [T(300, 58, "答えは？", 32)]
    for r, row in enumerate(rows):
        for c, tile in enumerate(row):
            if tile:
                b.append(R(x0 + c * s, y0 + r * s, s, s, tones[(r + c) % 2], "#5e4228", 3, 0))
    return page(b)


# each kana written as many times as the number read before it
COUNT098 = [("ま", 5), ("お", 4)]
NUMBER098 = {4: "し", 5: "ご"}


def r098():
    word = "".join(NUMBER098[n] + ch for ch, n in COUNT098)
    assert word == "ごましお", word
    b = [T(300, 70, "答えは？", 34)]
    for i, (ch, n) in enumerate(COUNT098):
        y = 130 + i * 130
        b.append(R(60, y, 480, 100, PAPER, INK, 3, 50))
        b.append(T(300, y + 68, "".join([ch] * n), 54, extra='letter-spacing="14"'))
    for i in range(len(word)):
        x = 300 + (i - (len(word) - 1) / 2) * 96
        b.append(R(x - 36, 430, 72, 72, "#ffffff", RED, 3, 4))
    return page(b)


# two small birds on the wire sit just where a voicing mark goes on the middle kana
TEXT099 = "かかみ"


def bird(x, y, facing):
    f = facing
    return "".join([DRAW.ellipse(x, y, 13, 9, INK, INK, 1, -20 * f),
                    C(x + 10 * f, y - 8, 6, INK, INK, 1),
                    DRAW.poly([(x + 15 * f, y - 10), (x + 23 * f, y - 7), (x + 15 * f, y - 5)], GOLD, GOLD, 1),
                    L(x - 2, y + 8, x - 2, y + 15, INK, 2), L(x + 3, y + 8, x + 3, y + 15, INK, 2)])


def r099():
    voiced = TEXT099[0] + {v: k for k, v in DAKU.items()}[TEXT099[1]] + TEXT099[2]
    assert voiced == "かがみ", voiced
    b = [L(30, 240, 570, 226, SOFT, 3)]
    b.append(bird(360, 216, 1))
    b.append(bird(386, 215, 1))
    for i, ch in enumerate(TEXT099):
        b.append(T(150 + i * 150, 360, ch, 140))
    b.append(T(300, 500, "答えは？", 34))
    return page(b)


RIDDLES = {91: r091, 92: r092, 93: r093, 94: r094, 95: r095, 96: r096, 97: r097, 98: r098, 99: r099}
