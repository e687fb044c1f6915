"""The look of floors B3 to B1: their palette, page and the figures they share."""
from pictures import draw
from pictures.draw import MAIN_FONT as M, Draw, Style

V = M  # one type family on every sheet

BG = "#f7f1e3"
INK = "#2b2118"
SOFT = "#8a7a66"
RED = "#b03a2e"
GOLD = "#c9a227"
PAPER = "#fffaf0"
SHADE = "#e8d9b5"

# Coordinates as computed.
DRAW = Draw(Style(tenths=False, text_size=32))
T, R, L, C = DRAW.text, DRAW.rect, DRAW.line, DRAW.circle


def page(body, defs=""):
    return draw.page(body, defs)


def document(svg):
    return svg


KANA = ("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
        "まみむめもやゆよらりるれろわをん")


DAKU = dict(zip("がぎぐげござじずぜぞだぢづでどばびぶべぼ",
                "かきくけこさしすせそたちつてとはひふへほ"))
