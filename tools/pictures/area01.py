"""B1階, the game's area 1: riddles 100 to 108."""
import itertools
import math

from pictures.look_b3_b1 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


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
    code, key = "こむくる", "なかみち"
    assert "".join(gyou_dan(a, c) for a, c in zip(code, key)) == "かまきり"
    # no worked example: how a letter and the key's letter below it make one is left to be found
    b = [T(300, 90, "上の文字を 下の鍵で 読みかえよ", 32)]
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


# each kanji with the part that is framed (x, y, w, h as fractions of the kanji's square)
# and the names that part goes by; the answer takes each name's first kana
PARTS = [("雪", (0.02, 0.0, 0.96, 0.5), ["あめかんむり"]),
         ("社", (0.0, 0.0, 0.46, 1.0), ["しめすへん"]),
         ("答", (0.02, 0.0, 0.96, 0.42), ["たけかんむり"])]


def r102():
    assert "".join(names[0][0] for _, _, names in PARTS) == "あした"
    b = [T(300, 56, "赤いわくの中の 呼び名は？", 32)]
    size = 150
    for i, (k, (fx, fy, fw, fh), _) in enumerate(PARTS):
        x, y = 40 + i * 180, 130
        b.append(R(x, y, 160, 160, PAPER, INK, 3, 10))
        b.append(T(x + 80, y + 80 + size * 0.36, k, size))
        b.append(R(x + 5 + fx * size, y + 5 + fy * size, fw * size, fh * size, "none", RED, 5, 6))
        b.append(T(x + 80, y + 230, "↓", 34, V))
        b.append(R(x + 48, y + 262, 64, 64, "#ffffff", RED, 3, 4))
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
    b = [T(300, 50, "三枚の透明シートを", 30),
         T(300, 90, "重ねて読むと？", 30)]
    for k, sh in enumerate(SHEETS):
        y = 120 + k * 140
        b.append(R(70, y, 460, 124, "#eaf2f4", "#6a8a96", 3, 10))
        b.append(T(95, y + 30, "ⅠⅡⅢ"[k], 26, V, "#6a8a96"))
        for i in range(4):
            b.append(''.join(seven(150 + i * 100, y + 14, "abcdefg", 60, 96, "#d7e3e6")))
            b.extend(seven(150 + i * 100, y + 14, sh[i], 60, 96))
    b.append(T(300, 575, "答えはひらがな6文字", 28, fill=SOFT))
    return page(b)


WALK = ["←←←←←←↓↓↓↓←", "→→→→→→→↑↑↑↑", "←↓↓↓", "←←←←←↑↑↑", "→→→→→→↓↓↓"]


def walk(start, moves, grid=GRID, right_to_left=True):
    """The kana reached from start on the table of kana written in columns (one column per
    行, あ段 at the top), each arrow one square; None when a move leaves the table or lands
    on a gap. right_to_left: the あ column stands at the right, as the table is written."""
    col, row = next((g, r.index(start)) for g, r in enumerate(grid) if start in r)
    step = {"←": (1, 0), "→": (-1, 0), "↑": (0, -1), "↓": (0, 1)}
    for m in moves:
        dc, dr = step[m]
        col, row = (col + dc, row + dr) if right_to_left else (col - dc, row + dr)
        if not (0 <= col < len(grid) and 0 <= row < 5) or grid[col][row] == "・":
            return None
    return grid[col][row]


def walk_all(right_to_left=True):
    out, at = [], "あ"
    for moves in WALK:
        at = walk(at, moves, right_to_left=right_to_left)
        if at is None:
            return None
        out.append(at)
    return "".join(out)


def r104():
    assert walk_all() == "よあけまえ", walk_all()
    assert walk_all(right_to_left=False) is None
    b = [T(300, 72, "★ ＝ あ", 40)]
    for i, moves in enumerate(WALK):
        y = 140 + i * 78
        b.append(R(40, y, 520, 56, PAPER, INK, 3, 8))
        b.append(T(78, y + 40, "①②③④⑤"[i], 30, V, RED))
        b.append(T(112, y + 40, moves, 30, V, anchor="start"))
        b.append(R(506, y + 9, 38, 38, "#ffffff", INK, 2, 4))
    return page(b)


IROHA = ("いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせす")
STROKES = {"川": 3, "石": 5, "頭": 16, "魚": 11}


def r105():
    assert len(IROHA) == 47
    assert IROHA[STROKES["川"] - 1] == "は" and KANA[STROKES["川"] - 1] == "う"
    word = "".join(IROHA[STROKES[k] - 1] for k in "石頭魚")
    assert word == "ほたる", word
    b = [T(300, 56, "□に入る言葉は？", 34)]
    b.append(T(230, 150, "川", 60))
    b.append(T(300, 144, "→", 36, V))
    b.append(T(370, 150, "は", 54))
    b.append(L(60, 200, 540, 200, SOFT, 2))
    for i, k in enumerate("石頭魚"):
        x = 150 + i * 150
        b.append(R(x - 56, 240, 112, 124, PAPER, INK, 3, 8))
        b.append(T(x, 326, k, 76))
        b.append(T(x, 410, "↓", 34, V))
        b.append(R(x - 32, 436, 64, 64, "#ffffff", RED, 3, 4))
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
    b = [T(300, 50, "★から●まで", 30), T(300, 88, "たどって読め", 30)]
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


RIDDLES = {100: r100, 101: r101, 102: r102, 103: r103, 104: r104, 105: r105, 106: r106, 107: r107, 108: r108_svg}
