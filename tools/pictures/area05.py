"""B5階, the game's area 5: riddles 64 to 72."""
import math

from pictures.look_b6_b4 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def r064():
    # only the first key shows its kana: the rest of the phone's layout is left to be recalled
    keys = [("1", "あ"), ("2", ""), ("3", ""), ("4", ""), ("5", ""), ("6", ""),
            ("7", ""), ("8", ""), ("9", ""), ("＊", ""), ("0", ""), ("＃", "")]
    b = [rect(46, 76, 250, 400, fill="#d9d2c3", stroke=INK, sw=4, rx=26)]
    for i, (num, kana) in enumerate(keys):
        r, c = divmod(i, 3)
        x, y = 64 + c * 74, 98 + r * 92
        b.append(rect(x, y, 66, 80, fill="#fffdf7", stroke=INK, sw=3, rx=10))
        b.append(ctext(x + 33, y + 26, num, 30))
        if kana:
            b.append(ctext(x + 33, y + 60, kana, 28, fill=BLUE))
    rows = ["あいうえお", "かきくけこ", "さしすせそ", "たちつてと", "なにぬねの",
            "はひふへほ", "まみむめも", "やゆよ", "らりるれろ", "わをん"]
    codes = ["11111", "99", "11111", "000"]
    assert "".join(rows[(int(c[0]) + 9) % 10][len(c) - 1] for c in codes) == "おりおん"
    for i, s in enumerate(codes):
        y = 116 + i * 80
        b.append(rect(320, y - 30, 240, 62, fill="#fffdf7", stroke=INK, sw=3, rx=10))
        b.append(ctext(440, y, s, 36))
    b.append(ctext(300, 516, "このボタンを押して打った", 32))
    b.append(ctext(300, 558, "言葉は？", 32))
    return b


# stars of six sizes on the night sky, each with its kana; the bigger a star, the brighter it shines
STARS065 = [(150, 210, 28, "ぼ"), (300, 200, 66, "い"), (470, 215, 20, "し"), (130, 395, 56, "ち"),
            (305, 400, 36, "ん"), (470, 395, 46, "ば")]
DOTS065 = [(80, 150), (230, 140), (400, 150), (520, 300), (220, 290), (400, 290), (90, 520),
             (260, 530), (420, 520), (530, 500)]


def star_points(cx, cy, r):
    return [(cx + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
             cy - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5)) for i in range(10)]


def r065():
    order = "".join(ch for _, ch in sorted((-r, ch) for _, _, r, ch in STARS065))
    assert order == "いちばんぼし", order
    sizes = sorted(r for _, _, r, _ in STARS065)
    assert all(b - a >= 6 for a, b in zip(sizes, sizes[1:]))   # no two sizes alike
    b = [ctext(300, 42, "明るい星から順に読むと？", 32),
         ctext(300, 86, "（大きい星ほど明るい）", 28)]
    b.append(rect(40, 120, 520, 450, fill="#1f2a4a", stroke=INK, sw=3, rx=16))
    for x, y in DOTS065:
        b.append(circle(x, y, 3, fill="#c9cfe0", stroke="none", sw=0))
    for x, y, r, ch in STARS065:
        b.append(poly(star_points(x, y, r), fill="#f4d35e"))
        b.append(circle(x, y + r + 30, 21, fill="#fffdf7", stroke=INK, sw=3))
        b.append(ctext(x, y + r + 30, ch, 28))
    return b


def r066():
    kana = {1: "る", 2: "な", 3: "た", 4: "ほ", 5: "み", 6: "よ", 7: "ら",
            8: "つ", 9: "き", 10: "せ", 11: "し", 12: "あ", 13: "は", 14: "も",
            15: "う", 16: "え", 17: "ね", 18: "く", 19: "ゆ", 20: "て", 21: "れ",
            22: "お", 23: "ひ", 24: "む", 25: "ず", 26: "か", 27: "そ", 28: "や",
            29: "ぬ", 30: "ろ", 31: "け"}
    b = [ctext(300, 46, "星の間のこよみ", 28),
         ctext(300, 92, "13日は金曜日。水曜日の字を読むと？", 32, weight="bold")]
    x0, y0, cw, ch = 34, 130, 76, 82
    b += grid_cells(x0, y0, 5, 7, cw, ch)
    for d in range(1, 32):
        r, c = divmod(d - 1, 7)
        x, y = x0 + c * cw, y0 + r * ch
        b.append(text(x + 6, y + 28, str(d), 28, anchor="start", fill=BLUE))
        b.append(ctext(x + 47, y + 56, kana[d], 36))
    b.append(ctext(300, 558, "（曜日は左から順にならぶ）", 28))
    return b


def door(cx, y, label):
    w, h = 130, 190
    return [f'<path d="M{cx - w / 2:.1f},{y + h:.1f} L{cx - w / 2:.1f},{y + 55:.1f} '
            f'A{w / 2:.1f},55 0 0 1 {cx + w / 2:.1f},{y + 55:.1f} L{cx + w / 2:.1f},{y + h:.1f} Z" '
            f'fill="#7a5230" stroke="{INK}" stroke-width="4"/>',
            circle(cx + 40, y + 120, 7, fill=GOLD, stroke=INK, sw=2),
            rect(cx - 50, y + 62, 100, 44, fill="#fffdf7", stroke=INK, sw=2, rx=6),
            ctext(cx, y + 84, label, 30)]


def r067():
    b = [ctext(300, 40, "本当を言う扉は1つだけ", 30, weight="bold")]
    for i, lab in enumerate(("金星", "火星", "水星")):
        b += door(110 + i * 190, 88, lab)
    lines = [("金星", "「宝は火星の扉の奥」"),
             ("火星", "「宝はここにはない」"),
             ("水星", "「宝は火星の扉にはない」")]
    for i, (who, said) in enumerate(lines):
        y = 330 + i * 58
        b.append(text(40, y, who, 30, anchor="start", fill=BLUE))
        b.append(text(118, y, said, 30, anchor="start"))
    b.append(ctext(300, 540, "宝があるのはどの扉？", 32))
    return b


def r068():
    b = [ctext(300, 44, "星の機械のしくみを見ぬけ", 32, weight="bold")]
    ex = [("いるか", "▲", "かるい"), ("はかり", "●", "ばかり"), ("すすき", "■", "すすぎ")]

    def machine(cx, cy, sym):
        return [rect(cx - 34, cy - 34, 68, 68, fill="#e9dcc0", stroke=INK, sw=3, rx=10),
                ctext(cx, cy, sym, 36, fill=RED)]

    for i, (a, s, z) in enumerate(ex):
        y = 130 + i * 88
        b.append(ctext(120, y, a, 36))
        b.append(ctext(205, y, "→", 30))
        b += machine(280, y, s)
        b.append(ctext(355, y, "→", 30))
        b.append(ctext(460, y, z, 36))
    b.append(rect(30, 400, 540, 120, fill="#fffdf7", stroke=RED, sw=3, rx=12))
    y = 460
    b.append(ctext(85, y, "かんき", 32))
    b.append(ctext(152, y, "→", 28))
    b += machine(207, y, "▲")
    b.append(ctext(262, y, "→", 28))
    b += machine(317, y, "■")
    b.append(ctext(372, y, "→", 28))
    b += machine(427, y, "●")
    b.append(ctext(482, y, "→", 28))
    b.append(ctext(530, y, "？", 40, fill=RED))
    b.append(ctext(300, 560, "？に入る言葉は？", 30))
    return b


def r069():
    labels = ["ア", "ネ", "ス", "モ", "カ", "ウ", "ヨ", "ハ", "リ", "ト", "メ", "シ"]
    b = [ctext(300, 40, "▼の字を読み 右へ90度回す", 30),
         ctext(300, 80, "くり返して 4文字 読むと？", 30)]
    cx, cy, r = 300, 340, 190
    b.append(circle(cx, cy, r, fill="#232a4a", stroke=INK, sw=5))
    b.append(circle(cx, cy, r * 0.45, fill="#2f3866", stroke="#8fa0d8", sw=2))
    for i, s in enumerate(labels):
        x, y = polar(cx, cy, r * 0.75, (i + 1) * 30)
        b.append(circle(x, y, 27, fill="#fffdf7", stroke="#8fa0d8", sw=2))
        b.append(ctext(x, y, s, 34))
    for (sx, sy) in ((280, 300), (330, 370), (300, 330), (265, 365), (340, 310)):
        b.append(ctext(sx, sy, "★", 28, fill="#f2d36b"))
    b.append(ctext(cx, cy - r - 22, "▼", 34, fill=RED))
    # arrow showing the turn to the right
    b.append(f'<path d="M{cx + 150:.1f},{cy - 170:.1f} A 215 215 0 0 1 {cx + 212:.1f},{cy - 40:.1f}" '
             f'fill="none" stroke="{RED}" stroke-width="5"/>')
    b.append(poly([(cx + 200, cy - 45), (cx + 224, cy - 45), (cx + 212, cy - 20)], fill=RED))
    return b


def r070():
    labels = ["な", "ぼ", "が", "し", "れ"]   # clockwise from the top
    b = [ctext(300, 44, "てっぺんから、この星を", 32),
         ctext(300, 88, "一筆で書く順に読むと？", 32)]
    cx, cy, r = 300, 335, 195
    pts = [polar(cx, cy, r, i * 72) for i in range(5)]
    star = [pts[(i * 2) % 5] for i in range(5)]
    b.append(poly(star, fill="#f3e2b5", stroke=INK, sw=3))
    for i, s in enumerate(labels):
        x, y = pts[i]
        b.append(circle(x, y, 32, fill="#fffdf7", stroke=INK, sw=3))
        b.append(ctext(x, y, s, 38))
    return b


def r071():
    b = [ctext(300, 42, "5つの星を左からならべる", 32, weight="bold")]
    for i in range(5):
        b.append(rect(60 + i * 100, 75, 80, 80, fill="#fffdf7", stroke=INK, sw=3, rx=8))
    legend = [("★", "あ"), ("●", "ま"), ("▲", "の"), ("■", "が"), ("◆", "わ")]
    for i, (sym, k) in enumerate(legend):
        x = 62 + i * 112
        b.append(ctext(x, 210, sym, 36, fill=RED))
        b.append(ctext(x + 40, 210, k, 36))
    clues = ["① ▲はまん中", "② ★は●のすぐ左", "③ ●は▲のとなり", "④ ◆は■より右"]
    for i, s in enumerate(clues):
        b.append(text(120, 300 + i * 56, s, 32, anchor="start"))
    b.append(ctext(300, 550, "ならべて読むと？", 32))
    return b


def r072():
    names = ["水", "金", "地", "火", "木", "土", "天", "海"]
    sizes = [20, 22, 23, 21, 30, 28, 25, 25]   # each at least 40 across
    colors = ["#b9b0a0", "#e0c080", "#6f9fd0", "#c8604a", "#d9a870", "#e2c98f", "#9fd3d8", "#5577c0"]
    b = [ctext(300, 40, "太陽からならぶ星の計算", 32, weight="bold")]
    b.append(f'<path d="M29,100 A 58 58 0 0 1 29,240 Z" fill="#f2b33d" stroke="{INK}" stroke-width="3"/>')
    x = 114
    for n, s, col in zip(names, sizes, colors):
        b.append(circle(x, 170, s, fill=col, stroke=INK, sw=3))
        b.append(ctext(x, 232, n, 30))
        x += 61
    rows = ["水＋金＝地", "地＋地＝土"]
    for i, s in enumerate(rows):
        b.append(ctext(300, 300 + i * 50, s, 34, fill=BLUE))
    b.append(rect(70, 385, 460, 115, fill="#fffdf7", stroke=RED, sw=3, rx=12))
    b.append(ctext(300, 418, "① 金×金＋地＝？", 32))
    b.append(ctext(300, 466, "② 海÷金－水＝？", 32))
    b.append(ctext(300, 550, "①②の星をならべると？", 32))
    return b


RIDDLES = {64: r064, 65: r065, 66: r066, 67: r067, 68: r068, 69: r069, 70: r070, 71: r071, 72: r072}
