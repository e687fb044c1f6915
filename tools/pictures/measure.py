"""Measures a drawn sheet against the sizes a sheet must keep to read on a phone.

At the 600 unit source (the game shows a sheet about 560 pixels wide):
  - text at least 22 units; a single character (a grid's or a tile's glyph) at
    least 26,
  - every visible line at least 3 units wide (the template's faint texture aside),
  - every letter set in the sheet font, and nothing the riddle draws (letters,
    shapes, marks, strokes included) inside the safe margin (26 units from the
    page's edge); the frame, the texture and the template's own parts aside,
  - the heading's lines no wider than the template leaves between the badge and
    the motif.
Transforms are followed, so a scaled group is measured as it is seen.
"""
import math
import re
import xml.etree.ElementTree as ET

from pictures import sheet
from pictures.draw import MAIN_FONT, METRICS

MIN_TEXT = 22
MIN_GLYPH = 26
MIN_LINE = 3.0

NS = "{http://www.w3.org/2000/svg}"


def _matrix(transform):
    """The affine matrix (a, b, c, d, e, f) of an SVG transform list."""
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", transform or ""):
        v = [float(t) for t in re.split(r"[\s,]+", args.strip()) if t]
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif name == "matrix":
            t = tuple(v)
        elif name == "rotate":
            a = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            c, s = math.cos(a), math.sin(a)
            t = (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)
        else:
            continue
        m = _mul(m, t)
    return m


def _mul(m, t):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = t
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def _apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def _scale(m):
    return math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))


def _num(el, name, default=0.0):
    v = el.get(name)
    return float(v) if v not in (None, "") else default


def _inherited(el, parents, name):
    for node in [el] + parents[::-1]:
        if node.get(name) is not None:
            return node.get(name)
    return None


def _path_points(d):
    """The points a path's absolute commands pass through (control points counted too, so a
    curve's box is a little generous; an arc by points along it); none for a path with
    relative steps."""
    tokens = re.findall(r"[A-Za-z]|-?[0-9]*\.?[0-9]+(?:e-?[0-9]+)?", d)
    if any(t.isalpha() and t.islower() for t in tokens):
        return []
    pts, cmd, nums = [], "", []

    def flush():
        if cmd in ("A",):
            for i in range(0, len(nums) - 6, 7):
                r, large, sweep, x, y = max(nums[i], nums[i + 1]), nums[i + 3], nums[i + 4], nums[i + 5], nums[i + 6]
                pts.extend(_arc_points(pts[-1] if pts else (x, y), (x, y), r, large, sweep))
        elif cmd in ("H", "V"):
            return
        else:
            pts.extend(zip(nums[0::2], nums[1::2]))
    for t in tokens:
        if t.isalpha():
            flush()
            cmd, nums = t, []
        else:
            nums.append(float(t))
    flush()
    return pts


def _arc_points(start, end, r, large, sweep, steps=16):
    """Points along a circular arc from start to end, as SVG draws it (a radius too small
    for the chord grows to half the chord)."""
    (x0, y0), (x, y) = start, end
    c = math.hypot(x - x0, y - y0)
    if not c:
        return [end]
    r = max(r, c / 2)
    h = math.sqrt(max(r * r - c * c / 4, 0))
    sign = 1 if bool(large) != bool(sweep) else -1
    nx, ny = -(y - y0) / c, (x - x0) / c
    cx, cy = (x0 + x) / 2 + sign * h * nx, (y0 + y) / 2 + sign * h * ny
    a0, a1 = math.atan2(y0 - cy, x0 - cx), math.atan2(y - cy, x - cx)
    delta = a1 - a0
    if sweep and delta < 0:
        delta += 2 * math.pi
    elif not sweep and delta > 0:
        delta -= 2 * math.pi
    return [(cx + r * math.cos(a0 + delta * k / steps), cy + r * math.sin(a0 + delta * k / steps))
            for k in range(1, steps + 1)]


def _box(el, tag, m):
    """The bounding box (x0, y0, x1, y1) of a plain shape, or None."""
    if tag == "rect":
        x, y, w, h = _num(el, "x"), _num(el, "y"), _num(el, "width"), _num(el, "height")
        pts = [(x, y), (x + w, y + h), (x + w, y), (x, y + h)]
    elif tag in ("circle", "ellipse"):
        cx, cy = _num(el, "cx"), _num(el, "cy")
        rx = _num(el, "r") if tag == "circle" else _num(el, "rx")
        ry = _num(el, "r") if tag == "circle" else _num(el, "ry")
        pts = [(cx - rx, cy - ry), (cx + rx, cy + ry), (cx - rx, cy + ry), (cx + rx, cy - ry)]
    elif tag == "line":
        pts = [(_num(el, "x1"), _num(el, "y1")), (_num(el, "x2"), _num(el, "y2"))]
    elif tag in ("polygon", "polyline"):
        v = [float(t) for t in re.split(r"[\s,]+", (el.get("points") or "").strip()) if t]
        pts = list(zip(v[0::2], v[1::2]))
    elif tag == "path":
        pts = _path_points(el.get("d") or "")
    else:
        return None
    pts = [_apply(m, x, y) for x, y in pts]
    if not pts:
        return None
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def measure(svg_text, heading_lines=0):
    """The problems of one sheet, as readable lines (empty when it keeps every size).
    heading_lines: how many lines the template's heading has (the body keeps below it)."""
    root = ET.fromstring(svg_text)
    problems = []
    clips = {c.get("id"): c for c in root.iter(NS + "clipPath")}
    band = sheet.heading_bottom(heading_lines)
    span = (300 - sheet.PROMPT_WIDTH / 2, 300 + sheet.PROMPT_WIDTH / 2)

    def walk(el, m, parents, skip, clip=None):
        m = _mul(m, _matrix(el.get("transform")))
        ref = re.fullmatch(r"url\(#(.*)\)", el.get("clip-path") or "")
        if ref and ref.group(1) in clips:
            # what a clip path lets through, in page units (its shapes are in this element's units)
            boxes = [b for c in clips[ref.group(1)] if (b := _box(c, c.tag.replace(NS, ""), m))]
            if boxes:
                cb = (min(b[0] for b in boxes), min(b[1] for b in boxes),
                      max(b[2] for b in boxes), max(b[3] for b in boxes))
                clip = cb if clip is None else (max(clip[0], cb[0]), max(clip[1], cb[1]),
                                                min(clip[2], cb[2]), min(clip[3], cb[3]))
        cls = el.get("class") or ""
        skip = skip or "texture" in cls
        template = any("template" in (p.get("class") or "") for p in parents + [el])
        tag = el.tag.replace(NS, "")
        if tag in ("defs", "clipPath", "mask"):
            return
        if not skip:
            check(el, tag, m, parents, template, clip)
        for child in el:
            walk(child, m, parents + [el], skip, clip)

    def check(el, tag, m, parents, template, clip):
        stroke = _inherited(el, parents, "stroke")
        width = el.get("stroke-width")
        if tag in ("line", "rect", "circle", "ellipse", "polygon", "polyline", "path") and stroke not in (None, "none"):
            w = float(width if width is not None else 1) * _scale(m)
            if 0 < w < MIN_LINE - 1e-6:
                problems.append(f"a {tag} line {w:.1f} wide (at least {MIN_LINE:.0f})")
        box = None if template else _box(el, tag, m)
        if box and _in_corner(box):
            problems.append(f"a {tag} ({box[0]:.0f}..{box[2]:.0f}, {box[1]:.0f}..{box[3]:.0f}) "
                            f"lies under the badge or the motif")
        if box and band and box[1] < band and box[3] > 20 and box[0] < span[1] and box[2] > span[0] \
                and (box[2] - box[0]) < 560:
            problems.append(f"a {tag} ({box[0]:.0f}..{box[2]:.0f}, {box[1]:.0f}..{box[3]:.0f}) "
                            f"reaches up into the heading")
        if box and not template and _visible(el, parents) and not _backdrop(box):
            half = (float(width if width is not None else 1) * _scale(m) / 2) if stroke not in (None, "none") else 0
            low, high = sheet.SAFE - 0.5, 600 - sheet.SAFE + 0.5
            x0, y0, x1, y1 = box[0] - half, box[1] - half, box[2] + half, box[3] + half
            if clip:
                x0, y0, x1, y1 = max(x0, clip[0]), max(y0, clip[1]), min(x1, clip[2]), min(y1, clip[3])
            if x0 < low or y0 < low or x1 > high or y1 > high:
                problems.append(f"a {tag} ({x0:.0f}..{x1:.0f}, {y0:.0f}..{y1:.0f}) reaches into the margin")
        if tag == "text":
            family = _inherited(el, parents, "font-family")
            if family != MAIN_FONT:
                problems.append(f"text in {family!r}, not the sheet font")
            words = "".join(el.itertext())
            size = float(_inherited(el, parents, "font-size") or 16) * _scale(m)
            # a tspan's own size counts for its characters
            for child in el:
                if child.get("font-size") and float(child.get("font-size")) * _scale(m) < MIN_TEXT:
                    problems.append(f"text {child.text!r} set at {float(child.get('font-size')) * _scale(m):.0f}")
            least = MIN_GLYPH if len(words.strip()) == 1 else MIN_TEXT
            if words.strip() and size < least - 1e-6:
                problems.append(f"text {words!r} set at {size:.0f} (at least {least})")
            if not template and words.strip():
                x, y = _num(el, "x"), _num(el, "y")
                w = METRICS.width(words, size / _scale(m) if _scale(m) else size)
                anchor = _inherited(el, parents, "text-anchor") or "start"
                left = x - w / 2 if anchor == "middle" else x - w if anchor == "end" else x
                corners = [_apply(m, px, py) for px in (left, left + w) for py in (y - 0.8 * size, y + 0.1 * size)]
                xs, ys = [c[0] for c in corners], [c[1] for c in corners]
                low, high = sheet.SAFE - 0.5, 600 - sheet.SAFE + 0.5
                if band and min(ys) < band and max(ys) > 20:
                    problems.append(f"text {words!r} reaches up into the heading")
                if min(xs) < low or max(xs) > high or min(ys) < low or max(ys) > high:
                    problems.append(f"text {words!r} reaches into the margin "
                                    f"({min(xs):.0f}..{max(xs):.0f}, {min(ys):.0f}..{max(ys):.0f})")

    walk(root, (1, 0, 0, 1, 0, 0), [], False)
    return problems


def _drawn(svg_body, defs):
    """Every element a body draws, with the transform it is seen through: (element, tag, matrix)."""
    root = ET.fromstring(f'<svg xmlns="http://www.w3.org/2000/svg"><defs>{defs}</defs>{svg_body}</svg>')
    out = []

    def walk(el, m):
        m = _mul(m, _matrix(el.get("transform")))
        tag = el.tag.replace(NS, "")
        if tag in ("defs", "clipPath", "mask"):
            return
        out.append((el, tag, m))
        for child in el:
            walk(child, m)
    walk(root, (1, 0, 0, 1, 0, 0))
    return out


def extent(svg_body, defs=""):
    """Top and bottom of what a body draws (its plain shapes and text), or None."""
    ys = []
    for el, tag, m in _drawn(svg_body, defs):
        box = _box(el, tag, m)
        if box:
            ys.extend((box[1], box[3]))
        if tag == "text" and "".join(el.itertext()).strip():
            size = float(el.get("font-size") or 16) * _scale(m)
            _, y = _apply(m, _num(el, "x"), _num(el, "y"))
            ys.extend((y - 0.8 * size, y + 0.1 * size))
    return (min(ys), max(ys)) if ys else None


def _visible(el, parents):
    """Whether an element paints anything (a shape with neither fill nor stroke does not)."""
    if any(n.get("opacity") in ("0", "0.0") for n in [el] + parents):
        return False
    fill = _inherited(el, parents, "fill")
    stroke = _inherited(el, parents, "stroke")
    return fill != "none" or stroke not in (None, "none")


def _backdrop(box):
    """A shape as large as the page: the paper or a night sky behind the whole riddle."""
    return (box[2] - box[0]) >= 560 and (box[3] - box[1]) >= 560


def _in_corner(box):
    if (box[2] - box[0]) >= 560 or (box[3] - box[1]) >= 560:
        return False   # a whole-page backdrop
    for cx, cy in ((sheet.BADGE[0], sheet.BADGE[1]), sheet.MOTIF):
        if box[0] < cx + 28 and box[2] > cx - 28 and box[1] < cy + 28 and box[3] > cy - 28:
            return True
    return False


def reaches_corners(svg_body, defs=""):
    """Whether a body draws a plain shape where the badge or the motif sits."""
    return any((box := _box(el, tag, m)) and _in_corner(box) for el, tag, m in _drawn(svg_body, defs))


def heading_problems(lines):
    out = []
    for i, s in enumerate(lines[:2]):
        size = sheet.TITLE_SIZE if i == 0 else sheet.PROMPT_SIZE
        w = METRICS.width(s, size)
        most = sheet.HEADING_WIDTH if i == 0 else sheet.PROMPT_WIDTH
        if w > most:
            out.append(f"heading line {s!r} is {w:.0f} wide (at most {most})")
    if len(lines) > 2:
        out.append(f"heading of {len(lines)} lines (a title and one prompt at most)")
    return out
