"""How wide the sheet font sets each character: read from the font file itself.

The sheets lay out lines that mix the font's characters with signs the tool
draws as shapes, and check that no text runs past the safe margin; both need
the advance width of every character. An OpenType file keeps them in two
tables: 'cmap' (character -> glyph) and 'hmtx' (glyph -> advance), scaled by
'head' (units per em); this reads just those.
"""
import struct


class FontMetrics:
    def __init__(self, path):
        data = pathlib_read(path)
        count = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        for need in ("cmap", "hmtx", "hhea", "head"):
            if need not in tables:
                raise ValueError(f"{path}: no '{need}' table")
        self.units = struct.unpack(">H", data[tables["head"][0] + 18:tables["head"][0] + 20])[0]
        metrics = struct.unpack(">H", data[tables["hhea"][0] + 34:tables["hhea"][0] + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.glyphs = _read_cmap(data, tables["cmap"][0])

    def has(self, ch):
        return ord(ch) in self.glyphs

    def advance(self, ch):
        """The character's advance in em (1.0 for a full-width character)."""
        glyph = self.glyphs.get(ord(ch), 0)
        glyph = min(glyph, len(self.advances) - 1)
        return self.advances[glyph] / self.units

    def width(self, text, size):
        return sum(self.advance(ch) for ch in text) * size


def pathlib_read(path):
    with open(path, "rb") as f:
        return f.read()


def _read_cmap(data, base):
    """Character -> glyph from the best Unicode subtable (format 12, else format 4)."""
    count = struct.unpack(">H", data[base + 2:base + 4])[0]
    best = None
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
        fmt = struct.unpack(">H", data[base + offset:base + offset + 2])[0]
        if platform in (0, 3) and fmt in (4, 12) and (best is None or fmt > best[0]):
            best = (fmt, base + offset)
    if best is None:
        raise ValueError("no Unicode character map")
    fmt, at = best
    out = {}
    if fmt == 12:
        groups = struct.unpack(">I", data[at + 12:at + 16])[0]
        for g in range(groups):
            start, end, glyph = struct.unpack(">III", data[at + 16 + 12 * g:at + 28 + 12 * g])
            for c in range(start, end + 1):
                out[c] = glyph + c - start
        return out
    segs = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
    ends = struct.unpack(f">{segs}H", data[at + 14:at + 14 + 2 * segs])
    starts_at = at + 16 + 2 * segs
    starts = struct.unpack(f">{segs}H", data[starts_at:starts_at + 2 * segs])
    deltas = struct.unpack(f">{segs}h", data[starts_at + 2 * segs:starts_at + 4 * segs])
    ranges_at = starts_at + 4 * segs
    ranges = struct.unpack(f">{segs}H", data[ranges_at:ranges_at + 2 * segs])
    for s in range(segs):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                continue
            if ranges[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                where = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                glyph = struct.unpack(">H", data[where:where + 2])[0]
                if glyph:
                    glyph = (glyph + deltas[s]) & 0xFFFF
            if glyph:
                out[c] = glyph
    return out
