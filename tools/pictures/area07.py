"""B7階, the game's area 7: riddles 46 to 54."""
import math

from pictures.look_b9_b7 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def r046():
    words = [["あさ", "かさ", "かい"], ["あし", "から", "はい"], ["いし", "くら", "くり"]]
    b = [text(300, 104, "となりへは　1文字だけ変えて進める", 28),
         text(300, 140, "変えた文字を　順に読むと？", 30)]
    size, x0, y0 = 130, 105, 180
    for r in range(3):
        for c in range(3):
            x, y = x0 + c * size, y0 + r * size
            fill = MARK if (r, c) in ((0, 0), (2, 2)) else "#fffaf0"
            b.append(rect(x + 8, y + 8, size - 16, size - 16, fill=fill, rx=12))
            b.append(text(x + size / 2, y + size / 2 + 30, words[r][c], 44))
    b.append(text(x0 + size / 2, y0 + 44, "スタート", 28, fill=INK))
    b.append(text(x0 + 2 * size + size / 2, y0 + 2 * size + 44, "ゴール", 28, fill=INK))
    return page(b, "ことばの迷路")


def r047():
    b = [text(300, 112, "1文字ずつ　きまりどおりに変わる", 30),
         rect(70, 145, 460, 190, fill="#fffaf0", rx=12),
         text(105, 185, "れい", 28, anchor="start", fill=SOFT),
         pair(240, "あさ", "いし"), pair(310, "こえ", "かお"), pair(430, "？？？？", "ひげれみ", 48),
         text(300, 530, "もとの言葉は？", 36)]
    return page(b, "工房の暗号")


def r048():
    b = [text(300, 112, "漢字の　引き算と足し算", 32)]
    eqs = [("詩", "言", "日", "①"), ("話", "舌", "十", "②")]
    y = 215
    for a, m, p, r in eqs:
        b.append(rect(50, y - 58, 500, 96, fill="#fffaf0", rx=12))
        b.append(text(110, y + 16, a, 54))
        b.append(text(175, y + 14, "－", 46))
        b.append(text(240, y + 16, m, 54))
        b.append(text(305, y + 14, "＋", 46))
        b.append(text(370, y + 16, p, 54))
        b.append(text(435, y + 14, "＝", 46))
        b.append(text(500, y + 16, r, 54))
        y += 130
    b.append(text(300, 500, "①②をつなげて読むと？", 36))
    return page(b, "部品の計算")


CROSS049 = {"上のよこ": "はさみ", "右のたて": "みしん", "下のよこ": "せけん", "左のたて": "はかせ"}


def r049():
    # a ring of eight cells round a black one: four three-kana words along its sides
    grid = [["は", "さ", "み"], ["か", None, "し"], ["せ", "け", "ん"]]
    assert "".join(grid[0]) == CROSS049["上のよこ"] and "".join(r[2] for r in grid) == CROSS049["右のたて"]
    assert "".join(grid[2]) == CROSS049["下のよこ"] and "".join(r[0] for r in grid) == CROSS049["左のたて"]
    nums = {(1, 2): 1, (1, 0): 2, (2, 1): 3}
    assert "".join(grid[r][c] for (r, c), _ in sorted(nums.items(), key=lambda kv: kv[1])) == "しかけ"
    size, x0, y0 = 84, 174, 130
    b = [text(300, 62, "部品のクロス", 36), text(300, 104, "①②③のマスを順に読むと？", 28)]
    for r in range(3):
        for c in range(3):
            x, y = x0 + c * size, y0 + r * size
            if grid[r][c] is None:
                b.append(rect(x, y, size, size, fill=INK, sw=3))
                continue
            shaded = (r, c) in nums
            b.append(rect(x, y, size, size, fill=MARK if shaded else "#fffaf0", sw=3))
    for (r, c), n in nums.items():
        b.append(circled(x0 + c * size + size / 2, y0 + r * size + size / 2, n, r=24, size=30))
    clues = [("上のよこ", "紙を切る道具"), ("右のたて", "布をぬう機械"),
             ("下のよこ", "○○○知らず（世の中）"), ("左のたて", "ロボットを作る○○○")]
    y = 424
    for k, v in clues:
        b.append(rect(60, y - 30, 480, 40, fill="#fffaf0", stroke="none", sw=0, rx=8))
        b.append(text(76, y, k, 28, anchor="start", weight="bold"))
        b.append(text(220, y, v, 28, anchor="start"))
        y += 44
    return page(b, None)


def r050():
    b = [text(300, 112, "同じ関係になる漢字は？", 32)]
    pairs = [("玉", "国"), ("大", "因"), ("木", "？")]
    y = 215
    for a, c in pairs:
        b.append(rect(130, y - 60, 340, 96, fill="#fffaf0", rx=12))
        b.append(text(220, y + 14, a, 60))
        b.append(arrow(265, y - 6, 330, y - 6))
        b.append(text(385, y + 14, c, 60, VL if c == "？" else MP))
        y += 118
    b.append(text(300, 565, "？の漢字を読むと？", 30))
    return page(b, "かこまれた字")


def r051():
    letters = ["か", "る", "ね", "と", "ま", "き", "さ", "じ"]
    cx, cy, rr = 300, 292, 112
    b = [text(300, 62, "針は「か」をさしている", 30),
         text(300, 102, "れい：右回りに1つ → る", 28, fill=SOFT),
         f'<circle cx="{cx}" cy="{cy}" r="{rr + 40}" fill="#e6dccb" stroke="{INK}" stroke-width="4"/>',
         f'<circle cx="{cx}" cy="{cy}" r="{rr - 36}" fill="#fffaf0" stroke="{INK}" stroke-width="3"/>']
    for i, ch in enumerate(letters):
        a = -math.pi / 2 + i * math.pi / 4
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        b.append(text(f"{x:.1f}", f"{y + 15:.1f}", ch, 42))
    b.append(arrow(cx, cy, cx, cy - 74, sw=6, head=18))
    b.append(f'<circle cx="{cx}" cy="{cy}" r="10" fill="{INK}"/>')
    b.append(text(300, 486, "右回りに2つ → 左回りに3つ", 30))
    b.append(text(300, 526, "→ 右回りに5つ → 右回りに1つ", 30))
    b.append(text(300, 568, "針がさした文字を順に読むと？", 28))
    return page(b, None)


def r052():
    b = [text(300, 108, "記号は1つずつ　かなを表す", 30)]
    ex = [(["square", "star"], "傘"), (["star", "diamond"], "皿"), (["triangle", "circle"], "栗")]
    y = 180
    for shapes, word in ex:
        b.append(rect(110, y - 44, 380, 88, fill="#fffaf0", rx=10))
        for j, s in enumerate(shapes):
            b.append(shape(s, 180 + j * 80, y, 24))
        b.append(text(350, y + 16, "＝", 44))
        b.append(text(430, y + 19, word, 54))
        y += 104
    y = 510
    for j, s in enumerate(["triangle", "star", "circle"]):
        b.append(shape(s, 160 + j * 80, y, 24))
    b.append(text(400, y + 16, "＝", 44))
    b.append(text(470, y + 18, "？", 50, VL))
    return page(b, "記号の道具箱")


def r053():
    rows = ["ぜはさみの", "りんねおこ", "すじまもぎ", "やぎくいり", "ちづなかり"]
    b = [text(300, 62, "道具を7つ消すと 残る字は？", 30),
         text(300, 98, "たて・よこ・ななめ　逆向きもあり", 26, fill=SOFT),
         grid(125, 118, rows, 70, 42),
         text(300, 510, "ぜんまい　のこぎり　かなづち", 30),
         text(300, 552, "やすり　はさみ　ねじ　くぎ", 30)]
    return page(b, None)


def r054():
    words = [("こぎのり", 160, 200), ("さはみ", 440, 200), ("んかみ", 300, 320),
             ("りすや", 160, 440), ("ちかなづ", 440, 440)]
    b = [text(300, 108, "並べかえると　なかまになる", 30)]
    for w, x, y in words:
        b.append(rect(x - 112, y - 48, 224, 86, fill="#fffaf0", rx=14))
        b.append(text(x, y + 14, w, 44))
    b.append(text(300, 545, "なかまはずれを並べかえると？", 30))
    return page(b, "工具のかけら")


RIDDLES = {46: r046, 47: r047, 48: r048, 49: r049, 50: r050, 51: r051, 52: r052, 53: r053, 54: r054}
