"""B3階, the game's area 3: riddles 82 to 90."""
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
    cx, cy, rad = 300, 178, 128
    b = [C(cx, cy, rad, PAPER, INK, 5), C(cx, cy, 6, INK, INK, 1)]
    for h, s in face.items():
        a = math.radians(h * 30 - 90)
        b.append(T(cx + math.cos(a) * 100, cy + math.sin(a) * 100 + 13, s, 36))
        b.append(L(cx + math.cos(a) * 119, cy + math.sin(a) * 119,
                   cx + math.cos(a) * 128, cy + math.sin(a) * 128, INK, 3))
    # the three clocks, seen in a mirror
    b.append(R(32, 322, 536, 180, "#e4eef2", "#8a9aa4", 6, 16))
    for k in range(3):
        b.append(L(60 + k * 190, 492, 130 + k * 190, 334, "#ffffff", 7))
    for i, (h, m) in enumerate(MIRROR_TIMES):
        x, y, r = 112 + i * 188, 410, 72
        b.append(C(x, y, r, "#ffffff", INK, 4))
        for t in range(12):
            a = math.radians(t * 30 - 90)
            b.append(L(x + math.cos(a) * (r - 12), y + math.sin(a) * (r - 12),
                       x + math.cos(a) * (r - 3), y + math.sin(a) * (r - 3), INK, 3))
        b.append(T(x, y + 42, "とけい", 24, fill=SOFT,
                   extra=f'transform="translate({2 * x} 0) scale(-1 1)"'))
        hour = math.radians((12 - (h + m / 60)) * 30 - 90)
        minute = math.radians((12 - m / 5) * 30 - 90)
        b.append(L(x, y, x + math.cos(hour) * 36, y + math.sin(hour) * 36, INK, 8))
        b.append(L(x, y, x + math.cos(minute) * 58, y + math.sin(minute) * 58, INK, 4))
        b.append(C(x, y, 5, INK, INK, 1))
        b.append(T(x, 548, "□□", 30, V, SOFT))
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
    # each card shows a little more than half of every letter (the halves overlap by 12),
    # so the loop that tells る from ろ is on the lower card
    cut, lap = 228, 6
    defs = (f'<clipPath id="top"><rect x="0" y="0" width="600" height="{cut + lap}"/></clipPath>'
            f'<clipPath id="bot"><rect x="0" y="{cut - lap}" width="600" height="200"/></clipPath>')
    b = [T(300, 62, "2枚を正しく重ねると？", 32)]
    letters = T(300, 270, word, 116, extra='letter-spacing="8"')
    # card A: top halves
    b.append(R(40, 110, 520, 180, PAPER, INK, 3, 12))
    b.append(T(68, 145, "★", 28, V, GOLD))
    b.append('<g clip-path="url(#top)">' + letters + "</g>")
    # card B: bottom halves, the whole card upside down
    inner = (R(40, 110, 520, 180, PAPER, INK, 3, 12) + T(68, 145, "★", 28, V, GOLD)
             + '<g clip-path="url(#bot)">' + letters + "</g>")
    b.append(f'<g transform="translate(0 200)"><g transform="rotate(180 300 200)">'
             f'<g transform="translate(0 0)">{inner}</g></g></g>')
    b.append(T(300, 560, "答えはひらがな4文字", 28, fill=SOFT))
    return page(b, defs)


# the net of the dice: the column top to bottom, then the squares left and right of its second
NET = {"top": "ぐ", "mid": "ま", "low": "ざ", "foot": "る", "left": "か", "right": "も"}
NET_OPPOSITE = [("top", "low"), ("mid", "foot"), ("left", "right")]
DICE_TOPS = "もぐざまる"


def cube(x, y, s, top):
    """A die seen from the front and well above: its top face carries a kana."""
    d, k = s * 0.75, 0.5          # depth of the top face as drawn, and its slant
    out = [DRAW.poly([(x, y + d), (x + s, y + d), (x + s, y + d + s), (x, y + d + s)], "#fffdf7", INK, 3),
           DRAW.poly([(x + s, y + d), (x + s + d * k, y), (x + s + d * k, y + s), (x + s, y + d + s)],
                     SHADE, INK, 3),
           DRAW.poly([(x, y + d), (x + d * k, y), (x + s + d * k, y), (x + s, y + d)], PAPER, INK, 3)]
    # the kana lies on the top face: squeezed to its depth and slanted with it
    cx, cy = x + s / 2 + d * k / 2, y + d / 2
    out.append(f'<g transform="translate({cx:.1f} {cy:.1f}) matrix(1 0 {-k * 0.75:.3f} 0.75 0 0)">'
               + T(0, 17, top, 50) + "</g>")
    return out


def r083():
    other = {}
    for a, c in NET_OPPOSITE:
        other[NET[a]], other[NET[c]] = NET[c], NET[a]
    bottoms = "".join(other[t] for t in DICE_TOPS)
    assert bottoms == "かざぐるま", bottoms
    assert len(set(NET.values())) == 6 and set(DICE_TOPS) <= set(NET.values())
    b = []
    s = 70
    x0, y0 = 300 - s / 2, 40
    spots = {"top": (0, 0), "mid": (0, 1), "low": (0, 2), "foot": (0, 3), "left": (-1, 1), "right": (1, 1)}
    for face, (dc, dr) in spots.items():
        x, y = x0 + dc * s, y0 + dr * s
        b.append(R(x, y, s, s, "#fffdf7", INK, 3))
        b.append(T(x + s / 2, y + 51, NET[face], 42))
    # five dice standing on the floor; under each one a square
    b.append(L(30, 478, 570, 478, SOFT, 3))
    for i, top in enumerate(DICE_TOPS):
        x = 34 + i * 108
        b += cube(x, 345, 76, top)
        b.append(R(x + 9, 500, 58, 58, "#ffffff", RED, 3, 4))
    return page(b)


# each red tag stands for its opposite; the opposites are hidden in the table
GRID084 = ["ひゆしだ", "うきたり", "がうしっ", "ろせちん"]
TAGS084 = [("右", "ひだり"), ("上", "した"), ("前", "うしろ"), ("外", "うち")]


def r084():
    cells = list("".join(GRID084))
    for _, word in TAGS084:
        at = 0
        for ch in word:          # each opposite reads in order through the table
            at = cells.index(ch, at)
            cells[at] = ""
    left = "".join(cells)
    assert left == "ゆきがっせん", left
    erased = set("".join(w for _, w in TAGS084))
    assert not erased & set(left)
    # the tags' own readings are not in the table
    assert not set("みぎうえまえそと") - set("う") & set("".join(GRID084))
    b = []
    for i, (k, _) in enumerate(TAGS084):
        x = 90 + i * 140
        b.append(R(x - 50, 60, 100, 84, PAPER, RED, 3, 8))
        b.append(T(x, 120, k, 52, fill=RED))
    s = 84
    x0, y0 = 300 - 2 * s, 200
    for r in range(4):
        for c in range(4):
            x, y = x0 + c * s, y0 + r * s
            b.append(R(x, y, s, s, PAPER, INK, 3))
            b.append(T(x + s / 2, y + 58, GRID084[r][c], 46))
    b.append(R(x0, y0, 4 * s, 4 * s, "none", INK, 4))
    return page(b)


# the punched card is seen from its back (its print shows mirrored); turned over, its holes swap sides
GRID085 = ["はもりた", "くずまさ", "てみねれ", "ばだこよ"]
HOLES085 = {(0, 0), (1, 1), (2, 3), (3, 1), (3, 3)}


def r085():
    flip = {(r, 3 - c) for r, c in HOLES085}
    assert not flip & HOLES085
    assert "".join(GRID085[r][c] for r, c in sorted(flip)) == "たまてばこ"
    assert "".join(GRID085[r][c] for r, c in sorted(HOLES085)) == "はずれだよ"
    s = 62
    b = []
    for r in range(4):
        for c in range(4):
            x, y = 30 + c * s, 150 + r * s
            b.append(R(x, y, s, s, PAPER, INK, 2))
            b.append(T(x + s / 2, y + 44, GRID085[r][c], 38))
            x2 = 322 + c * s
            b.append(R(x2, y, s, s, "#ffffff" if (r, c) in HOLES085 else "#4a3b2c", INK, 2))
    b.append(R(30, 150, 4 * s, 4 * s, "none", INK, 4))
    # the card: its printed name under the holes, read through from behind
    b.append(R(322, 150 + 4 * s, 4 * s, 54, "#4a3b2c", INK, 2))
    b.append(R(322, 150, 4 * s, 4 * s + 54, "none", INK, 4))
    b.append(T(446, 150 + 4 * s + 40, "あなあきカード", 30, fill="#f7f1e3",
               extra='transform="translate(892 0) scale(-1 1)"'))
    b.append(T(154, 150 + 4 * s + 40, "表", 30))
    return page(b)


# four kanji crosses: each hidden kanji is a colour; the discs of those colours, in the crosses' order
CROSS090 = [("黒", ["板", "字", "豆", "船"], []), ("赤", ["道", "飯", "字", "鬼"], []),
            ("緑", ["茶", "地", "化"], ["新"]), ("青", ["空", "年", "春", "葉"], [])]
DISCS090 = [("青", "#3b6fb0", "ん"), ("緑", "#4a8a3a", "せ"), ("黒", INK, "す"), ("赤", RED, "い")]


def colour_cross(cx, cy, after, before, s=56, gap=80):
    """A cross of kanji round a hidden one; arrows point from the first kanji of each word to the second."""
    out = [R(cx - s / 2, cy - s / 2, s, s, "#f2c94c", INK, 4, 6), T(cx, cy + 13, "？", 34, V)]
    spots = [(0, -1), (-1, 0), (1, 0), (0, 1)]
    kanji = [(k, False) for k in after] + [(k, True) for k in before]
    for (dx, dy), (k, inward) in zip(spots, kanji):
        x, y = cx + dx * gap, cy + dy * gap
        out.append(R(x - s / 2, y - s / 2, s, s, PAPER, INK, 3, 6))
        out.append(T(x, y + 14, k, 38))
        ax, ay = cx + dx * gap / 2, cy + dy * gap / 2
        arrow = {(0, -1): "↓↑", (-1, 0): "→←", (1, 0): "←→", (0, 1): "↑↓"}[(dx, dy)]
        out.append(T(ax, ay + 9, arrow[0] if inward else arrow[1], 24, V, RED))
    return out


def r090():
    colour = {name: kana for name, _, kana in DISCS090}
    got = "".join(colour[k] for k, _, _ in CROSS090)
    assert got == "すいせん", got
    assert "".join(k for _, _, k in DISCS090) != got
    b = []
    for i, (_, after, before) in enumerate(CROSS090):
        b += colour_cross(160 + (i % 2) * 280, 140 + (i // 2) * 230, after, before)
    b.append(L(300, 50, 300, 460, SOFT, 3, dash="8 8"))
    b.append(L(50, 255, 550, 255, SOFT, 3, dash="8 8"))
    for i, (_, fill, kana) in enumerate(DISCS090):
        x = 120 + i * 120
        b.append(C(x, 530, 36, fill, INK, 3))
        b.append(T(x, 544, kana, 38, fill="#ffffff"))
    return page(b)


RIDDLES = {82: r082, 83: r083, 84: r084, 85: r085, 86: r086, 87: r087, 88: r088, 89: r089, 90: r090}
