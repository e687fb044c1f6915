"""The drawing library of the riddle sheets: SVG elements, the sheet's one type
family, the sheet template.

Every sheet is a 600 x 600 SVG page drawn inside one template (see sheet.py):
the same frame, heading sizes, safe margin and riddle number badge on every
floor. Every letter on a sheet is set in "M PLUS 1"; the few signs it has no
glyph for (arrows, stars, circled digits, white squares ...) are drawn by the
tool as shapes of the same weight, laid out with the font's own advance widths
(read from the font file), so a line never switches to another face.
"""
import math
import pathlib

from pictures.fontmetrics import FontMetrics

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
MPLUS_FILE = ROOT / "res" / "Font" / "mplus-1c-regular.ttf"

MAIN_FONT = "M PLUS 1"
BG = "#f7f1e3"
INK = "#2b2118"

def _metrics():
    try:
        return FontMetrics(MPLUS_FILE)
    except OSError as e:
        raise SystemExit(f"cannot read {MPLUS_FILE.name} ({e}); configure the build once "
                         "(it copies the fonts to res/Font)")


METRICS = _metrics()

# The signs the tool draws itself, with their advance in em.
DRAWN = {ch: 1.0 for ch in "‥▽△【】～○●☆★→←↑↓◆◇□⇔＋－×÷＊＃＜＞↻↺①②③④⑤⑥⑦⑧⑨"}


def sign_advance(ch, size):
    """How wide a drawn sign is set in a text of this size."""
    if ch in "①②③④⑤⑥⑦⑧⑨":
        inner = max(26, round(size * 0.62))
        return max(size, 2 * max(size * 0.38 * 1.15, inner * 0.68) + 4)
    return DRAWN.get(ch, 1.0) * size


def is_drawn(ch):
    """Whether a character is drawn as a shape rather than set from the font."""
    return ch in DRAWN or not METRICS.has(ch)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Style:
    """What differs between the floors' drawing code: whether coordinates are written
    to a tenth of a unit or as computed, whether lines end round, and the text size
    used when a call gives none."""

    def __init__(self, tenths=True, round_caps=True, text_size=32):
        self.tenths = tenths            # coordinates written to one decimal
        self.round_caps = round_caps    # lines end in a half circle
        self.text_size = text_size      # text size when a call gives none


MIN_LINE = 3  # the thinnest line a sheet draws: thinner ones vanish on a phone


def line_width(sw):
    """A stroke width as drawn: none stays none, anything else at least MIN_LINE."""
    return sw if not sw else max(sw, MIN_LINE)


class Draw:
    """The SVG elements, drawn in one style. Every call returns the element's text."""

    def __init__(self, style=None):
        self.style = style or Style()

    def n(self, v):
        return f"{v:.1f}" if self.style.tenths else f"{v}"

    def text(self, x, y, s, size=None, font=None, fill=INK, anchor="middle", weight=None,
             extra="", transform=None, heading=None):
        """One line of text with its baseline at y, in the sheet font. font is accepted for
        the callers' sake and ignored: a sheet has one type family. A line centred on the
        page above the body (baseline above 125) is a line of the sheet's heading: the
        template sets it, at the heading's own place and size; heading=False keeps a line
        there that belongs to the riddle."""
        del font
        size = self.style.text_size if size is None else size
        x, y = float(x), float(y)
        if heading is None:
            heading = anchor == "middle" and abs(x - 300) < 1 and y < 125 and len(s) > 1 and not transform
        if heading:
            return heading_mark(s)
        more = ""
        if weight and weight != "normal":
            more += f' font-weight="{weight}"'
        if extra:
            more += f" {extra.strip()}"
        if not any(is_drawn(c) for c in s):
            attrs = (f'x="{self.n(x)}" y="{self.n(y)}" font-family="{MAIN_FONT}" font-size="{size}" '
                     f'fill="{fill}" text-anchor="{anchor}"')
            if transform:
                attrs += f' transform="{transform}"'
            return f"<text {attrs}{more}>{esc(s)}</text>"
        # Mixed: lay the line out piece by piece from the font's advances.
        pieces = []
        for ch in s:
            kind = "sign" if is_drawn(ch) else "text"
            if pieces and pieces[-1][0] == kind == "text":
                pieces[-1][1] += ch
            else:
                pieces.append([kind, ch])
        widths = []
        for kind, run in pieces:
            widths.append(sign_advance(run, size) if kind == "sign" else METRICS.width(run, size))
        total = sum(widths)
        left = x - total / 2 if anchor == "middle" else x - total if anchor == "end" else x
        out = []
        for (kind, run), w in zip(pieces, widths):
            if kind == "sign":
                out.append(sign(run, left, w, y, size, fill, self.style.tenths))
            else:
                out.append(f'<text x="{self.n(left)}" y="{self.n(y)}" font-family="{MAIN_FONT}" '
                           f'font-size="{size}" fill="{fill}" text-anchor="start"{more}>{esc(run)}</text>')
            left += w
        group = f' transform="{transform}"' if transform else ""
        return f"<g{group}>" + "".join(out) + "</g>"

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=3, rx=0, extra="", dash=""):
        n = self.n
        return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{rx}" '
                f'fill="{fill}" stroke="{stroke}" stroke-width="{line_width(sw)}"{self._more(extra, dash)}/>')

    def line(self, x1, y1, x2, y2, stroke=INK, sw=3, extra="", dash=""):
        n = self.n
        cap = ' stroke-linecap="round"' if self.style.round_caps else ""
        return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{stroke}" '
                f'stroke-width="{line_width(sw)}"{cap}{self._more(extra, dash)}/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=3, extra=""):
        n = self.n
        return (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}" stroke="{stroke}" '
                f'stroke-width="{line_width(sw)}"{self._more(extra, "")}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=3, rot=0):
        n = self.n
        return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}" '
                f'stroke="{stroke}" stroke-width="{line_width(sw)}" transform="rotate({rot} {n(cx)} {n(cy)})"/>')

    def poly(self, points, fill="none", stroke=INK, sw=3):
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        return (f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{line_width(sw)}" '
                f'stroke-linejoin="round"/>')

    def path(self, d, fill="none", stroke=INK, sw=3):
        return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{line_width(sw)}" '
                f'stroke-linejoin="round" stroke-linecap="round"/>')

    @staticmethod
    def _more(extra, dash):
        out = f' stroke-dasharray="{dash}"' if dash else ""
        return out + (f" {extra.strip()}" if extra.strip() else "")


class Pic:
    """A picture built element by element (p.rect(...), p.text(...)), then `page`d."""

    def __init__(self, draw):
        self.d = draw
        self.parts = []

    def add(self, s):
        self.parts.append(s)

    def text(self, x, y, s, size=None, fill=INK, anchor="middle", font=None):
        self.add(self.d.text(x, y, s, size, font, fill, anchor))

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=3, rx=0):
        self.add(self.d.rect(x, y, w, h, fill, stroke, sw, rx))

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=3):
        self.add(self.d.circle(cx, cy, r, fill, stroke, sw))

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=3, rot=0):
        self.add(self.d.ellipse(cx, cy, rx, ry, fill, stroke, sw, rot))

    def line(self, x1, y1, x2, y2, stroke=INK, sw=3):
        self.add(self.d.line(x1, y1, x2, y2, stroke, sw))

    def poly(self, pts, fill="none", stroke=INK, sw=3):
        self.add(self.d.poly(pts, fill, stroke, sw))

    def path(self, d, fill="none", stroke=INK, sw=3):
        self.add(self.d.path(d, fill, stroke, sw))


def sign(ch, left, width, baseline, size, fill=INK, tenths=True):
    """A sign the font lacks, drawn as shapes in its box: from left, width wide, on the
    baseline of a text of this size. Strokes are as heavy as the font's own."""
    def f(v):
        return f"{v:.1f}"
    cx = left + width / 2
    cy = baseline - 0.36 * size
    lw = max(3.0, size * 0.08)
    r = size * 0.38
    stroke = f'fill="none" stroke="{fill}" stroke-width="{f(lw)}" stroke-linecap="round" stroke-linejoin="round"'
    solid = f'fill="{fill}" stroke="none"'

    def poly(points, style):
        return f'<polygon points="{" ".join(f(px) + "," + f(py) for px, py in points)}" {style}/>'

    def star(outer, inner):
        return [(cx + (outer if i % 2 == 0 else inner) * math.cos(-math.pi / 2 + i * math.pi / 5),
                 cy + (outer if i % 2 == 0 else inner) * math.sin(-math.pi / 2 + i * math.pi / 5))
                for i in range(10)]

    def arrow(dx, dy, both=False):
        # a shaft through the box's centre with a head at the (dx, dy) end
        x1, y1, x2, y2 = cx - dx * r, cy - dy * r, cx + dx * r, cy + dy * r
        head = size * 0.22
        out = f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" {stroke}/>'
        ends = [(x2, y2, dx, dy)] + ([(x1, y1, -dx, -dy)] if both else [])
        for ex, ey, ux, uy in ends:
            out += (f'<polyline points="{f(ex - ux * head - uy * head)},{f(ey - uy * head + ux * head)} '
                    f'{f(ex)},{f(ey)} {f(ex - ux * head + uy * head)},{f(ey - uy * head - ux * head)}" {stroke}/>')
        return out

    if ch in "→←↑↓":
        dx, dy = {"→": (1, 0), "←": (-1, 0), "↑": (0, -1), "↓": (0, 1)}[ch]
        return arrow(dx, dy)
    if ch == "⇔":
        return arrow(1, 0, both=True)
    if ch in "★☆":
        return poly(star(r * 1.15, r * 0.48), solid if ch == "★" else stroke)
    if ch in "●○":
        return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {solid if ch == "●" else stroke}/>'
    if ch in "◆◇":
        pts = [(cx, cy - r * 1.1), (cx + r * 0.85, cy), (cx, cy + r * 1.1), (cx - r * 0.85, cy)]
        return poly(pts, solid if ch == "◆" else stroke)
    if ch in "△▽":
        k = 1 if ch == "△" else -1
        pts = [(cx, cy - k * r), (cx + r * 1.05, cy + k * r * 0.8), (cx - r * 1.05, cy + k * r * 0.8)]
        return poly(pts, stroke)
    if ch == "□":
        return (f'<rect x="{f(cx - r)}" y="{f(cy - r)}" width="{f(2 * r)}" height="{f(2 * r)}" {stroke}/>')
    if ch in "①②③④⑤⑥⑦⑧⑨":
        digit = str("①②③④⑤⑥⑦⑧⑨".index(ch) + 1)
        inner = max(26, round(size * 0.62))
        rr = max(r * 1.15, inner * 0.68)
        return (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(rr)}" {solid}/>'
                f'<text x="{f(cx)}" y="{f(cy + inner * 0.36)}" font-family="{MAIN_FONT}" font-size="{inner}" '
                f'font-weight="bold" fill="#ffffff" text-anchor="middle">{digit}</text>')
    if ch in "＋－":
        out = f'<line x1="{f(cx - r)}" y1="{f(cy)}" x2="{f(cx + r)}" y2="{f(cy)}" {stroke}/>'
        if ch == "＋":
            out += f'<line x1="{f(cx)}" y1="{f(cy - r)}" x2="{f(cx)}" y2="{f(cy + r)}" {stroke}/>'
        return out
    if ch == "×":
        k = r * 0.75
        return (f'<path d="M{f(cx - k)},{f(cy - k)} L{f(cx + k)},{f(cy + k)} M{f(cx + k)},{f(cy - k)} '
                f'L{f(cx - k)},{f(cy + k)}" {stroke}/>')
    if ch == "÷":
        return (f'<line x1="{f(cx - r)}" y1="{f(cy)}" x2="{f(cx + r)}" y2="{f(cy)}" {stroke}/>'
                + "".join(f'<circle cx="{f(cx)}" cy="{f(cy + d * r * 0.6)}" r="{f(lw * 0.9)}" {solid}/>'
                          for d in (-1, 1)))
    if ch == "＊":
        return "".join(f'<line x1="{f(cx - r * math.sin(a))}" y1="{f(cy - r * math.cos(a))}" '
                       f'x2="{f(cx + r * math.sin(a))}" y2="{f(cy + r * math.cos(a))}" {stroke}/>'
                       for a in (0, math.pi / 3, 2 * math.pi / 3))
    if ch == "＃":
        k = r * 0.45
        return (f'<path d="M{f(cx - k)},{f(cy - r)} L{f(cx - k - 4)},{f(cy + r)} M{f(cx + k + 4)},{f(cy - r)} '
                f'L{f(cx + k)},{f(cy + r)} M{f(cx - r)},{f(cy - k)} L{f(cx + r)},{f(cy - k)} '
                f'M{f(cx - r)},{f(cy + k)} L{f(cx + r)},{f(cy + k)}" {stroke}/>')
    if ch in "＜＞":
        k = 1 if ch == "＞" else -1
        return (f'<polyline points="{f(cx - k * r * 0.7)},{f(cy - r)} {f(cx + k * r * 0.7)},{f(cy)} '
                f'{f(cx - k * r * 0.7)},{f(cy + r)}" {stroke}/>')
    if ch == "～":
        return (f'<path d="M{f(cx - r)},{f(cy + 3)} Q{f(cx - r / 2)},{f(cy - r * 0.6)} {f(cx)},{f(cy)} '
                f'T{f(cx + r)},{f(cy - 3)}" {stroke}/>')
    if ch == "‥":
        return "".join(f'<circle cx="{f(cx + d * r * 0.6)}" cy="{f(baseline - lw)}" r="{f(lw)}" {solid}/>'
                       for d in (-1, 1))
    if ch in "【】":
        k = 1 if ch == "【" else -1
        x0 = cx + k * r * 0.5
        return poly([(x0, cy - r * 1.25), (x0 - k * r * 0.6, cy - r * 1.25), (x0 - k * r * 0.25, cy),
                     (x0 - k * r * 0.6, cy + r * 1.25), (x0, cy + r * 1.25)], solid)
    if ch in "↻↺":
        k = 1 if ch == "↻" else 0
        return (f'<path d="M{f(cx)},{f(cy - r)} A{f(r)},{f(r)} 0 1 {k} {f(cx + (r if k else -r))},{f(cy)}" '
                f'{stroke}/>')
    raise ValueError(f"no drawing for the sign {ch!r} (U+{ord(ch):04X}); add one to draw.sign")


def heading_mark(s):
    """Where a heading line was given: the template replaces the mark with the line."""
    return f"<!--heading {esc(s).replace('--', '- -')}-->"


def page(body, defs="", title=None, draw=None):
    """The whole SVG document of the sheet being drawn, in the sheet template."""
    from pictures import sheet
    if isinstance(body, Pic):
        body = body.parts
    if title:
        body = [(draw or Draw()).text(300, 68, title, 36, weight="bold")] + list(body)
    return sheet.document("\n".join(body), defs)
