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
        cx = 84 + i * 144
        b.append(rect(cx - 64, 230, 128, 150, fill="#fffaf0", rx=10))
        b.append(rect(cx - 52, 265, 40, 80, stroke=SOFT, sw=3, dash="6 5"))
        b.append(text(cx + 26, 326, p, 58))
    b.append(text(300, 470, "その部品の名前は？", 38))
    return page(b, "かけた部品")


def r031():
    clip = ('<defs><clipPath id="half"><rect x="0" y="0" width="300" height="600"/></clipPath></defs>')
    b = [clip, text(300, 112, "点線に鏡を立てると何と読める？", 30),
         f'<g clip-path="url(#half)">',
         text(300, 330, "出", 190), text(300, 540, "口", 190),
         '</g>',
         line(300, 150, 300, 570, stroke="#6a8fb0", sw=4, dash="14 10")]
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


def r034():
    b = [text(300, 118, "同じ関係になるのは？", 32)]
    pairs = [("春", "夏"), ("月曜", "火曜"), ("朝", "？")]
    y = 215
    for a, c in pairs:
        b.append(rect(110, y - 55, 380, 90, fill="#fffaf0", rx=12))
        b.append(text(215, y + 8, a, 52))
        b.append(arrow(285, y - 10, 335, y - 10))
        b.append(text(400, y + 8, c, 52, VL if c == "？" else MP))
        y += 120
    b.append(text(300, 560, "？に入る言葉は？", 32))
    return page(b, "なぞの関係")


def r035():
    rows = ["くじらう", "さざえた", "いるかこ", "きわかに"]
    b = [text(300, 108, "海の生き物を5ひき　たて・よこで探して", 28),
         text(300, 144, "消すと　残る3文字は？", 30),
         f'<rect x="130" y="180" width="340" height="340" fill="{WATER}" rx="10"/>',
         grid(140, 190, rows, 80, 46),
         text(300, 565, "（左から右・上から下に読む）", 26, fill=SOFT)]
    return page(b, "もじの水そう")


def r036():
    words = [("めだか", 150, 200), ("あめ", 450, 200), ("ふね", 300, 320), ("わに", 150, 440), ("かわ", 450, 440)]
    b = [text(300, 112, "なかまはずれは　どれ？", 34)]
    for w, x, y in words:
        b.append(f'<ellipse cx="{x}" cy="{y}" rx="110" ry="52" fill="#fffaf0" stroke="{INK}" stroke-width="3"/>')
        b.append(text(x, y + 17, w, 48))
    return page(b, "五つの言葉")


RIDDLES = {28: r028, 29: r029, 30: r030, 31: r031, 32: r032, 33: r033, 34: r034, 35: r035, 36: r036}
