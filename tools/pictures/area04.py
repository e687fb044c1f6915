"""B4階, the game's area 4: riddles 73 to 81."""
from pictures.look_b6_b4 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def mirror_frame(x, y, w, h):
    """A standing mirror: wooden frame, pale glass and two shine strokes."""
    return [rect(x - 12, y - 12, w + 24, h + 24, fill="#8a6a44", stroke=INK, sw=3, rx=14),
            rect(x, y, w, h, fill=GLASS, stroke=INK, sw=2, rx=6),
            line(x + w * 0.12, y + h * 0.18, x + w * 0.30, y + h * 0.05, stroke="#ffffff", sw=6),
            line(x + w * 0.12, y + h * 0.32, x + w * 0.44, y + h * 0.07, stroke="#ffffff", sw=4)]


def r073():
    # the left halves of 非常口 stand against a mirror; the mirror shows the other halves, dimly
    b = [ctext(300, 44, "鏡に映る半分も合わせると？", 32)]
    b.append(f'<path d="M300,96 L528,96 Q545,96 545,113 L545,553 Q545,570 528,570 L300,570 Z" '
             f'fill="#8a6a44" stroke="{INK}" stroke-width="3"/>')
    b.append(rect(300, 108, 233, 450, fill=GLASS, stroke="none", sw=0))
    b.append('<clipPath id="half"><rect x="0" y="0" width="300" height="600"/></clipPath>')
    b.append('<clipPath id="glass"><rect x="300" y="108" width="233" height="450"/></clipPath>')
    for i, ch in enumerate("非常口"):
        y = 190 + i * 140
        b.append(f'<g clip-path="url(#half)">' + ctext(300, y, ch, 140) + "</g>")
        # the reflection: the same half, turned about the mirror's face
        b.append(f'<g clip-path="url(#glass)" opacity="0.32"><g transform="matrix(-1 0 0 1 600 0)">'
                 f'<g clip-path="url(#half)">' + ctext(300, y, ch, 140, fill="#35566b") + "</g></g></g>")
    b.append(line(330, 170, 390, 122, stroke="#ffffff", sw=6))
    b.append(line(330, 220, 430, 132, stroke="#ffffff", sw=4))
    b.append(line(300, 96, 300, 570, stroke=BLUE, sw=4))
    return b


def r074():
    G = [["の", "う", "め", "ま"],
         ["か", "ぼ", "ぞ", "ゆ"],
         ["た", "く", "ろ", "つ"],
         ["し", "み", "は", "な"]]
    holes = [(0, 0), (1, 2), (2, 1), (3, 3)]
    b = [ctext(300, 42, "重ねると「のぞくな」", 28),
         ctext(300, 84, "右に90度回して重ねると？", 32, weight="bold")]
    cw = 62
    xa, ya = 30, 150
    b += grid_cells(xa, ya, 4, 4, cw, cw)
    for r in range(4):
        for c in range(4):
            b.append(ctext(xa + c * cw + cw / 2, ya + r * cw + cw / 2, G[r][c], 36))
    xb, yb = 322, 150
    b.append(rect(xb, yb, 4 * cw, 4 * cw, fill="#4a3b2c", stroke=INK, sw=3))
    for (r, c) in holes:
        b.append(rect(xb + c * cw + 6, yb + r * cw + 6, cw - 12, cw - 12, fill=BG, stroke=INK, sw=2))
    b.append(poly([(xb + 4 * cw / 2 - 16, yb - 8), (xb + 4 * cw / 2 + 16, yb - 8), (xb + 4 * cw / 2, yb - 30)], fill=RED))
    b.append(ctext(xa + 2 * cw, ya + 4 * cw + 40, "文字の紙", 30))
    b.append(ctext(xb + 2 * cw, yb + 4 * cw + 40, "型紙（黒い板に穴）", 28))
    b.append(ctext(300, 540, "穴の文字を左上から順に", 30))
    return b


def r075():
    # mirrors: (row, col): (kind, kana); "/" turns right-going light upward
    mirrors = {(2, 3): ("/", "き"), (0, 3): ("\\", "ら"), (0, 1): ("/", "め"), (4, 1): ("\\", "き"),
               (1, 2): ("\\", "ひ"), (3, 3): ("/", "か"), (3, 0): ("/", "ゆ")}
    b = [ctext(300, 40, "光が当たる鏡の字を読むと？", 28)]
    x0, y0, cw = 116, 75, 90
    b += grid_cells(x0, y0, 5, 5, cw, cw, fill="#fffdf7")
    for (r, c), (kind, k) in mirrors.items():
        x, y = x0 + c * cw, y0 + r * cw
        if kind == "/":
            b.append(line(x + 12, y + cw - 12, x + cw - 12, y + 12, stroke=BLUE, sw=9))
            b.append(ctext(x + 26, y + 26, k, 30))
        else:
            b.append(line(x + 12, y + 12, x + cw - 12, y + cw - 12, stroke=BLUE, sw=9))
            b.append(ctext(x + cw - 26, y + 26, k, 30))
    # light source at the left of row 2
    ly = y0 + 2 * cw + cw / 2
    b.append(circle(62, ly, 21, fill="#f7d35c", stroke=INK, sw=3))
    for a in range(0, 360, 45):
        p1 = polar(62, ly, 26, a)
        p2 = polar(62, ly, 34, a)
        b.append(line(p1[0], p1[1], p2[0], p2[1], stroke=GOLD, sw=3))
    b.append(poly([(x0 - 20, ly - 12), (x0 - 2, ly), (x0 - 20, ly + 12)], fill=RED))
    return b


# a grid of kana; four of them stepped out of the mirror and are the wrong way round
GRID076 = [["か", "す", "に", "ち"],
           ["せ", "き", "わ", "る"],
           ["ろ", "さ", "も", "あ"],
           ["く", "の", "た", "や"]]
FAKES076 = {(0, 2), (1, 0), (2, 2), (3, 1)}


def r076():
    assert "".join(GRID076[r][c] for r, c in sorted(FAKES076)) == "にせもの"
    b = [ctext(300, 42, "鏡から出た字がまじっている", 28),
         ctext(300, 82, "左右が反対の4字を 左上から読むと？", 32, weight="bold")]
    x0, y0, cw = 76, 122, 112
    b += grid_cells(x0, y0, 4, 4, cw, cw)
    for r in range(4):
        for c in range(4):
            x, y = x0 + c * cw + cw / 2, y0 + r * cw + cw / 2
            if (r, c) in FAKES076:
                b.append(mirrored_text(x, y, GRID076[r][c], 84))
            else:
                b.append(ctext(x, y, GRID076[r][c], 84))
    return b


def r077():
    b = [ctext(300, 44, "鏡に映った時計。本当の時刻は？", 32)]
    b += mirror_frame(100, 124, 400, 426)
    # seen in the mirror: 5:45 (hour hand just before 6, minute hand at 9)
    b += clock(300, 337, 164, hour_deg=172.5, min_deg=270, labels="numerals", mirror=True, label_size=34)
    return b


def dice_opposites(cells):
    """Opposite faces of a cube net, found by rolling a cube over the net."""
    start = cells[0]
    # faces: U, D, N, S, E, W; the face touching the ground is D
    state = {start: {"D": "D", "U": "U", "N": "N", "S": "S", "E": "E", "W": "W"}}
    stack = [start]
    roll = {(-1, 0): {"D": "N", "N": "U", "U": "S", "S": "D", "E": "E", "W": "W"},
            (1, 0): {"D": "S", "S": "U", "U": "N", "N": "D", "E": "E", "W": "W"},
            (0, 1): {"D": "E", "E": "U", "U": "W", "W": "D", "N": "N", "S": "S"},
            (0, -1): {"D": "W", "W": "U", "U": "E", "E": "D", "N": "N", "S": "S"}}
    cellset = set(cells)
    while stack:
        cur = stack.pop()
        orient = state[cur]
        for (dr, dc), mp in roll.items():
            nxt = (cur[0] + dr, cur[1] + dc)
            if nxt in cellset and nxt not in state:
                # after rolling, the position p holds the face that was at the position mapping to p
                new = {}
                for pos, face in orient.items():
                    new[mp[pos]] = face
                state[nxt] = new
                stack.append(nxt)
    down = {cell: o["D"] for cell, o in state.items()}
    opp = {"D": "U", "U": "D", "N": "S", "S": "N", "E": "W", "W": "E"}
    result = {}
    for a, fa in down.items():
        for b_, fb in down.items():
            if opp[fa] == fb:
                result[a] = b_
    return result


DICE = [
    # (cells in net, star cell, answer letter, other letters in order of the remaining cells)
    ([(0, 1), (1, 0), (1, 1), (1, 2), (1, 3), (2, 1)], (1, 0), "ゆ", "たそおみ"),
    ([(0, 0), (0, 1), (1, 1), (1, 2), (2, 2), (2, 3)], (0, 0), "が", "きはくら"),
    ([(0, 0), (1, 0), (1, 1), (1, 2), (2, 2), (2, 3)], (2, 3), "み", "えのさつ"),
]


def r078():
    b = [ctext(300, 40, "組み立てると？", 28),
         ctext(300, 78, "★と向かい合う面の字を 上から順に読むと？", 32, weight="bold")]
    cw = 50
    for n, (cells, star, ans, others) in enumerate(DICE):
        opp = dice_opposites(cells)[star]
        rest = [c for c in cells if c not in (star, opp)]
        label = {star: "★", opp: ans}
        for c, k in zip(rest, others):
            label[c] = k
        x0 = 300 - 2 * cw
        y0 = 120 + n * 150
        b.append(ctext(60, y0 + 1.5 * cw, "①②③"[n], 34, fill=BLUE))
        for (r, c) in cells:
            x, y = x0 + c * cw, y0 + r * cw
            b.append(rect(x, y, cw, cw, fill="#fffdf7", stroke=INK, sw=3))
            k = label[(r, c)]
            b.append(ctext(x + cw / 2, y + cw / 2, k, 32, fill=RED if k == "★" else INK))
    return b


def r079():
    b = [ctext(300, 40, "午前2時台のある時刻", 30),
         ctext(300, 80, "鏡に映しても、まったく同じ形に見えた", 28)]
    # reference digits
    for i, d in enumerate("0123456789"):
        x = 45 + i * 53
        b += seg_digit(x, 110, 34, 62, set(SEGS[d]), t=7)
    b += mirror_frame(80, 220, 440, 200)
    b.append(rect(110, 250, 380, 140, fill="#1f1a14", stroke=INK, sw=4, rx=12))
    x = 135
    for ch in "02::??":
        pass
    for ch in ("0", "2", ":", "?", "?"):
        if ch == ":":
            b.append(circle(x + 12, 295, 7, fill="#f2c14e", stroke="none", sw=0))
            b.append(circle(x + 12, 345, 7, fill="#f2c14e", stroke="none", sw=0))
            x += 34
        elif ch == "?":
            b.append(rect(x, 265, 62, 110, fill="#3a3127", stroke="#f2c14e", sw=2, rx=6))
            b.append(ctext(x + 31, 320, "？", 50, fill="#f2c14e"))
            x += 80
        else:
            b += seg_digit(x, 265, 62, 110, set(SEGS[ch]), on="#f2c14e", off="#3a3127")
            x += 80
    b.append(ctext(300, 490, "何時何分？", 36, weight="bold"))
    b.append(ctext(300, 550, "（時計は上の形の数字で光る）", 28))
    return b


def r080():
    b = [ctext(300, 44, "鏡の国の時計は 左回り", 30, weight="bold")]
    b += clock(150, 240, 120, hour_deg=90, min_deg=0, labels="numerals", label_size=28)
    b += clock(450, 240, 120, hour_deg=90, min_deg=0, labels="numerals", label_size=28, face="#e4eff5")
    b.append(ctext(150, 400, "ふつうの時計", 30))
    b.append(ctext(450, 400, "鏡の国の時計", 30))
    b.append(ctext(150, 90, "右回り", 28, fill=BLUE))
    b.append(ctext(450, 90, "左回り", 28, fill=RED))
    b.append(ctext(300, 455, "3時に同じ速さで動き出した。", 30))
    b.append(ctext(300, 500, "次に同じ時刻を指すのは何時？", 30))
    b.append(ctext(300, 552, "（ふつうの時計で答えよ）", 28))
    return b


def r081():
    b = [ctext(300, 40, "鏡の国の文字", 34, weight="bold")]
    cols = "あかさたなはまやらわ"
    x0 = 50
    for i, ch in enumerate(cols):
        x = x0 + i * 50 + (25 if i >= 5 else 0)
        b.append(ctext(x + 25, 110, ch, 36))
    b.append(rect(296, 70, 8, 80, fill=BLUE, stroke=INK, sw=1))
    b.append(ctext(300, 190, "鏡に映すと「きく」は「るり」になる", 30))
    b += mirror_frame(120, 250, 360, 150)
    b.append(ctext(300, 325, "ほとからま", 52))
    b.append(ctext(300, 480, "鏡の中の言葉は、", 32))
    b.append(ctext(300, 528, "もとは何だった？", 32))
    return b


RIDDLES = {73: r073, 74: r074, 75: r075, 76: r076, 77: r077, 78: r078, 79: r079, 80: r080, 81: r081}
