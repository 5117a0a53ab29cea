"""Reads glyph outlines from a TrueType font so that words can be drawn as plain paths.

Only what the art generators need: the cmap (format 4), glyf (simple and composite glyphs),
hmtx advances and the units per em. Quadratic contours are turned into cubic Bézier segments.
"""

import struct

DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        num_tables = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(num_tables):
            rec = self.data[12 + 16 * i: 28 + 16 * i]
            tag = rec[:4].decode("latin-1")
            _, offset, length = struct.unpack(">III", rec[4:16])
            self.tables[tag] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack(">H", self.data[head + 18: head + 20])[0]
        self.loca_long = struct.unpack(">h", self.data[head + 50: head + 52])[0] == 1
        maxp = self.tables["maxp"][0]
        self.num_glyphs = struct.unpack(">H", self.data[maxp + 4: maxp + 6])[0]
        hhea = self.tables["hhea"][0]
        self.num_hmetrics = struct.unpack(">H", self.data[hhea + 34: hhea + 36])[0]
        self.ascent, self.descent = struct.unpack(">hh", self.data[hhea + 4: hhea + 8])
        self._read_cmap()
        self._cache = {}

    def _u16(self, off):
        return struct.unpack(">H", self.data[off: off + 2])[0]

    def _i16(self, off):
        return struct.unpack(">h", self.data[off: off + 2])[0]

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = self._u16(base + 2)
        sub = None
        for i in range(count):
            pid, eid, off = struct.unpack(">HHI", self.data[base + 4 + 8 * i: base + 12 + 8 * i])
            if self._u16(base + off) == 4 and (pid == 3 and eid == 1 or pid == 0):
                sub = base + off
                break
        if sub is None:
            raise ValueError("font has no Unicode BMP cmap")
        segx2 = self._u16(sub + 6)
        ends = sub + 14
        starts = ends + segx2 + 2
        deltas = starts + segx2
        ranges = deltas + segx2
        self.cmap = {}
        for s in range(segx2 // 2):
            end = self._u16(ends + 2 * s)
            start = self._u16(starts + 2 * s)
            delta = self._i16(deltas + 2 * s)
            roff = self._u16(ranges + 2 * s)
            for c in range(start, min(end, 0xFFFE) + 1):
                if roff == 0:
                    g = (c + delta) & 0xFFFF
                else:
                    g = self._u16(ranges + 2 * s + roff + 2 * (c - start))
                    if g:
                        g = (g + delta) & 0xFFFF
                self.cmap[c] = g

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        i = min(glyph, self.num_hmetrics - 1)
        return self._u16(hmtx + 4 * i)

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.loca_long:
            a, b = struct.unpack(">II", self.data[loca + 4 * glyph: loca + 4 * glyph + 8])
        else:
            a, b = (2 * v for v in struct.unpack(">HH", self.data[loca + 2 * glyph: loca + 2 * glyph + 4]))
        return self.tables["glyf"][0] + a, b - a

    def contours(self, glyph):
        """Contours of a glyph as lists of (x, y, on_curve) in font units, y up."""
        if glyph in self._cache:
            return self._cache[glyph]
        off, length = self._glyph_range(glyph)
        result = []
        if length > 0:
            n = self._i16(off)
            if n >= 0:
                result = self._simple(off, n)
            else:
                result = self._composite(off)
        self._cache[glyph] = result
        return result

    def _simple(self, off, n):
        p = off + 10
        end_pts = [self._u16(p + 2 * i) for i in range(n)]
        p += 2 * n
        p += 2 + self._u16(p)  # skip instructions
        count = end_pts[-1] + 1 if end_pts else 0
        flags = []
        while len(flags) < count:
            f = self.data[p]
            p += 1
            flags.append(f)
            if f & 8:
                r = self.data[p]
                p += 1
                flags.extend([f] * r)
        xs, ys = [], []
        v = 0
        for f in flags:
            if f & 2:
                d = self.data[p]
                p += 1
                v += d if f & 16 else -d
            elif not f & 16:
                v += self._i16(p)
                p += 2
            xs.append(v)
        v = 0
        for f in flags:
            if f & 4:
                d = self.data[p]
                p += 1
                v += d if f & 32 else -d
            elif not f & 32:
                v += self._i16(p)
                p += 2
            ys.append(v)
        contours = []
        start = 0
        for e in end_pts:
            contours.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, e + 1)])
            start = e + 1
        return contours

    def _composite(self, off):
        p = off + 10
        out = []
        while True:
            flags = self._u16(p)
            glyph = self._u16(p + 2)
            p += 4
            if flags & 1:
                dx, dy = self._i16(p), self._i16(p + 2)
                p += 4
            else:
                dx = struct.unpack(">b", self.data[p: p + 1])[0]
                dy = struct.unpack(">b", self.data[p + 1: p + 2])[0]
                p += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = self._i16(p) / 16384.0
                p += 2
            elif flags & 0x40:
                a, d = self._i16(p) / 16384.0, self._i16(p + 2) / 16384.0
                p += 4
            elif flags & 0x80:
                a, b, c, d = (self._i16(p + 2 * i) / 16384.0 for i in range(4))
                p += 8
            for contour in self.contours(glyph):
                out.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                break
        return out

    def glyph(self, ch):
        return self.cmap.get(ord(ch), 0)


def _contour_to_commands(contour, sx, ox, oy):
    """One quadratic contour to absolute M/L/C/Z commands; font units scaled by sx, y flipped."""
    pts = [(ox + x * sx, oy - y * sx, on) for x, y, on in contour]
    n = len(pts)
    if n == 0:
        return []
    # Start on an on-curve point (or the midpoint of two off-curve points).
    start = next((i for i in range(n) if pts[i][2]), None)
    if start is None:
        a, b = pts[0], pts[1 % n]
        first = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        seq = pts[1:] + pts[:1]
    else:
        first = pts[start][:2]
        seq = pts[start + 1:] + pts[:start]
    cmds = [("M", first[0], first[1])]
    cur = first
    ctrl = None
    for x, y, on in seq + [(first[0], first[1], True)]:
        if on:
            if ctrl is None:
                cmds.append(("L", x, y))
            else:
                cmds.append(_quad(cur, ctrl, (x, y)))
                ctrl = None
            cur = (x, y)
        else:
            if ctrl is not None:
                mid = ((ctrl[0] + x) / 2, (ctrl[1] + y) / 2)
                cmds.append(_quad(cur, ctrl, mid))
                cur = mid
            ctrl = (x, y)
    cmds.append(("Z",))
    return cmds


def _quad(p0, q, p1):
    c1 = (p0[0] + 2.0 / 3 * (q[0] - p0[0]), p0[1] + 2.0 / 3 * (q[1] - p0[1]))
    c2 = (p1[0] + 2.0 / 3 * (q[0] - p1[0]), p1[1] + 2.0 / 3 * (q[1] - p1[1]))
    return ("C", c1[0], c1[1], c2[0], c2[1], p1[0], p1[1])


_fonts = {}


def font(path=DEJAVU_BOLD):
    if path not in _fonts:
        _fonts[path] = Font(path)
    return _fonts[path]


def text_width(text, size, path=DEJAVU_BOLD, spacing=0.0):
    f = font(path)
    s = size / f.units_per_em
    return sum(f.advance(f.glyph(ch)) * s + spacing for ch in text) - (spacing if text else 0)


def text_commands(text, size, x=0.0, baseline=0.0, path=DEJAVU_BOLD, anchor="start",
                  spacing=0.0):
    """Path commands of `text` set at font size `size`, baseline at `baseline`.

    anchor "start", "middle" or "end" places the run's left edge, centre or right edge at x.
    Returns a list of per-glyph command lists so callers can move letters one by one, each with
    the glyph's advance centre: [(commands, centre_x)].
    """
    f = font(path)
    s = size / f.units_per_em
    width = text_width(text, size, path, spacing)
    if anchor == "middle":
        x -= width / 2
    elif anchor == "end":
        x -= width
    out = []
    for ch in text:
        g = f.glyph(ch)
        adv = f.advance(g) * s
        cmds = []
        for contour in f.contours(g):
            cmds.extend(_contour_to_commands(contour, s, x, baseline))
        out.append((cmds, x + adv / 2))
        x += adv + spacing
    return out
