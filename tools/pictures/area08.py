"""B8階, the game's area 8: riddles 37 to 45."""
from pictures.look_b9_b7 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


# あみだくじ: four lines, the rungs between them (height, left line); a kana starts on each line
RUNGS037 = [(205, 0), (235, 2), (270, 1), (305, 0), (335, 2), (370, 1), (405, 0), (435, 1)]
TOPS037 = "なんほだ"


def amida(rungs, lines=4):
    """Where each line's start ends up at the bottom, going down and across every rung met."""
    ends = []
    for start in range(lines):
        at = start
        for _, left in sorted(rungs):
            if left == at:
                at += 1
            elif left == at - 1:
                at -= 1
        ends.append(at)
    return ends


def r037():
    ends = amida(RUNGS037)
    word = "".join(TOPS037[ends.index(goal)] for goal in range(4))
    assert word == "ほんだな", word
    b = [text(300, 112, "下の番号の順に 読むと？", 30)]
    xs = [150, 250, 350, 450]
    for x, ch in zip(xs, TOPS037):
        b.append(rect(x - 34, 140, 68, 60, fill="#fffaf0", sw=3, rx=8))
        b.append(text(x, 184, ch, 40))
        b.append(line(x, 200, x, 470, sw=5))
    for y, left in RUNGS037:
        b.append(line(xs[left], y, xs[left + 1], y, sw=5))
    for goal, x in enumerate(xs):
        b.append(circled(x, 500, goal + 1, r=26, size=30))
    b.append(text(300, 562, "上の文字から 線をたどって下へ", 28, fill=SOFT))
    return page(b, "あみだくじ")


# a square of paper: holes in the top half, kana in the bottom half; folded down along the line
HOLES038 = {(1, 1), (1, 3), (0, 0)}
LETTERS038 = ["うこはた", "えそめだ"]   # rows 2 and 3 of the paper


def fold038(holes, slide=False):
    """The kana seen through the holes: folded, row r lands on row 3 - r; slid down, on row r + 2."""
    seen = sorted((3 - r if not slide else r + 2, c) for r, c in holes)
    return "".join(LETTERS038[r - 2][c] for r, c in seen)


def r038():
    assert fold038(HOLES038) == "こたえ" and fold038(HOLES038, slide=True) == "うそだ"
    s, x0, y0 = 80, 140, 150
    b = [text(300, 112, "点線で下へ折ると あなから見える字は？", 28)]
    b.append(rect(x0, y0, 4 * s, 4 * s, fill="#fffaf0", sw=4, rx=4))
    for r in range(4):
        for c in range(4):
            x, y = x0 + c * s, y0 + r * s
            b.append(rect(x, y, s, s, fill="none", stroke="#c8b898", sw=3))
            if r < 2 and (r, c) in HOLES038:
                b.append(f'<circle cx="{x + s / 2}" cy="{y + s / 2}" r="24" fill="{INK}"/>')
            elif r >= 2:
                b.append(text(x + s / 2, y + s / 2 + 15, LETTERS038[r - 2][c], 42))
    b.append(rect(x0, y0, 4 * s, 4 * s, fill="none", sw=4, rx=4))
    b.append(line(x0 - 20, y0 + 2 * s, x0 + 4 * s + 20, y0 + 2 * s, stroke="#b3392f", sw=4, dash="14 9"))
    # the fold: the top half turns over onto the bottom half
    b.append(f'<path d="M{x0 + 4 * s + 30},{y0 + 40} C{x0 + 4 * s + 80},{y0 + 80} {x0 + 4 * s + 80},{y0 + 240} '
             f'{x0 + 4 * s + 36},{y0 + 280}" fill="none" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<polygon points="{x0 + 4 * s + 26},{y0 + 288} {x0 + 4 * s + 50},{y0 + 262} '
             f'{x0 + 4 * s + 54},{y0 + 290}" fill="{INK}"/>')
    b.append(text(300, 540, "（●は紙にあいた あな）", 28, fill=SOFT))
    return page(b, "折り紙のあな")


def r039():
    parts = [("吾", 160, 250), ("牛", 440, 230), ("言", 220, 420), ("勿", 400, 440)]
    b = [text(300, 110, "部品を2つずつ組み合わせて", 30),
         text(300, 148, "漢字を2つ作ると　何という言葉？", 30)]
    for p, x, y in parts:
        b.append(rect(x - 62, y - 70, 124, 124, fill="#fffaf0", rx=14))
        b.append(text(x, y + 22, p, 80))
    b.append(text(300, 560, "（この階にふさわしい言葉）", 26, fill=SOFT))
    return page(b, "ばらばらの部品")


# cards lying on one another, drawn from the lowest up: (kana, x, y, w, h, where its kana is, colour);
# each kana sits where no higher card covers it, and each card overlaps the next one up
CARDS040 = [("ん", 300, 140, 220, 150, (470, 200), "#e7d7b1"),
            ("い", 200, 210, 220, 150, (240, 265), "#cfe0d6"),
            ("く", 100, 280, 220, 150, (140, 335), "#e8c9c0"),
            ("さ", 240, 370, 220, 150, (420, 485), "#d6d3e8")]


def covered(point, cards):
    return any(x < point[0] < x + w and y < point[1] - 30 < y + h for _, x, y, w, h, _, _ in cards)


def r040():
    order = "".join(card[0] for card in reversed(CARDS040))
    assert order == "さくいん", order
    for i, card in enumerate(CARDS040):
        assert not covered(card[5], CARDS040[i + 1:]), card[0]
    b = [text(300, 112, "上にあるカードから順に読むと？", 30)]
    for ch, x, y, w, h, (lx, ly), colour in CARDS040:
        b.append(rect(x, y, w, h, fill=colour, sw=4, rx=12))
        b.append(text(lx, ly, ch, 52))
    return page(b, "重なったカード")


def r041():
    pairs = [("ねずみ", "ね"), ("へび", "み"), ("いのしし", "い"), ("りゅう", "？")]
    b = [text(300, 112, "同じ関係になるのは？", 32)]
    y = 190
    for a, c in pairs:
        b.append(rect(90, y - 45, 420, 76, fill="#fffaf0", rx=12))
        b.append(text(230, y + 10, a, 44))
        b.append(text(345, y + 10, "：", 44))
        b.append(text(420, y + 10, c, 46, VL if c == "？" else MP))
        y += 96
    b.append(text(300, 565, "？に入るのは？", 30))
    return page(b, "ならびの関係")


def r042():
    mirrored = (f'<g transform="translate(600 0) scale(-1 1)">' +
                text(300, 290, "いちにちは", 64) + text(300, 390, "なんじかん？", 64) + '</g>')
    b = [text(300, 110, "ページの裏から　すけて見える文字", 30),
         rect(90, 160, 420, 300, fill="#fffdf6", rx=6, stroke=SOFT),
         f'<g opacity="0.75">{mirrored}</g>',
         text(300, 530, "答えは？", 38)]
    return page(b, "うら写り")


def book(x, y, w, h, fill, label=None, label_size=34):
    out = [rect(x, y, w, h, fill=fill, rx=6)]
    out.append(line(x + 8, y + 26, x + w - 8, y + 26, stroke=BG, sw=3))
    out.append(line(x + 8, y + h - 26, x + w - 8, y + h - 26, stroke=BG, sw=3))
    if label is not None:
        out.append(f'<circle cx="{x + w / 2}" cy="{y + h / 2}" r="{min(w, 90) / 2 - 6}" fill="#fffaf0"/>')
        out.append(text(x + w / 2, y + h / 2 + label_size * 0.36, label, label_size))
    return "".join(out)


def r043():
    b = [text(300, 106, "本の番号には　きまりがある", 30)]
    colors = ["#7a4b35", "#4e6b52", "#5a5580", "#8a6a2a", "#6e3f4f", "#3f5f70", "#7a4b35"]
    # examples
    b.append(text(165, 158, "ねこ", 36))
    b.append(book(85, 172, 76, 150, colors[0], "54", 30))
    b.append(book(170, 172, 76, 150, colors[1], "25", 30))
    b.append(text(435, 158, "あさ", 36))
    b.append(book(355, 172, 76, 150, colors[2], "11", 30))
    b.append(book(440, 172, 76, 150, colors[3], "31", 30))
    b.append(line(50, 335, 550, 335, stroke=SOFT, sw=6))
    b.append(book(160, 365, 84, 150, colors[4], "42", 30))
    b.append(book(258, 365, 84, 150, colors[5], "32", 30))
    b.append(book(356, 365, 84, 150, colors[6], "22", 30))
    b.append(line(50, 528, 550, 528, stroke=SOFT, sw=6))
    b.append(text(300, 570, "この3冊は　何と読む？", 32))
    return page(b, "番号の本")


def spine(x, y, w, h, fill, title, number):
    out = [rect(x, y, w, h, fill=fill, rx=6)]
    out.append(f'<circle cx="{x + w / 2}" cy="{y + 34}" r="24" fill="{BG}"/>')
    out.append(text(x + w / 2, y + 46, str(number), 34, weight="bold"))
    out.append(rect(x + 12, y + 68, w - 24, h - 84, fill="#fffaf0", rx=4, stroke="none", sw=0))
    for i, ch in enumerate(title):
        out.append(text(x + w / 2, y + 106 + i * 44, ch, 38))
    return "".join(out)


def r044():
    b = [text(300, 106, "背の番号を手がかりに", 30),
         text(300, 142, "題名から1文字ずつ拾うと？", 30)]
    books = [("いぬのさんぽ", 2, "#7a4b35"), ("もりのけもの", 4, "#4e6b52"),
             ("みずのくに", 1, "#3f5f70"), ("たからのちず", 5, "#8a6a2a")]
    for i, (t, n, c) in enumerate(books):
        b.append(spine(70 + i * 120, 170, 100, 360, c, t, n))
    b.append(line(40, 532, 560, 532, stroke=SOFT, sw=8))
    return page(b, "本だなの背表紙")


def r045():
    words = [("かめら", 160, 205), ("たいこ", 440, 205), ("えほん", 300, 330),
             ("かばん", 160, 455), ("くまで", 440, 455)]
    b = [text(300, 112, "なかまはずれは　どれ？", 34)]
    for w, x, y in words:
        b.append(rect(x - 105, y - 50, 210, 90, fill="#fffaf0", rx=14))
        b.append(text(x, y + 14, w, 46))
    return page(b, "五まいのカード")


RIDDLES = {37: r037, 38: r038, 39: r039, 40: r040, 41: r041, 42: r042, 43: r043, 44: r044, 45: r045}
