#!/usr/bin/env python3
"""Draws the riddle pictures of floors B9, B8 and B7 (riddles 28 to 54).

Writes assets/riddles/svg/issue028.svg ... issue054.svg. The SVG files are the
sources the picture build uses; run this again only to redraw them, then
`bash tools/build_pictures.sh issueNNN` for the PNGs.
Usage: python3 tools/riddle_svg_07_09.py [id ...]   (no ids: all 27)
"""
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "riddles" / "svg"

BG = "#f7f1e3"
INK = "#2b2118"
SOFT = "#8a7560"
MARK = "#e8c98a"
WATER = "#cfe3ea"
MP = "M PLUS 1"
VL = "VL Gothic"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


VL_ONLY = set("‥▽【】～○●☆★→←↑↓")


def runs(s, font):
    """Characters the main font lacks are drawn with VL Gothic."""
    if font != MP or not any(ch in VL_ONLY for ch in s):
        return esc(s)
    out, cur, cur_vl = [], "", None
    for ch in s:
        vl = ch in VL_ONLY
        if cur and vl != cur_vl:
            out.append(f'<tspan font-family="{VL}">{esc(cur)}</tspan>' if cur_vl else esc(cur))
            cur = ""
        cur += ch
        cur_vl = vl
    out.append(f'<tspan font-family="{VL}">{esc(cur)}</tspan>' if cur_vl else esc(cur))
    return "".join(out)


def text(x, y, s, size=40, font=MP, anchor="middle", fill=INK, weight="normal", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{fill}" font-weight="{weight}"{extra}>{runs(s, font)}</text>')


def rect(x, y, w, h, fill="none", stroke=INK, sw=3, rx=0, dash=""):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"{d}/>')


def line(x1, y1, x2, y2, stroke=INK, sw=3, dash=""):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}"{d}/>'


def arrow(x1, y1, x2, y2, sw=4, head=14, stroke=INK):
    """A straight arrow drawn as shapes (no arrow glyphs)."""
    a = math.atan2(y2 - y1, x2 - x1)
    bx, by = x2 - head * math.cos(a), y2 - head * math.sin(a)
    p1 = (bx + head * 0.6 * math.sin(a), by - head * 0.6 * math.cos(a))
    p2 = (bx - head * 0.6 * math.sin(a), by + head * 0.6 * math.cos(a))
    return (line(x1, y1, bx, by, stroke, sw) +
            f'<polygon points="{x2:.1f},{y2:.1f} {p1[0]:.1f},{p1[1]:.1f} {p2[0]:.1f},{p2[1]:.1f}" fill="{stroke}"/>')


def circled(x, y, n, r=17, size=26, fill=INK, color=BG):
    return (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>' +
            text(x, y + size * 0.36, str(n), size, MP, fill=color, weight="bold"))


def shape(kind, cx, cy, s=26, fill=INK):
    """Simple filled symbols for the substitution riddles."""
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{s}" fill="{fill}"/>'
    if kind == "square":
        return f'<rect x="{cx - s}" y="{cy - s}" width="{2 * s}" height="{2 * s}" fill="{fill}"/>'
    if kind == "triangle":
        return (f'<polygon points="{cx},{cy - s * 1.1} {cx + s * 1.15},{cy + s * 0.9} '
                f'{cx - s * 1.15},{cy + s * 0.9}" fill="{fill}"/>')
    if kind == "diamond":
        return (f'<polygon points="{cx},{cy - s * 1.2} {cx + s},{cy} {cx},{cy + s * 1.2} '
                f'{cx - s},{cy}" fill="{fill}"/>')
    if kind == "star":
        pts = []
        for i in range(10):
            r = s * 1.2 if i % 2 == 0 else s * 0.5
            a = -math.pi / 2 + i * math.pi / 5
            pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
        return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'
    raise ValueError(kind)


def page(body, title=None):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">'
            f'<rect width="600" height="600" fill="{BG}"/>'
            f'<rect x="12" y="12" width="576" height="576" rx="18" fill="none" stroke="{SOFT}" stroke-width="4"/>')
    t = text(300, 68, title, 36, weight="bold") if title else ""
    return head + t + "".join(body) + "</svg>\n"


def pair(y, left, right, size=50):
    """left -> right, the arrow between them at the same place on every line."""
    lf = VL if "？" in left else MP
    rf = VL if "？" in right else MP
    return (text(265, y, left, size, lf, anchor="end") + arrow(285, y - size * 0.34, 345, y - size * 0.34) +
            text(365, y, right, size, rf, anchor="start"))


def cells(x, y, chars, size=56, font_size=36, fills=None, given=True):
    """A row of square cells; chars may be '' for empty cells."""
    out = []
    for i, c in enumerate(chars):
        f = (fills or {}).get(i, "#fffaf0")
        out.append(rect(x + i * size, y, size, size, fill=f, sw=3))
        if c:
            out.append(text(x + i * size + size / 2, y + size / 2 + font_size * 0.36, c, font_size,
                            VL if c in "？○" else MP))
    return "".join(out)


# ---------------------------------------------------------------- B9 (28-36)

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


def plus_cross(cx, cy, top, left, right, bottom, size=76):
    out = []
    pos = {(0, -1): top, (-1, 0): left, (0, 0): "？", (1, 0): right, (0, 1): bottom}
    for (dx, dy), ch in pos.items():
        x = cx + dx * size - size / 2
        y = cy + dy * size - size / 2
        fill = MARK if (dx, dy) == (0, 0) else "#fffaf0"
        out.append(rect(x, y, size, size, fill=fill, sw=3))
        out.append(text(cx + dx * size, cy + dy * size + size * 0.22, ch, size * 0.6, VL if ch == "？" else MP))
    return "".join(out)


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


def grid(x, y, rows, size=80, font_size=46):
    out = []
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            out.append(rect(x + c * size, y + r * size, size, size, fill="#fffaf0", sw=3))
            out.append(text(x + c * size + size / 2, y + r * size + size / 2 + font_size * 0.36, ch, font_size))
    return "".join(out)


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


# ---------------------------------------------------------------- B8 (37-45)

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


# ---------------------------------------------------------------- B7 (46-54)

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


def r049():
    size, x0, y0 = 88, 168, 100
    b = []
    for r in range(3):
        for c in range(3):
            x, y = x0 + c * size, y0 + r * size
            if (r, c) == (1, 1):
                b.append(f'<rect x="{x}" y="{y}" width="{size}" height="{size}" fill="{INK}"/>')
                continue
            shaded = (r, c) in ((1, 2), (1, 0), (2, 1))
            b.append(rect(x, y, size, size, fill=MARK if shaded else "#fffaf0", sw=3))
    nums = {(1, 2): 1, (1, 0): 2, (2, 1): 3}
    for (r, c), n in nums.items():
        b.append(circled(x0 + c * size + size / 2, y0 + r * size + size / 2, n, r=22, size=30))
    clues = [("上のよこ", "紙を切る道具"), ("下のよこ", "○○知らず（世の中）"),
             ("左のたて", "ロボットを作る○○"), ("右のたて", "布をぬう機械")]
    y = 400
    for k, v in clues:
        b.append(text(50, y, k + "：", 28, anchor="start", weight="bold"))
        b.append(text(218, y, v, 28, anchor="start"))
        y += 42
    b.append(text(300, 572, "①②③のマスを順に読むと？", 30))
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
    rows = ["ぜはさみの", "りんねひこ", "すじまみぎ", "やぎくいり", "ちづなかつ"]
    b = [text(300, 62, "道具を7つ消すと　残る3文字は？", 30),
         text(300, 98, "たて・よこ・ななめ　逆向きもあり", 26, fill=SOFT),
         grid(125, 118, rows, 70, 42),
         text(300, 510, "ぜんまい　のこぎり　かなづち", 30),
         text(300, 552, "やすり　はさみ　ねじ　くぎ", 30)]
    return page(b, None)


def r054():
    words = [("こぎのり", 160, 200), ("さはみ", 440, 200), ("ごちい", 300, 320),
             ("りすや", 160, 440), ("ちかなづ", 440, 440)]
    b = [text(300, 108, "並べかえると　なかまになる", 30)]
    for w, x, y in words:
        b.append(rect(x - 112, y - 48, 224, 86, fill="#fffaf0", rx=14))
        b.append(text(x, y + 14, w, 44))
    b.append(text(300, 545, "なかまはずれを並べかえると？", 30))
    return page(b, "工具のかけら")


def main(argv):
    ids = [int(a) for a in argv] or list(range(28, 55))
    OUT.mkdir(parents=True, exist_ok=True)
    for i in ids:
        svg = globals()[f"r{i:03d}"]()
        (OUT / f"issue{i:03d}.svg").write_text(svg, encoding="utf-8")
    print(f"wrote {len(ids)} pictures")


if __name__ == "__main__":
    main(sys.argv[1:])
