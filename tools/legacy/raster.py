"""A small rasteriser for the art kit's items (tools/art/svglib.py), in plain Python, so that a
picture made from them comes out the same, byte for byte, on every machine.

It paints filled paths (non-zero or even-odd) and strokes (as the union of their segments with
round joins and caps) in solid colours, with an opacity, at twice the picture's resolution, and
averages each 2 x 2 block into one pixel. Groups are painted item by item (a group's opacity is
not supported). Gradients and bitmaps are not supported.
"""

import math

SUPER = 2  # subpixels per pixel along each axis


def parse_colour(text):
    text = text.lstrip("#")
    if len(text) == 3:
        text = "".join(c * 2 for c in text)
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


def flatten(path, scale):
    """The path's subpaths as lists of points (in subpixels), curves cut into short lines."""
    out, current, start, pen = [], None, None, (0.0, 0.0)
    for c in path.cmds:
        op = c[0]
        if op == "M":
            if current and len(current) > 1:
                out.append(current)
            pen = (c[1] * scale, c[2] * scale)
            start = pen
            current = [pen]
        elif op == "L":
            pen = (c[1] * scale, c[2] * scale)
            current.append(pen)
        elif op == "C":
            p0 = pen
            p1 = (c[1] * scale, c[2] * scale)
            p2 = (c[3] * scale, c[4] * scale)
            p3 = (c[5] * scale, c[6] * scale)
            length = (math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3))
            n = max(2, min(64, int(length / 3) + 1))
            for i in range(1, n + 1):
                t = i / n
                u = 1 - t
                current.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0]
                                + t * t * t * p3[0],
                                u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1]
                                + t * t * t * p3[1]))
            pen = p3
        elif op == "Z":
            if current:
                current.append(start)
                pen = start
    if current and len(current) > 1:
        out.append(current)
    return out


def circle_points(cx, cy, r, n=None):
    n = n or max(8, min(48, int(r * 1.2) + 8))
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n))
            for i in range(n)] + [(cx + r, cy)]


def stroke_polygons(subpaths, width, cap):
    """Polygons whose union is the stroke of the subpaths."""
    half = width / 2
    polys = []
    for pts in subpaths:
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            dx, dy = x1 - x0, y1 - y0
            d = math.hypot(dx, dy)
            if d == 0:
                continue
            nx, ny = -dy / d * half, dx / d * half
            polys.append([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                          (x0 - nx, y0 - ny), (x0 + nx, y0 + ny)])
        joints = pts if cap == "round" else pts[1:-1]
        if half >= 0.75:
            for x, y in joints:
                polys.append(circle_points(x, y, half))
    return polys


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.width, self.height = width, height
        self.w, self.h = width * SUPER, height * SUPER
        n = self.w * self.h
        self.planes = [bytearray([background[k]]) * n for k in range(3)]

    def fill_polygons(self, polys, colour, opacity=1.0, evenodd=False):
        """Fills the polygons (lists of subpixel points) as one shape."""
        edges = []
        for pts in polys:
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if y0 == y1:
                    continue
                wind = 1 if y1 > y0 else -1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), wind))
        if not edges:
            return
        top = max(0, int(math.floor(min(e[0] for e in edges))))
        bottom = min(self.h, int(math.ceil(max(e[1] for e in edges))))
        edges.sort()
        active, k = [], 0
        solid = opacity >= 1.0
        values = [bytes([c]) for c in colour]
        for row in range(top, bottom):
            y = row + 0.5
            while k < len(edges) and edges[k][0] <= y:
                active.append(edges[k])
                k += 1
            active = [e for e in active if e[1] > y]
            crossings = sorted((e[2] + (y - e[0]) * e[3], e[4]) for e in active if e[0] <= y)
            spans, wind, start = [], 0, 0.0
            for x, w in crossings:
                inside = (wind % 2 == 1) if evenodd else wind != 0
                wind += w
                now = (wind % 2 == 1) if evenodd else wind != 0
                if now and not inside:
                    start = x
                elif inside and not now:
                    spans.append((start, x))
            base = row * self.w
            for x0, x1 in spans:
                a = max(0, int(math.ceil(x0 - 0.5)))
                b = min(self.w, int(math.ceil(x1 - 0.5)))
                if b <= a:
                    continue
                if solid:
                    for plane, v in zip(self.planes, values):
                        plane[base + a:base + b] = v * (b - a)
                else:
                    for plane, c in zip(self.planes, colour):
                        seg = plane[base + a:base + b]
                        plane[base + a:base + b] = bytes(
                            int(p + (c - p) * opacity + 0.5) for p in seg)

    def paint(self, items):
        """Paints svglib items (Item, Group) in order."""
        for it in items:
            if hasattr(it, "items"):
                self.paint(it.items)
                continue
            if not hasattr(it, "path"):
                continue
            subpaths = flatten(it.path, SUPER)
            if it.fill and it.fill != "none":
                self.fill_polygons(subpaths, parse_colour(it.fill), it.opacity, it.evenodd)
            if it.stroke:
                polys = stroke_polygons(subpaths, it.sw * SUPER, it.cap)
                colour = parse_colour(it.stroke)
                for p in polys:
                    self.fill_polygons([p], colour, it.opacity)

    def rgb(self):
        """The picture's pixels, 3 bytes each, each the average of its subpixels."""
        out = bytearray(self.width * self.height * 3)
        w = self.w
        for plane_index, plane in enumerate(self.planes):
            o = plane_index
            for y in range(self.height):
                r0 = 2 * y * w
                r1 = r0 + w
                row0 = plane[r0:r0 + w]
                row1 = plane[r1:r1 + w]
                pair0 = [row0[i] + row0[i + 1] for i in range(0, w, 2)]
                pair1 = [row1[i] + row1[i + 1] for i in range(0, w, 2)]
                base = y * self.width * 3 + o
                out[base:base + self.width * 3:3] = bytes(
                    (p + q + 2) >> 2 for p, q in zip(pair0, pair1))
        return bytes(out)
