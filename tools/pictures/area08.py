"""B8階, the game's area 8: riddles 37 to 45."""
from pictures.look_b9_b7 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def r037():
    b = [text(300, 110, "1文字ずつ変えて下へ。", 30),
         text(300, 146, "色のマスを上から読むと？", 30)]
    rows = [("ほし", None, False), ("", "川原にころがる", False), ("", "歩くときに使う", True),
            ("", "信号の「進め」の色", True), ("", "行列をつくる虫", True)]
    y = 175
    for i, (w, clue, shaded) in enumerate(rows):
        chars = list(w) if w else ["", ""]
        fills = {0: "#e6dccb", 1: "#e6dccb"} if i == 0 else ({1: MARK} if shaded else None)
        b.append(cells(70, y, chars, 64, 40, fills))
        if clue:
            b.append(text(220, y + 44, clue, 30, anchor="start"))
        y += 80
    return page(b, "本だなのはしご")


def r038():
    b = [text(300, 112, "五十音で　ずらす暗号", 32),
         rect(60, 145, 480, 190, fill="#fffaf0", rx=12),
         text(95, 185, "れい", 28, anchor="start", fill=SOFT),
         pair(240, "あめ", "いや"), pair(310, "さくら", "しこれ"), pair(430, "？？？", "さつき", 52),
         text(300, 530, "もとの言葉は？", 36)]
    return page(b, "ずれる暗号")


def r039():
    parts = [("吾", 160, 250), ("牛", 440, 230), ("言", 220, 420), ("勿", 400, 440)]
    b = [text(300, 110, "部品を2つずつ組み合わせて", 30),
         text(300, 148, "漢字を2つ作ると　何という言葉？", 30)]
    for p, x, y in parts:
        b.append(rect(x - 62, y - 70, 124, 124, fill="#fffaf0", rx=14))
        b.append(text(x, y + 22, p, 80))
    b.append(text(300, 560, "（この階にふさわしい言葉）", 26, fill=SOFT))
    return page(b, "ばらばらの部品")


def r040():
    b = [text(300, 110, "たて・よこに読むと2字の言葉", 30),
         text(300, 148, "？の漢字を①②の順に読むと？", 30),
         circled(70, 230, 1, r=22, size=30), plus_cross(150, 340, "音", "愛", "者", "点", 66),
         circled(370, 230, 2, r=22, size=30), plus_cross(450, 340, "辞", "図", "店", "道", 66)]
    return page(b, "漢字の十字路")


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
