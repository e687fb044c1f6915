"""The drawing library of the riddle pictures: SVG elements, font routing, the page.

Every picture is a 600 x 600 SVG page. Text uses the game's fonts only:
"M PLUS 1" for everything it covers, "VL Gothic" for the signs it lacks
(arrows, stars, circled digits, some full-width signs).

The floors were drawn at different times and their pictures keep the exact
look they were drawn with. A `Style` holds what differs: whether coordinates
are written to a tenth of a unit or as computed, whether lines end round, the
text size used when none is given, and whether a text holding a sign the main
font lacks is set wholly in the fallback font or sign by sign. New pictures use
`Style()` as it comes.
"""
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
MPLUS_FILE = ROOT / "res" / "Font" / "mplus-1c-regular.ttf"

MAIN_FONT = "M PLUS 1"
FALLBACK_FONT = "VL Gothic"
BG = "#f7f1e3"
INK = "#2b2118"

# Signs M PLUS 1 is known to lack (taken as lacking besides what its own
# coverage list, read with fontconfig's fc-query, leaves out).
LACKING = set("‥▽【】～○●☆★→←↑↓◆△□◇⇔＋－①②③④⑤⑥⑦⑧⑨＜＞↻↺゛")
# Signs that are half width in both fonts: drawn larger so they read at a glance.
ENLARGED = set("×÷")


def _main_font_cover():
    """The characters M PLUS 1 covers. Without them the pictures would come out
    differently, so their absence stops the tool."""
    try:
        out = subprocess.run(["fc-query", "--format", "%{charset}", str(MPLUS_FILE)],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        raise SystemExit(f"cannot read the characters of {MPLUS_FILE.name} with fc-query ({e}); "
                         "install fontconfig and configure the build once (it copies the fonts to res/Font)")
    cover = set()
    for part in out.split():
        if "-" in part:
            a, b = part.split("-")
            cover.update(range(int(a, 16), int(b, 16) + 1))
        else:
            cover.add(int(part, 16))
    return cover


_COVER = _main_font_cover()


def in_main_font(ch, signs=LACKING, cover=True):
    """Whether M PLUS 1 draws the character: not one of the signs, and in its coverage list."""
    if ch in signs:
        return False
    return not cover or ord(ch) in _COVER


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Style:
    """fallback: "sign" sets each sign M PLUS 1 lacks in VL Gothic, "text" sets a whole text
    holding one in VL Gothic, "off" leaves every text in the font it is given. signs: the
    signs taken as lacking; cover: also take as lacking what the font file does not cover;
    main_spans: with "sign", the runs in the main font get a span of their own as well."""

    def __init__(self, tenths=True, round_caps=True, text_size=32, fallback="sign", signs=LACKING,
                 cover=True, main_spans=True):
        self.tenths = tenths            # coordinates written to one decimal
        self.round_caps = round_caps    # lines end in a half circle
        self.text_size = text_size      # text size when a call gives none
        self.fallback = fallback
        self.signs = signs
        self.cover = cover
        self.main_spans = main_spans

    def in_main_font(self, ch):
        return in_main_font(ch, self.signs, self.cover)


class Draw:
    """The SVG elements, drawn in one style. Every call returns the element's text."""

    def __init__(self, style=None):
        self.style = style or Style()

    def n(self, v):
        return f"{v:.1f}" if self.style.tenths else f"{v}"

    def _runs(self, s):
        """The text's characters grouped by the font that draws them."""
        runs = []
        for ch in s:
            fam = MAIN_FONT if self.style.in_main_font(ch) else FALLBACK_FONT
            if ch in ENLARGED:
                fam += "+"
            if runs and runs[-1][0] == fam:
                runs[-1][1].append(ch)
            else:
                runs.append((fam, [ch]))
        return runs

    def _body(self, s, size, font):
        """font-family attribute and content of a text element."""
        fallback = self.style.fallback
        if font and (font != MAIN_FONT or fallback != "sign"):
            return font, esc(s)
        if fallback == "off":
            return MAIN_FONT, esc(s)
        if fallback == "text":
            lacks = any(not self.style.in_main_font(c) or 0xFF21 <= ord(c) <= 0xFF5A for c in s)
            return (FALLBACK_FONT if lacks else MAIN_FONT), esc(s)
        runs = self._runs(s)
        if len(runs) <= 1 and not (runs and runs[0][0].endswith("+")):
            return (runs[0][0] if runs else MAIN_FONT), esc(s)

        def span(fam, chars):
            if fam == MAIN_FONT and not self.style.main_spans:
                return esc("".join(chars))
            big = f' font-size="{size * 1.6:.0f}"' if fam.endswith("+") else ""
            return f'<tspan font-family="{fam.rstrip("+")}"{big}>{esc("".join(chars))}</tspan>'
        return MAIN_FONT, "".join(span(f, c) for f, c in runs)

    def text(self, x, y, s, size=None, font=None, fill=INK, anchor="middle", weight=None,
             extra="", transform=None):
        """One line of text with its baseline at y; font=None picks the fonts by character."""
        size = self.style.text_size if size is None else size
        family, body = self._body(s, size, font)
        attrs = (f'x="{self.n(x)}" y="{self.n(y)}" font-family="{family}" font-size="{size}" '
                 f'fill="{fill}" text-anchor="{anchor}"')
        if weight and weight != "normal":
            attrs += f' font-weight="{weight}"'
        if transform:
            attrs += f' transform="{transform}"'
        if extra:
            attrs += f" {extra.strip()}"
        return f"<text {attrs}>{body}</text>"

    def rect(self, x, y, w, h, fill="none", stroke=INK, sw=3, rx=0, extra="", dash=""):
        n = self.n
        return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{rx}" '
                f'fill="{fill}" stroke="{stroke}" stroke-width="{sw}"{self._more(extra, dash)}/>')

    def line(self, x1, y1, x2, y2, stroke=INK, sw=3, extra="", dash=""):
        n = self.n
        cap = ' stroke-linecap="round"' if self.style.round_caps else ""
        return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" stroke="{stroke}" '
                f'stroke-width="{sw}"{cap}{self._more(extra, dash)}/>')

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=3, extra=""):
        n = self.n
        return (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}" stroke="{stroke}" '
                f'stroke-width="{sw}"{self._more(extra, "")}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=3, rot=0):
        n = self.n
        return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}" '
                f'stroke="{stroke}" stroke-width="{sw}" transform="rotate({rot} {n(cx)} {n(cy)})"/>')

    def poly(self, points, fill="none", stroke=INK, sw=3):
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        return (f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
                f'stroke-linejoin="round"/>')

    def path(self, d, fill="none", stroke=INK, sw=3):
        return (f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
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


class Frame:
    """The border drawn round a page: inset from the edge, colour, width, corner radius."""

    def __init__(self, inset=10, colour="#b89f74", width=4, radius=18):
        self.inset, self.colour, self.width, self.radius = inset, colour, width, radius


def page(body, frame=None, defs="", title=None, draw=None):
    """The whole SVG document: background, frame, optional title line, the body."""
    frame = frame or Frame()
    side = 600 - 2 * frame.inset
    head = ['<svg xmlns="http://www.w3.org/2000/svg" width="600" height="600" viewBox="0 0 600 600">']
    if defs:
        head.append(f"<defs>{defs}</defs>")
    head.append(f'<rect x="0" y="0" width="600" height="600" fill="{BG}"/>')
    head.append(f'<rect x="{frame.inset}" y="{frame.inset}" width="{side}" height="{side}" '
                f'rx="{frame.radius}" fill="none" stroke="{frame.colour}" stroke-width="{frame.width}"/>')
    if title:
        head.append((draw or Draw()).text(300, 68, title, 36, weight="bold"))
    if isinstance(body, Pic):
        body = body.parts
    return "\n".join(head + list(body)) + "\n</svg>\n"
