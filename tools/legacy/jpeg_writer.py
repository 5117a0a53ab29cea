"""A baseline JPEG writer in plain Python, so that a generated picture is the same file, byte for
byte, on every machine (no image library, no encoder version in between).

Colour pictures are written as YCbCr with the chroma halved in both directions (4:2:0), the
quantisation tables of the JPEG standard's example scaled to a quality as the IJG encoder scales
them, and Huffman tables built from each picture's own symbol counts (two passes).

    write_jpeg(path, width, height, rgb, quality=85)   # rgb: bytes, 3 per pixel, rows top down
    write_jpeg_bytes(width, height, rgb, quality=85)  # the same, as bytes
"""

import math
import struct

# The example tables of the standard, in row order.
LUMA_Q = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
CHROMA_Q = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32


def zigzag_order():
    """Row-order indices of the 64 coefficients in zigzag order."""
    order = []
    for s in range(15):
        rows = range(max(0, s - 7), min(s, 7) + 1)
        if s % 2 == 0:
            rows = reversed(rows)
        for r in rows:
            order.append(r * 8 + (s - r))
    return order


ZIGZAG = zigzag_order()
COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
SCALE = [math.sqrt(0.5) if u == 0 else 1.0 for u in range(8)]


def scaled_table(table, quality):
    quality = min(100, max(1, quality))
    factor = 5000 // quality if quality < 50 else 200 - quality * 2
    return [min(255, max(1, (q * factor + 50) // 100)) for q in table]


def fdct(block):
    """The 8x8 forward DCT of level-shifted samples (row order), unquantised."""
    rows = []
    for y in range(8):
        line = block[y * 8:y * 8 + 8]
        rows.append([SCALE[u] * sum(line[x] * COS[u][x] for x in range(8)) / 2 for u in range(8)])
    out = [0.0] * 64
    for u in range(8):
        column = [rows[y][u] for y in range(8)]
        for v in range(8):
            out[v * 8 + u] = SCALE[v] * sum(column[y] * COS[v][y] for y in range(8)) / 2
    return out


def quantise(coefficients, table):
    """Zigzag-ordered whole numbers, halves rounded away from zero."""
    out = []
    for k in ZIGZAG:
        v = coefficients[k] / table[k]
        out.append(int(math.floor(v + 0.5)) if v >= 0 else -int(math.floor(-v + 0.5)))
    return out


def category(v):
    return 0 if v == 0 else abs(v).bit_length()


def bits_of(v, size):
    return v if v >= 0 else v + (1 << size) - 1


def symbols(block, previous_dc):
    """(dc symbol, dc extra), then the (ac symbol, size, extra) of a quantised block."""
    diff = block[0] - previous_dc
    size = category(diff)
    dc = (size, size, bits_of(diff, size))
    ac = []
    run = 0
    last = max((i for i in range(1, 64) if block[i]), default=0)
    for i in range(1, last + 1):
        v = block[i]
        if v == 0:
            run += 1
            continue
        while run > 15:
            ac.append((0xF0, 0, 0))
            run -= 16
        size = category(v)
        ac.append(((run << 4) | size, size, bits_of(v, size)))
        run = 0
    if last < 63:
        ac.append((0x00, 0, 0))
    return dc, ac


def huffman_table(counts):
    """(bits, values) of a length-limited (16) Huffman code for the symbols counted, by the
    procedure of the standard's annex K.2 (with its reserved all-ones code)."""
    freq = dict(counts)
    freq[256] = 1  # keeps any code from being all ones
    size = {s: 0 for s in freq}
    other = {s: None for s in freq}
    live = dict(freq)
    while len(live) > 1:
        v1 = min(live, key=lambda s: (live[s], -s))
        f1 = live.pop(v1)
        v2 = min(live, key=lambda s: (live[s], -s))
        f2 = live.pop(v2)
        live[v1] = f1 + f2
        size[v1] += 1
        while other[v1] is not None:
            v1 = other[v1]
            size[v1] += 1
        other[v1] = v2
        size[v2] += 1
        while other[v2] is not None:
            v2 = other[v2]
            size[v2] += 1
    bits = [0] * 33
    for s, n in size.items():
        bits[n] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1  # drop the reserved symbol
    order = sorted((s for s in freq if s != 256), key=lambda s: (size[s], s))
    return bits[1:17], order


def codes(bits, values):
    """symbol -> (code, length) of a canonical Huffman table."""
    out = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            out[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return out


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | value
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


def planes(width, height, rgb):
    """Level-shifted Y, Cb and Cr planes, padded to whole 16-pixel blocks by repeating edges."""
    pw, ph = (width + 15) // 16 * 16, (height + 15) // 16 * 16
    y_plane = [0.0] * (pw * ph)
    cb_full = [0.0] * (pw * ph)
    cr_full = [0.0] * (pw * ph)
    for py in range(ph):
        sy = min(py, height - 1)
        for px in range(pw):
            sx = min(px, width - 1)
            i = (sy * width + sx) * 3
            r, g, b = rgb[i], rgb[i + 1], rgb[i + 2]
            o = py * pw + px
            y_plane[o] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            cb_full[o] = -0.168736 * r - 0.331264 * g + 0.5 * b
            cr_full[o] = 0.5 * r - 0.418688 * g - 0.081312 * b
    cw, ch = pw // 2, ph // 2
    cb = [0.0] * (cw * ch)
    cr = [0.0] * (cw * ch)
    for cy in range(ch):
        for cx in range(cw):
            o = 2 * cy * pw + 2 * cx
            cb[cy * cw + cx] = (cb_full[o] + cb_full[o + 1] + cb_full[o + pw] +
                                cb_full[o + pw + 1]) / 4
            cr[cy * cw + cx] = (cr_full[o] + cr_full[o + 1] + cr_full[o + pw] +
                                cr_full[o + pw + 1]) / 4
    return (y_plane, pw), (cb, cw), (cr, cw), ph


def block_at(plane, stride, bx, by):
    return [plane[(by + y) * stride + bx + x] for y in range(8) for x in range(8)]


def write_jpeg(path, width, height, rgb, quality=85):
    with open(path, "wb") as f:
        f.write(write_jpeg_bytes(width, height, rgb, quality))


def write_jpeg_bytes(width, height, rgb, quality=85):
    """The JPEG file of the picture, as bytes."""
    lq, cq = scaled_table(LUMA_Q, quality), scaled_table(CHROMA_Q, quality)
    (yp, ys), (cbp, cs), (crp, _), ph = planes(width, height, rgb)
    # Every block, quantised, in scan order: four luma blocks then Cb and Cr per 16x16 unit.
    units = []
    for my in range(0, ph, 16):
        for mx in range(0, ys, 16):
            luma = [quantise(fdct(block_at(yp, ys, mx + dx, my + dy)), lq)
                    for dy in (0, 8) for dx in (0, 8)]
            cb = quantise(fdct(block_at(cbp, cs, mx // 2, my // 2)), cq)
            cr = quantise(fdct(block_at(crp, cs, mx // 2, my // 2)), cq)
            units.append((luma, cb, cr))

    # Pass one: the symbols and their counts per table (0 luma, 1 chroma).
    coded = []
    dc_counts, ac_counts = [{}, {}], [{}, {}]
    previous = [0, 0, 0]
    for luma, cb, cr in units:
        for table, comp, block in [(0, 0, b) for b in luma] + [(1, 1, cb), (1, 2, cr)]:
            dc, ac = symbols(block, previous[comp])
            previous[comp] = block[0]
            dc_counts[table][dc[0]] = dc_counts[table].get(dc[0], 0) + 1
            for s in ac:
                ac_counts[table][s[0]] = ac_counts[table].get(s[0], 0) + 1
            coded.append((table, dc, ac))
    dc_tables = [huffman_table(c) for c in dc_counts]
    ac_tables = [huffman_table(c) for c in ac_counts]
    dc_codes = [codes(*t) for t in dc_tables]
    ac_codes = [codes(*t) for t in ac_tables]

    # Pass two: the entropy-coded data.
    w = BitWriter()
    for table, dc, ac in coded:
        code, length = dc_codes[table][dc[0]]
        w.put(code, length)
        if dc[1]:
            w.put(dc[2], dc[1])
        for symbol, size, extra in ac:
            code, length = ac_codes[table][symbol]
            w.put(code, length)
            if size:
                w.put(extra, size)
    w.flush()

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    out = bytearray(b"\xff\xd8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for index, table in enumerate((lq, cq)):
        out += segment(0xDB, bytes([index]) + bytes(table[k] for k in ZIGZAG))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) +
                   bytes([1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for klass, tables in ((0, dc_tables), (1, ac_tables)):
        for index, (bits, values) in enumerate(tables):
            out += segment(0xC4, bytes([(klass << 4) | index]) + bytes(bits) + bytes(values))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += w.out
    out += b"\xff\xd9"
    return bytes(out)


def stripes_fixture(path):
    """The small test picture of the game's JPEG reader: red, green and blue stripes 8 pixels
    wide over a white band, 24 by 16 pixels."""
    colours = [(220, 40, 30), (40, 170, 60), (30, 60, 200)]
    rgb = bytearray()
    for y in range(16):
        for x in range(24):
            rgb += bytes(colours[x // 8] if y < 12 else (250, 250, 250))
    write_jpeg(path, 24, 16, bytes(rgb), quality=90)


if __name__ == "__main__":
    import sys
    stripes_fixture(sys.argv[1] if len(sys.argv) > 1 else "stripes.jpg")
