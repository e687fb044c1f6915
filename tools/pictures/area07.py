"""B7階, the game's area 7: riddles 46 to 54."""
import math

from pictures.look_b9_b7 import *  # noqa: F401,F403  (palette, elements, page, shared figures)


def gear_shape(cx, cy, r, teeth, fill="#c9c3b0"):
    """A gear of radius r (to the tips of its teeth) with a hub."""
    pts = []
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        rr = r if k % 2 == 0 else r - 9
        for da in (-0.5, 0.5):
            ang = a + da * math.pi / teeth * 0.8
            pts.append(f"{cx + rr * math.cos(ang):.1f},{cy + rr * math.sin(ang):.1f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="3" '
            f'stroke-linejoin="round"/>')


# the gear train: each gear after the first is set against the one that drives it, at an angle
# (degrees, clockwise from the right); gear A is turned to the right by its handle, and a gear
# turns the other way from the one that drives it
GEAR_R = 56
TRAIN046 = [("A", None, 0), ("B", "A", 35), ("C", "B", -35), ("D", "B", 95), ("E", "C", 30),
            ("H", "C", -60), ("F", "E", -30), ("G", "E", 80)]
KANA046 = {"A": "", "B": "は", "C": "ら", "D": "か", "E": "え", "F": "り", "G": "く", "H": "た"}


def train046():
    """Each gear's centre and turn (+1 to the right, -1 to the left)."""
    at, turn = {"A": (128.0, 290.0)}, {"A": 1}
    for name, driver, angle in TRAIN046[1:]:
        x, y = at[driver]
        d = 2 * GEAR_R - 9
        at[name] = (x + d * math.cos(math.radians(angle)), y + d * math.sin(math.radians(angle)))
        turn[name] = -turn[driver]
    return at, turn


def r046():
    at, turn = train046()
    meshed = {(a, b) for a, b, _ in TRAIN046 if b}
    names = sorted(at)
    for i, a in enumerate(names):   # only the gears set against each other touch
        for b in names[i + 1:]:
            if (a, b) not in meshed and (b, a) not in meshed:
                assert math.dist(at[a], at[b]) > 2 * GEAR_R + 4, (a, b)
    right = sorted((at[g][0], KANA046[g]) for g in at if turn[g] == 1 and KANA046[g])
    assert "".join(ch for _, ch in right) == "からくり", right
    b = [text(300, 112, "右回りの歯車の字を 左から読むと？", 28)]
    for g, (x, y) in at.items():
        b.append(gear_shape(x, y, GEAR_R, 12, "#d8c9a3" if g == "A" else "#c9c3b0"))
        b.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="27" fill="#fffaf0" stroke="{INK}" stroke-width="3"/>')
        if KANA046[g]:
            b.append(text(x, y + 14, KANA046[g], 38))
    # the handle on gear A and its turn to the right
    x, y = at["A"]
    b.append(f'<circle cx="{x}" cy="{y}" r="10" fill="{INK}"/>')
    b.append(f'<path d="M{x - 46},{y - 74} A62,62 0 0 1 {x + 40},{y - 78}" fill="none" stroke="#b3392f" '
             f'stroke-width="5"/><polygon points="{x + 56},{y - 66} {x + 28},{y - 92} {x + 28},{y - 62}" '
             f'fill="#b3392f"/>')
    return page(b, "歯車のからくり")


# keys (three teeth: none, short or long) and locks: each key opens the lock whose notches
# match its teeth; the six plates carry the six orders of the three lengths, so every plate
# differs from every other by two teeth at least
KEYS047 = [(2, 0, 1), (0, 2, 1), (1, 2, 0), (2, 1, 0)]
LOCKS047 = [((0, 2, 1), "ぐ"), ((1, 0, 2), "せ"), ((2, 0, 1), "は"), ((0, 1, 2), "や"),
            ((2, 1, 0), "ま"), ((1, 2, 0), "る")]
TOOTH047 = 20             # each step of a tooth's length


def key_shape(x, y, teeth, number):
    """A key lying to the right: its bow with the number at (x, y), its teeth hanging below the shaft."""
    out = [f'<circle cx="{x}" cy="{y}" r="30" fill="#d9b44a" stroke="{INK}" stroke-width="3"/>',
           text(x, y + 12, str(number), 32),
           f'<rect x="{x + 28}" y="{y - 9}" width="150" height="18" fill="#d9b44a" stroke="{INK}" stroke-width="3"/>']
    for i, t in enumerate(teeth):
        if t:
            out.append(f'<rect x="{x + 62 + i * 40}" y="{y + 7}" width="34" height="{t * TOOTH047 + 2}" '
                       f'fill="#d9b44a" stroke="{INK}" stroke-width="3"/>')
    return "".join(out)


def lock_shape(x, y, notches, ch):
    """A lock plate with its keyhole: the shaft's slot and the notches the teeth need."""
    out = [f'<rect x="{x}" y="{y}" width="140" height="96" rx="10" fill="#8a8f96" stroke="{INK}" stroke-width="3"/>',
           f'<rect x="{x + 10}" y="{y + 22}" width="120" height="18" fill="{INK}"/>']
    for i, t in enumerate(notches):
        if t:
            out.append(f'<rect x="{x + 16 + i * 40}" y="{y + 38}" width="34" height="{t * TOOTH047 + 2}" fill="{INK}"/>')
    out.append(f'<circle cx="{x + 128}" cy="{y}" r="22" fill="#fffaf0" stroke="{INK}" stroke-width="3"/>')
    out.append(text(x + 128, y + 11, ch, 30))
    return "".join(out)


def r047():
    word = "".join(next(ch for n, ch in LOCKS047 if n == k) for k in KEYS047)
    assert word == "はぐるま", word
    assert len({n for n, _ in LOCKS047}) == len(LOCKS047)
    assert all(sum(a != b for a, b in zip(n, m)) >= 2 for n, _ in LOCKS047 for m, _ in LOCKS047 if n != m)
    b = [text(300, 112, "かぎの番号の順に 開く錠の字を読むと？", 26)]
    for i, teeth in enumerate(KEYS047):
        b.append(key_shape(66, 164 + i * 84, teeth, i + 1))
    for i, (notches, ch) in enumerate(LOCKS047):
        b.append(lock_shape(264 + (i % 2) * 150, 150 + (i // 2) * 134, notches, ch))
    return page(b, "かぎと錠")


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


def spring_icon(cx, cy):
    """A coil spring standing up, about 44 across."""
    d = f"M{cx - 20},{cy + 24}"
    for k in range(6):
        y = cy + 24 - (k + 1) * 8
        d += f" L{cx + (20 if k % 2 == 0 else -20)},{y}"
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
            f'<line x1="{cx - 22}" y1="{cy + 26}" x2="{cx + 22}" y2="{cy + 26}" stroke="{INK}" stroke-width="5"/>'
            f'<line x1="{cx - 22}" y1="{cy - 26}" x2="{cx + 22}" y2="{cy - 26}" stroke="{INK}" stroke-width="5"/>')


def screw_icon(cx, cy):
    """A screw standing on its point, about 42 tall."""
    out = [f'<rect x="{cx - 18}" y="{cy - 24}" width="36" height="12" rx="4" fill="#b9b9b9" stroke="{INK}" stroke-width="3"/>',
           f'<polygon points="{cx - 8},{cy - 12} {cx + 8},{cy - 12} {cx + 8},{cy + 12} {cx},{cy + 24} {cx - 8},{cy + 12}" '
           f'fill="#b9b9b9" stroke="{INK}" stroke-width="3"/>']
    for k in range(3):
        y = cy - 6 + k * 7
        out.append(f'<line x1="{cx - 8}" y1="{y}" x2="{cx + 8}" y2="{y + 4}" stroke="{INK}" stroke-width="3"/>')
    return "".join(out)


def weigh(cy, left, right):
    """A balanced beam scale at height cy; left and right are lists of icon functions f(cx, cy)."""
    out = [line(300, cy - 30, 300, cy + 90, sw=6), f'<polygon points="260,{cy + 100} 340,{cy + 100} 300,{cy + 80}" '
           f'fill="{INK}"/>', line(110, cy - 30, 490, cy - 30, sw=6),
           f'<circle cx="300" cy="{cy - 30}" r="8" fill="{INK}"/>']
    for px, items in ((150, left), (450, right)):
        out.append(line(px, cy - 30, px - 70, cy + 40, sw=3))
        out.append(line(px, cy - 30, px + 70, cy + 40, sw=3))
        out.append(f'<path d="M{px - 88},{cy + 40} Q{px},{cy + 72} {px + 88},{cy + 40} Z" fill="#d8c7a4" '
                   f'stroke="{INK}" stroke-width="3"/>')
        n = len(items)
        for i, f in enumerate(items):
            out.append(f(px + (i - (n - 1) / 2) * 52, cy + 8))
    return "".join(out)


# weights: a spring is two screws, a gear is a spring and a screw; two gears weigh as many screws as?
WEIGHT052 = {"screw": 1, "spring": 2, "gear": 3}


def r052():
    assert WEIGHT052["spring"] == 2 * WEIGHT052["screw"]
    assert WEIGHT052["gear"] == WEIGHT052["spring"] + WEIGHT052["screw"]
    assert 2 * WEIGHT052["gear"] == 6
    g = lambda x, y: gear_shape(x, y, 26, 8) + f'<circle cx="{x:.1f}" cy="{y:.1f}" r="8" fill="#fffaf0" stroke="{INK}" stroke-width="3"/>'
    b = [text(300, 112, "どちらも つり合っている", 30)]
    b.append(weigh(200, [spring_icon], [screw_icon, screw_icon]))
    b.append(weigh(380, [g], [spring_icon, screw_icon]))
    b.append(rect(60, 500, 480, 70, fill="#fffaf0", stroke="#b3392f", sw=3, rx=12))
    b.append(g(110, 535))
    b.append(g(166, 535))
    b.append(text(206, 547, "は ねじ いくつ分？", 32, anchor="start"))
    return page(b, "からくりの天秤")


# a lamp shines into a box of mirrors from the left of its fourth row. A mirror "f" runs like /,
# a mirror "b" like a backslash; each mirror the light strikes gives its kana, in the order struck
MIRRORS053 = {(3, 0): ("f", "お"), (0, 0): ("f", "も"), (0, 2): ("b", "り"), (1, 1): ("f", "ま"),
              (1, 3): ("b", "ね"), (2, 4): ("f", "す"), (4, 4): ("b", "や"), (3, 3): ("f", "た")}


def beam053():
    """The mirrors the light strikes, in order, until it leaves the box."""
    r, c, dr, dc = 3, -1, 0, 1
    hit = []
    while True:
        r, c = r + dr, c + dc
        if not (0 <= r < 5 and 0 <= c < 5):
            return hit
        if (r, c) in MIRRORS053:
            kind = MIRRORS053[(r, c)][0]
            dr, dc = (-dc, -dr) if kind == "f" else (dc, dr)
            hit.append((r, c))


def r053():
    word = "".join(MIRRORS053[p][1] for p in beam053())
    assert word == "おもり", word
    s, x0, y0 = 84, 120, 140
    b = [text(300, 112, "光が当たる鏡の字を 順に読むと？", 30)]
    b.append(rect(x0, y0, 5 * s, 5 * s, fill="#fffaf0", sw=4))
    for k in range(1, 5):
        b.append(line(x0 + k * s, y0, x0 + k * s, y0 + 5 * s, stroke="#d8ccb0", sw=3))
        b.append(line(x0, y0 + k * s, x0 + 5 * s, y0 + k * s, stroke="#d8ccb0", sw=3))
    for (r, c), (kind, ch) in MIRRORS053.items():
        x, y = x0 + c * s, y0 + r * s
        if kind == "f":
            b.append(line(x + 12, y + s - 12, x + s - 12, y + 12, stroke="#3f7c8c", sw=8))
            b.append(text(x + 24, y + 34, ch, 30))
        else:
            b.append(line(x + 12, y + 12, x + s - 12, y + s - 12, stroke="#3f7c8c", sw=8))
            b.append(text(x + s - 24, y + 34, ch, 30))
    # the lamp, shining into the fourth row from the left
    ly = y0 + 3 * s + s / 2
    b.append(f'<circle cx="{x0 - 50}" cy="{ly}" r="22" fill="#f2c94c" stroke="{INK}" stroke-width="3"/>')
    for k in (-1, 0, 1):
        b.append(line(x0 - 24, ly + k * 12, x0 - 6, ly + k * 18, stroke="#d9a526", sw=4))
    return page(b, "鏡の箱")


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
