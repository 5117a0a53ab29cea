"""A small drawing kit for the art generators: paths built from primitives, transforms baked into
the coordinates, and SVG documents of library symbols with frames.

Everything is written as absolute M/L/C/Z paths so that any SVG reader draws the same picture.
Conventions of the game's packages: a library symbol is <symbol id="NAME">, its frames are direct
child <g data-frame="N"> groups, an instance is <use href="#NAME" data-name="..."/>.
"""

import math
import os
from xml.sax.saxutils import escape, quoteattr

# ----------------------------------------------------------------------------------------------
# Matrices (a, b, c, d, e, f) as in SVG: x' = a x + c y + e, y' = b x + d y + f.

IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)


def mul(m1, m2):
    """m1 after m2 (m2 is applied first)."""
    a1, b1, c1, d1, e1, f1 = m1
    a2, b2, c2, d2, e2, f2 = m2
    return (a1 * a2 + c1 * b2, b1 * a2 + d1 * b2, a1 * c2 + c1 * d2, b1 * c2 + d1 * d2,
            a1 * e2 + c1 * f2 + e1, b1 * e2 + d1 * f2 + f1)


def chain(*ms):
    """chain(A, B, C) applies A first, then B, then C."""
    out = IDENTITY
    for m in ms:
        out = mul(m, out)
    return out


def translate(x, y):
    return (1.0, 0.0, 0.0, 1.0, float(x), float(y))


def scale(sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return chain(translate(-cx, -cy), (sx, 0.0, 0.0, sy, 0.0, 0.0), translate(cx, cy))


def rotate(deg, cx=0.0, cy=0.0):
    r = math.radians(deg)
    c, s = math.cos(r), math.sin(r)
    return chain(translate(-cx, -cy), (c, s, -s, c, 0.0, 0.0), translate(cx, cy))


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def mscale(m):
    a, b, c, d, _, _ = m
    return math.sqrt(abs(a * d - b * c))


# ----------------------------------------------------------------------------------------------
# Paths: lists of ("M", x, y), ("L", x, y), ("C", x1, y1, x2, y2, x, y), ("Z",).

K = 0.5522847498  # cubic control distance for a quarter circle


class Path:
    def __init__(self, cmds=None):
        self.cmds = list(cmds or [])

    def __add__(self, other):
        return Path(self.cmds + other.cmds)

    def M(self, x, y):
        self.cmds.append(("M", x, y))
        return self

    def L(self, x, y):
        self.cmds.append(("L", x, y))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.cmds.append(("C", x1, y1, x2, y2, x, y))
        return self

    def Z(self):
        self.cmds.append(("Z",))
        return self

    def transformed(self, m):
        out = []
        for c in self.cmds:
            if c[0] == "Z":
                out.append(c)
            else:
                pts = []
                for i in range(1, len(c), 2):
                    pts.extend(apply(m, c[i], c[i + 1]))
                out.append((c[0],) + tuple(pts))
        return Path(out)

    def d(self):
        parts = []
        for c in self.cmds:
            parts.append(c[0] + (" " + " ".join(num(v) for v in c[1:]) if len(c) > 1 else ""))
        return " ".join(parts)

    def points(self):
        for c in self.cmds:
            for i in range(1, len(c), 2):
                yield c[i], c[i + 1]


def num(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def ellipse(cx, cy, rx, ry=None, rot=0.0, k=K):
    """k: the control distance of each quarter (as a share of the radius)."""
    ry = rx if ry is None else ry
    p = Path()
    p.M(cx + rx, cy)
    p.C(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry)
    p.C(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy)
    p.C(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry)
    p.C(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy)
    p.Z()
    if rot:
        p = p.transformed(rotate(rot, cx, cy))
    return p


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rrect(x, y, w, h, r=0.0):
    r = max(0.0, min(r, w / 2, h / 2))
    p = Path()
    if r == 0:
        return p.M(x, y).L(x + w, y).L(x + w, y + h).L(x, y + h).Z()
    k = K * r
    p.M(x + r, y)
    p.L(x + w - r, y)
    p.C(x + w - r + k, y, x + w, y + r - k, x + w, y + r)
    p.L(x + w, y + h - r)
    p.C(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h)
    p.L(x + r, y + h)
    p.C(x + r - k, y + h, x, y + h - r + k, x, y + h - r)
    p.L(x, y + r)
    p.C(x, y + r - k, x + r - k, y, x + r, y)
    p.Z()
    return p


def poly(pts, closed=True):
    p = Path()
    p.M(*pts[0])
    for q in pts[1:]:
        p.L(*q)
    if closed:
        p.Z()
    return p


def smooth(pts, closed=True, tension=1.0):
    """A Catmull-Rom curve through the points, as cubic segments."""
    n = len(pts)
    p = Path().M(*pts[0])
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        p.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        p.Z()
    return p


def arc(cx, cy, r, a0, a1, ry=None, move=True, p=None):
    """An open circular (or elliptic) arc from angle a0 to a1 in degrees (0 = +x, y down)."""
    ry = r if ry is None else ry
    p = p or Path()
    n = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
    step = math.radians((a1 - a0) / n)
    a = math.radians(a0)
    k = 4.0 / 3.0 * math.tan(step / 4)
    x0, y0 = cx + r * math.cos(a), cy + ry * math.sin(a)
    if move:
        p.M(x0, y0)
    else:
        p.L(x0, y0)
    for _ in range(n):
        b = a + step
        x1, y1 = cx + r * math.cos(b), cy + ry * math.sin(b)
        p.C(x0 - k * r * math.sin(a), y0 + k * ry * math.cos(a),
            x1 + k * r * math.sin(b), y1 - k * ry * math.cos(b), x1, y1)
        a, x0, y0 = b, x1, y1
    return p


def pie(cx, cy, r, a0, a1):
    p = Path().M(cx, cy)
    arc(cx, cy, r, a0, a1, move=False, p=p)
    return p.Z()


def star(cx, cy, r_out, r_in, points=5, rot=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def heart(cx, cy, w):
    """A heart about (cx, cy), w wide."""
    s = w / 2.0
    p = Path()
    p.M(cx, cy + 0.95 * s)
    p.C(cx - 0.55 * s, cy + 0.55 * s, cx - 1.0 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.3 * s)
    p.C(cx - 1.0 * s, cy - 0.75 * s, cx - 0.55 * s, cy - 0.95 * s, cx - 0.5 * s, cy - 0.95 * s)
    p.C(cx - 0.2 * s, cy - 0.95 * s, cx, cy - 0.75 * s, cx, cy - 0.5 * s)
    p.C(cx, cy - 0.75 * s, cx + 0.2 * s, cy - 0.95 * s, cx + 0.5 * s, cy - 0.95 * s)
    p.C(cx + 0.55 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.75 * s, cx + 1.0 * s, cy - 0.3 * s)
    p.C(cx + 1.0 * s, cy + 0.15 * s, cx + 0.55 * s, cy + 0.55 * s, cx, cy + 0.95 * s)
    return p.Z()


# ----------------------------------------------------------------------------------------------
# Drawing items.


ATTRIBUTE_ORDER = ("name", "d", "fill", "rule", "stroke", "opacity")


class Item:
    """One painted path.

    order: the attribute groups in the order they are written, out of ATTRIBUTE_ORDER (name:
    data-name, rule: fill-rule, stroke: the stroke, its width, join and cap); a group left out
    is not written. Generators keep the spelling of files they made before with it."""

    def __init__(self, path, fill=None, stroke=None, sw=1.0, opacity=1.0, cap="round",
                 join="round", evenodd=False, name=None, order=ATTRIBUTE_ORDER):
        self.path = path
        self.fill = fill
        self.stroke = stroke
        self.sw = sw
        self.opacity = opacity
        self.cap = cap
        self.join = join
        self.evenodd = evenodd
        self.name = name
        self.order = order

    def transformed(self, m):
        it = Item(self.path.transformed(m), self.fill, self.stroke, self.sw * mscale(m),
                  self.opacity, self.cap, self.join, self.evenodd, self.name, self.order)
        return it

    def svg(self):
        groups = {"name": [], "d": ['d="%s"' % self.path.d()],
                  "fill": ['fill="%s"' % (self.fill or "none")], "rule": [], "stroke": [],
                  "opacity": []}
        if self.name:
            groups["name"].append("data-name=%s" % quoteattr(self.name))
        if self.evenodd:
            groups["rule"].append('fill-rule="evenodd"')
        if self.stroke:
            a = groups["stroke"]
            a.append('stroke="%s" stroke-width="%s"' % (self.stroke, num(self.sw)))
            if self.join != "miter":
                a.append('stroke-linejoin="%s"' % self.join)
            if self.cap != "butt":
                a.append('stroke-linecap="%s"' % self.cap)
        if self.opacity < 1:
            groups["opacity"].append('opacity="%s"' % num(self.opacity))
        return "<path %s/>" % " ".join(a for g in self.order for a in groups[g])


class Use:
    """An instance of a library symbol, placed by translate (x, y) and an optional scale; with
    xy, placed by its x and y attributes instead (both always written)."""

    def __init__(self, symbol, name=None, x=0.0, y=0.0, sx=1.0, sy=None, opacity=1.0,
                 hidden=False, xy=False):
        self.symbol, self.name, self.x, self.y = symbol, name, x, y
        self.sx, self.sy = sx, (sx if sy is None else sy)
        self.opacity, self.hidden, self.xy = opacity, hidden, xy

    def transformed(self, m):
        # Only translations and uniform scales are baked into instances.
        x, y = apply(m, self.x, self.y)
        s = mscale(m)
        return Use(self.symbol, self.name, x, y, self.sx * s, self.sy * s, self.opacity,
                   self.hidden, self.xy)

    def svg(self):
        a = ['href="#%s"' % self.symbol]
        if self.name:
            a.append("data-name=%s" % quoteattr(self.name))
        t = []
        if self.xy:
            a.append('x="%s" y="%s"' % (num(self.x), num(self.y)))
        elif self.x or self.y:
            t.append("translate(%s,%s)" % (num(self.x), num(self.y)))
        if self.sx != 1 or self.sy != 1:
            t.append("scale(%s,%s)" % (num(self.sx), num(self.sy)) if self.sx != self.sy
                     else "scale(%s)" % num(self.sx))
        if t:
            a.append('transform="%s"' % " ".join(t))
        if self.opacity < 1:
            a.append('opacity="%s"' % num(self.opacity))
        if self.hidden:
            a.append('visibility="hidden"')
        return "<use %s/>" % " ".join(a)


class Text:
    """A named text field: its box is (x, y, w, h); the text starts at the box's top-left."""

    def __init__(self, name, x, y, w, h, text, size=12, color="#ffffff", bold=False,
                 align="start", wrap=False):
        self.name, self.x, self.y, self.w, self.h = name, x, y, w, h
        self.text, self.size, self.color, self.bold, self.align = text, size, color, bold, align
        self.wrap = wrap  # lines broken at spaces to fit the box (data-wrap)

    def transformed(self, m):
        x, y = apply(m, self.x, self.y)
        s = mscale(m)
        return Text(self.name, x, y, self.w * s, self.h * s, self.text, self.size * s,
                    self.color, self.bold, self.align, self.wrap)

    def svg(self):
        # The reader keeps a 2-unit gutter inside the box and sets the first baseline one
        # DejaVu Sans ascent (0.928 em) below it.
        ax = {"start": self.x + 2, "middle": self.x + self.w / 2,
              "end": self.x + self.w - 2}[self.align]
        base = self.y + 2 + 0.928 * self.size
        a = ["data-name=%s" % quoteattr(self.name),
             'x="%s" y="%s"' % (num(ax), num(base)),
             'data-width="%s" data-height="%s"' % (num(self.w), num(self.h)),
             'font-family="DejaVu Sans" font-size="%s"' % num(self.size),
             'fill="%s"' % self.color]
        if self.bold:
            a.append('font-weight="bold"')
        if self.align != "start":
            a.append('text-anchor="%s"' % self.align)
        if self.wrap:
            a.append('data-wrap="true"')
        return "<text %s>%s</text>" % (" ".join(a), escape(self.text))


class Group:
    """A plain group (a container without frames), optionally named; an opacity (written when
    given) fades the group as one picture: overlapping items do not show through each other."""

    def __init__(self, items, name=None, opacity=None):
        self.items, self.name, self.opacity = list(items), name, opacity

    def transformed(self, m):
        return Group(tf(self.items, m), self.name, self.opacity)

    def svg(self):
        head = "<g"
        if self.name:
            head += " data-name=%s" % quoteattr(self.name)
        if self.opacity is not None:
            head += ' opacity="%s"' % num(self.opacity)
        return head + ">" + "".join(i.svg() for i in self.items) + "</g>"


def tf(items, *ms):
    """The items with the transforms baked in (chain order: the first given is applied first)."""
    m = chain(*ms)
    return [i.transformed(m) for i in items]


def fill(path, color, opacity=1.0, evenodd=False):
    return Item(path, fill=color, opacity=opacity, evenodd=evenodd)


def line(path, color, sw, opacity=1.0, cap="round", join="round"):
    return Item(path, stroke=color, sw=sw, opacity=opacity, cap=cap, join=join)


def outlined(path, color, outline, sw, opacity=1.0, evenodd=False):
    return Item(path, fill=color, stroke=outline, sw=sw, opacity=opacity, evenodd=evenodd)


def bounds(items):
    xs, ys = [], []
    for it in items:
        if isinstance(it, Item):
            pad = it.sw / 2 if it.stroke else 0
            for x, y in it.path.points():
                xs += [x - pad, x + pad]
                ys += [y - pad, y + pad]
        elif isinstance(it, Group):
            b = bounds(it.items)
            if b:
                xs += [b[0], b[2]]
                ys += [b[1], b[3]]
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


# ----------------------------------------------------------------------------------------------
# Documents.


class Document:
    def __init__(self, title, origin="Made by tools/art; edit the generator, not this file."):
        self.title = title
        self.origin = origin  # the comment's second sentence: which script made the file
        self.symbols = []  # (name, body text)
        self.root = []
        self.width, self.height = 480, 320
        self.indent = ""  # written before each root item
        self.empty_defs = False  # write <defs> even without symbols

    def symbol(self, name, items=None, frames=None, inline=False):
        """A library symbol: either plain children or a list of frames (each a list of items).
        The children go one to an indented line, or inline all on one line."""
        parts = []
        if frames is not None:
            for i, fr in enumerate(frames):
                body = "".join(it.svg() for it in fr)
                parts.append('<g data-frame="%d">%s</g>' % (i + 1, body))
        for it in items or []:
            parts.append(it.svg())
        self.symbols.append((name, "".join(parts) if inline else "  " + "\n  ".join(parts)))

    def anim_set(self, name, frames):
        """An animation set symbol: NAME holds one child `clip` showing the frames of NAME_frames."""
        self.symbol(name + "_frames", frames=frames)
        self.symbol(name, [Use(name + "_frames", name="clip")])

    def text(self):
        """The document as the text that write() stores."""
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               "<!-- %s. %s -->" % (self.title, self.origin),
               '<svg xmlns="http://www.w3.org/2000/svg" '
               'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
               'viewBox="0 0 %d %d">' % (self.width, self.height, self.width, self.height)]
        if self.symbols or self.empty_defs:
            out.append("<defs>")
            for name, body in self.symbols:
                out.append('<symbol id="%s" overflow="visible">\n%s\n</symbol>' % (name, body))
            out.append("</defs>")
        for it in self.root:
            out.append(self.indent + it.svg())
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.text())


# ----------------------------------------------------------------------------------------------
# Previews (not committed): contact sheets of frames for a quick look with rsvg-convert.


def contact_sheet(path, rows, cell=90, zoom=2, bg="#8fc76a"):
    """rows: list of (label, frames); each frame a list of items centred on the cell's middle."""
    cols = max(len(f) for _, f in rows)
    w, h = cell * cols + 110, cell * len(rows)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (w * zoom, h * zoom),
           '<g transform="scale(%d)">' % zoom,
           '<rect width="%d" height="%d" fill="%s"/>' % (w, h, bg)]
    for r, (label, frames) in enumerate(rows):
        out.append('<text x="4" y="%d" font-family="DejaVu Sans" font-size="10">%s</text>'
                   % (r * cell + cell // 2, escape(label)))
        for c, fr in enumerate(frames):
            x0, y0 = 110 + c * cell + cell / 2, r * cell + cell / 2
            out.append('<rect x="%s" y="%s" width="%d" height="%d" fill="none" stroke="#00000022"/>'
                       % (x0 - cell / 2, y0 - cell / 2, cell, cell))
            out.append("".join(i.svg() for i in tf(fr, translate(x0, y0))))
    out.append("</g></svg>")
    with open(path, "w") as f:
        f.write("\n".join(out))
