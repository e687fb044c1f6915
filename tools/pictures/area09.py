"""B9階, the game's area 9: riddles 28 to 36."""
from pictures.look_b9_b7 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def r028():
    b = [text(300, 112, "1文字ずつ変えて下へ。最後は？", 30)]
    rows = [("かさ", None), ("", "頭に生えている"), ("", "しおからい大きな水"),
            ("", "みんなで歌う"), ("", "台所の　まな○○"), ("？？", "海にすむ生き物")]
    y = 140
    for i, (w, clue) in enumerate(rows):
        chars = list(w) if w else ["", ""]
        fills = {0: MARK, 1: MARK} if i == 0 else None
        b.append(cells(70, y, chars, 60, 38, fills))
        if clue:
            if "○○" in clue:
                b.append(text(215, y + 42, "台所の　まな", 30, anchor="start"))
                b.append(text(395, y + 42, "○○", 30, VL, anchor="start"))
            else:
                b.append(text(215, y + 42, clue, 30, anchor="start"))
        y += 74
    return page(b, "ことばのはしご")


def r029():
    b = [text(300, 120, "五十音で　1つずつ　ずらす暗号", 32),
         rect(80, 160, 440, 130, fill="#fffaf0", rx=12),
         text(105, 196, "れい", 28, anchor="start", fill=SOFT),
         pair(258, "かお", "きか", 52), pair(395, "？？？", "むにな", 52),
         text(300, 480, "もとの言葉は？", 36),
         text(300, 540, "（あいうえお　かきくけこ　さしす…）", 26, fill=SOFT)]
    return page(b, "暗号のきまり")


def r030():
    b = [text(300, 118, "同じ部品を□に入れると", 32),
         text(300, 160, "4つの漢字ができる", 32)]
    parts = ["青", "毎", "由", "也"]
    for i, p in enumerate(parts):
        cx = 96 + i * 136
        b.append(rect(cx - 62, 230, 124, 150, fill="#fffaf0", rx=10))
        b.append(rect(cx - 50, 265, 38, 80, stroke=SOFT, sw=3, dash="6 5"))
        b.append(text(cx + 25, 326, p, 56))
    b.append(text(300, 470, "その部品の名前は？", 38))
    return page(b, "かけた部品")


def hand_mirror(cx, cy, s=1.0):
    """A hand mirror leaning to the right: an oval glass in a wooden rim, with a handle."""
    return (f'<g transform="rotate(-20 {cx} {cy})">'
            f'<rect x="{cx - 9 * s:.1f}" y="{cy + 44 * s:.1f}" width="{18 * s:.1f}" height="{60 * s:.1f}" rx="6" '
            f'fill="#8a6a44" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{38 * s:.1f}" ry="{48 * s:.1f}" fill="#8a6a44" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{29 * s:.1f}" ry="{39 * s:.1f}" fill="#dcebf2" stroke="none"/>'
            f'<line x1="{cx - 14 * s:.1f}" y1="{cy - 18 * s:.1f}" x2="{cx + 2 * s:.1f}" y2="{cy - 30 * s:.1f}" '
            f'stroke="#ffffff" stroke-width="5" stroke-linecap="round"/></g>')


def r031():
    # the left halves of two kanji that are the same on both sides; a mirror on the line completes them
    clip = ('<defs><clipPath id="half"><rect x="0" y="0" width="300" height="600"/></clipPath></defs>')
    b = [clip, text(300, 112, "点線に鏡を立てると何と読める？", 30),
         rect(110, 142, 380, 426, fill="#fffaf0", sw=3, rx=14),
         f'<g clip-path="url(#half)">',
         text(300, 330, "出", 180), text(300, 530, "口", 180),
         '</g>',
         line(300, 150, 300, 560, stroke="#3f7c8c", sw=5, dash="14 10"),
         hand_mirror(420, 360, 1.0),
         arrow(380, 300, 318, 260, sw=4, head=14, stroke="#3f7c8c")]
    return page(b, "半分の文字")


def r032():
    b = [text(300, 112, "記号が1文字ずつ表している", 30)]
    ex = [(["diamond", "circle"], "なみ"), (["triangle", "square"], "ちず"), (["star", "triangle"], "うち")]
    y = 175
    for shapes, word in ex:
        b.append(rect(90, y - 42, 420, 84, fill="#fffaf0", rx=10))
        for j, s in enumerate(shapes):
            b.append(shape(s, 160 + j * 80, y, 24))
        b.append(text(345, y + 16, "＝", 44))
        b.append(text(440, y + 17, word, 46))
        y += 100
    y = 500
    for j, s in enumerate(["circle", "square", "star", "circle"]):
        b.append(shape(s, 120 + j * 75, y, 24))
    b.append(text(420, y + 16, "＝", 44))
    b.append(text(495, y + 18, "？", 50, VL))
    return page(b, "記号の暗号")


def r033():
    b = [text(300, 112, "たても　よこも　言葉になるように", 30),
         text(300, 150, "？に1文字ずつ入れよう", 30),
         circled(78, 235, 1, r=22, size=30), plus_cross(160, 335, "た", "い", "だ", "ら", 68),
         circled(358, 235, 2, r=22, size=30), plus_cross(440, 335, "あ", "う", "ぎ", "り", 68),
         text(300, 530, "①②の順に読むと？", 36)]
    return page(b, "十字の交差点")


# water poured in at the top runs down a tree of pipes into eight tanks; a pipe with a shut
# valve lets none through. Pipes are named by their turns from the top ("L", "LR", "LRL" ...).
SHUT034 = {"LRR", "RL", "RRL"}
TANKS034 = "しんかぬまちそい"   # the kana on the tanks, left to right


def tanks034():
    """The tanks that fill: every pipe on the way to them open."""
    full = []
    for i in range(8):
        path = "".join("LR"[(i >> (2 - k)) & 1] for k in range(3))
        if not any(path[:n] in SHUT034 for n in (1, 2, 3)):
            full.append(i)
    return full


def r034():
    word = "".join(TANKS034[i] for i in tanks034())
    assert word == "しんかい", word
    pipe, water = "#7b8a90", "#8cc3d9"
    b = [text(300, 112, "水がたまる水そうの字を 左から読むと？", 28)]
    # the funnel and the first pipe
    b.append(f'<polygon points="270,134 330,134 308,160 292,160" fill="{water}" stroke="{INK}" stroke-width="3"/>')
    b.append(line(300, 160, 300, 190, stroke=pipe, sw=10))
    def branch(path, x, depth):
        """The pipes below a split at depth 0, 1 or 2, each bending down to the next split."""
        if depth == 3:
            return
        y, y2, half = (190, 270, 350)[depth], (270, 350, 430)[depth], (120, 60, 30)[depth]
        for side, sx in (("L", x - half), ("R", x + half)):
            p = path + side
            b.append(line(x, y, sx, y, stroke=pipe, sw=10))
            b.append(line(sx, y, sx, y2, stroke=pipe, sw=10))
            if p in SHUT034:
                my = (y + y2) / 2
                b.append(rect(sx - 20, my - 8, 40, 16, fill="#b3392f", stroke=INK, sw=3, rx=4))
                b.append(line(sx - 12, my - 20, sx + 12, my + 20, stroke=INK, sw=4))
                b.append(line(sx + 12, my - 20, sx - 12, my + 20, stroke=INK, sw=4))
            branch(p, sx, depth + 1)

    branch("", 300, 0)
    for i in range(8):
        x = 90 + i * 60
        b.append(rect(x - 26, 430, 52, 90, fill="#fffaf0", sw=3, rx=6))
        b.append(text(x, 560, TANKS034[i], 34))
    return page(b, "水の道")


def r035():
    rows = ["くじらう", "さざえた", "いるかこ", "きわかに"]
    b = [text(300, 108, "たて・よこに 海の生き物が5ひき", 28),
         text(300, 144, "消すと　残る3文字は？", 30),
         f'<rect x="130" y="180" width="340" height="340" fill="{WATER}" rx="10"/>',
         grid(140, 190, rows, 80, 46),
         text(300, 565, "（左から右・上から下に読む）", 26, fill=SOFT)]
    return page(b, "もじの水そう")


WORDS036 = ["めだか", "あめ", "ふね", "わに", "かわ"]


def chain036(words):
    """The words that make one word chain (each begins with the last kana of the one
    before), and the word left over; None when no single chain of all but one exists."""
    import itertools
    found = set()
    for left in words:
        rest = [w for w in words if w != left]
        for order in itertools.permutations(rest):
            if all(a[-1] == b[0] for a, b in zip(order, order[1:])):
                found.add(left)
    return found


def r036():
    assert chain036(WORDS036) == {"ふね"}, chain036(WORDS036)
    b = [text(300, 112, "4まいで しりとりを つなぐと？", 30)]
    for i, w in enumerate(WORDS036):
        x = 80 + i * 110
        b.append(rect(x - 50, 150, 100, 70, fill="#fffaf0", rx=10))
        b.append(text(x, 198, w, 34 if len(w) < 3 else 30))
    # four empty cards joined by arrows: the chain to be made
    for i in range(4):
        x = 90 + i * 140
        b.append(rect(x - 55, 300, 110, 80, fill="#ffffff", sw=3, rx=10, extra='stroke-dasharray="10 7"'))
        if i < 3:
            b.append(arrow(x + 60, 340, x + 82, 340, sw=4, head=12))
    b.append(text(300, 470, "1まい あまる カードは？", 34))
    return page(b, "しりとりの列")


RIDDLES = {28: r028, 29: r029, 30: r030, 31: r031, 32: r032, 33: r033, 34: r034, 35: r035, 36: r036}
