"""Interface art shared by the home, level and trivia screens: buttons with their press
animations, digit strips, icons, panels, the clock, the life icon, the touch pad and the speaker.

Every piece is drawn about its origin (0, 0), the point the screens place. Sizes are design-stage
units (the stage is 480 x 320); the pipeline draws them again at the device factor.
"""

import math

import ttf
from palette import *  # noqa: F401,F403
from svglib import (Path, arc, circle, ellipse, fill, heart, line, outlined, poly, rotate,
                    rrect, scale, smooth, star, tf, translate, Item)

PRESS_STEPS = (1.0, 0.95, 0.9, 0.86)  # button scale in the four press frames

# ----------------------------------------------------------------------------------------------
# Glyphs: pictures drawn in one colour about (0, 0), `s` is half their size.


def glyph_play(s, c):
    return [outlined(poly([(-0.32 * s, -0.55 * s), (0.58 * s, 0), (-0.32 * s, 0.55 * s)]), c, c,
                     0.16 * s)]


def glyph_home(s, c):
    roof = poly([(-0.7 * s, 0.02 * s), (0, -0.62 * s), (0.7 * s, 0.02 * s)], closed=False)
    body = rrect(-0.44 * s, -0.12 * s, 0.88 * s, 0.7 * s, 0.06 * s) + \
        rrect(-0.13 * s, 0.18 * s, 0.26 * s, 0.4 * s, 0.05 * s)
    return [fill(body, c, evenodd=True), line(roof, c, 0.18 * s)]


def glyph_replay(s, c):
    r = 0.46 * s
    items = [line(arc(0, 0, r, -50, 230), c, 0.2 * s, cap="butt")]
    a = math.radians(-50)
    ex, ey = r * math.cos(a), r * math.sin(a)
    # arrow head at the arc's start, pointing along the clockwise tangent
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    h = 0.26 * s
    head = poly([(ex + nx * h, ey + ny * h), (ex - nx * h, ey - ny * h),
                 (ex - tx * h * 1.3, ey - ty * h * 1.3)])
    items.append(outlined(head, c, c, 0.06 * s))
    return items


def glyph_plus(s, c):
    w = 0.24 * s
    return [fill(rrect(-0.55 * s, -w / 2, 1.1 * s, w, w / 2), c),
            fill(rrect(-w / 2, -0.55 * s, w, 1.1 * s, w / 2), c)]


def glyph_minus(s, c):
    w = 0.24 * s
    return [fill(rrect(-0.55 * s, -w / 2, 1.1 * s, w, w / 2), c)]


def glyph_info(s, c):
    return [fill(circle(0, -0.46 * s, 0.15 * s), c),
            fill(rrect(-0.13 * s, -0.2 * s, 0.26 * s, 0.76 * s, 0.08 * s), c),
            fill(rrect(-0.26 * s, -0.2 * s, 0.2 * s, 0.13 * s, 0.04 * s), c),
            fill(rrect(-0.26 * s, 0.44 * s, 0.52 * s, 0.13 * s, 0.05 * s), c)]


def glyph_back(s, c):
    pts = [(-0.62 * s, 0), (-0.05 * s, -0.52 * s), (-0.05 * s, -0.2 * s), (0.56 * s, -0.2 * s),
           (0.56 * s, 0.2 * s), (-0.05 * s, 0.2 * s), (-0.05 * s, 0.52 * s)]
    return [outlined(poly(pts), c, c, 0.12 * s)]


def glyph_letter(ch, s, c):
    glyphs = ttf.text_commands(ch, 1.25 * s, 0, 0.45 * s, anchor="middle")
    return [fill(Path(cmds), c) for cmds, _ in glyphs]


def text_items(text, size, color, outline=None, sw=0.0, x=0.0, baseline=0.0, anchor="middle",
               spacing=0.0, font=ttf.DEJAVU_BOLD):
    """A word as outlined paths: an outline pass under a fill pass."""
    glyphs = ttf.text_commands(text, size, x, baseline, path=font, anchor=anchor,
                               spacing=spacing)
    items = []
    if outline:
        for cmds, _ in glyphs:
            if cmds:
                items.append(outlined(Path(cmds), outline, outline, sw))
    for cmds, _ in glyphs:
        if cmds:
            items.append(fill(Path(cmds), color))
    return items


def gear_path(r_out, r_in, teeth=8, hole=0.0):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((r * math.cos(a), r * math.sin(a)))
    p = poly(pts)
    if hole:
        p = p + circle(0, 0, hole)
    return p


def sheep_head(s):
    """A front view of a sheep's head in wool, s is its half width."""
    wool = []
    for i in range(9):
        a = math.radians(i * 40 - 90)
        wool.append((0.62 * s * math.cos(a), -0.18 * s + 0.5 * s * math.sin(a)))
    items = []
    for (x, y) in wool:
        items.append(outlined(circle(x, y, 0.3 * s), WOOL, OUT, 0.09 * s))
    items.append(fill(circle(0, -0.18 * s, 0.6 * s), WOOL))
    # ears
    items.append(outlined(ellipse(-0.55 * s, 0.05 * s, 0.26 * s, 0.12 * s, rot=25), BLACK, OUT,
                          0.06 * s))
    items.append(outlined(ellipse(0.55 * s, 0.05 * s, 0.26 * s, 0.12 * s, rot=-25), BLACK, OUT,
                          0.06 * s))
    # face
    face = smooth([(0, -0.12 * s), (0.3 * s, 0.02 * s), (0.26 * s, 0.5 * s), (0, 0.66 * s),
                   (-0.26 * s, 0.5 * s), (-0.3 * s, 0.02 * s)])
    items.append(outlined(face, BLACK, OUT, 0.06 * s))
    items.append(fill(circle(-0.13 * s, 0.16 * s, 0.09 * s), WHITE))
    items.append(fill(circle(0.13 * s, 0.16 * s, 0.09 * s), WHITE))
    items.append(fill(circle(-0.12 * s, 0.18 * s, 0.045 * s), BLACK))
    items.append(fill(circle(0.14 * s, 0.18 * s, 0.045 * s), BLACK))
    items.append(fill(ellipse(0, 0.46 * s, 0.12 * s, 0.06 * s), "#e48a8a"))
    # fringe on top
    for x in (-0.22, 0.0, 0.22):
        items.append(outlined(circle(x * s, -0.2 * s, 0.17 * s), WOOL, OUT, 0.06 * s))
    return items


# ----------------------------------------------------------------------------------------------
# Buttons


def button_base(r, rim, rim_dark, face=WHITE, face_opacity=0.3, glow=0.0):
    """A round button: rim with a face. glow (0..1) brightens the face for the press frames."""
    # Shadow and glow are rings too, so that nothing but the face covers the middle.
    hole = circle(0, 0, r * 0.72)
    items = [fill(ellipse(0, r * 0.16, r * 1.0, r * 0.96) + hole, SHADOW, 0.28, evenodd=True)]
    if glow:
        items.append(fill(circle(0, 0, r * (1.0 + 0.12 * glow)) + hole, GOLD_L, 0.75,
                          evenodd=True))
    # The rim is a ring, so whatever lies under a clear face shows through it.
    ring = circle(0, 0, r) + circle(0, 0, r * 0.72)
    items.append(outlined(ring, rim, OUT, max(1.6, r * 0.075), evenodd=True))
    items.append(line(arc(0, 0, r * 0.86, 20, 160), rim_dark, r * 0.12, opacity=0.55))
    items.append(fill(circle(0, 0, r * 0.72), face, min(1.0, face_opacity + 0.35 * glow)))
    items.append(line(Path(circle(0, 0, r * 0.72).cmds), rim_dark, max(1.2, r * 0.06)))
    items.append(line(arc(0, 0, r * 0.86, 200, 285), WHITE, r * 0.1, opacity=0.6))
    return items


def button_frames(r, rim, rim_dark, picture=None, face=WHITE, face_opacity=0.3):
    frames = []
    for k, s in enumerate(PRESS_STEPS):
        glow = k / (len(PRESS_STEPS) - 1.0)
        items = button_base(r, rim, rim_dark, face, face_opacity, glow)
        if picture:
            items += picture
        frames.append(tf(items, scale(s)))
    return frames


def ring_button(r):
    """The plain buttons: a green rim around a clear face through which the art below shows."""
    return button_frames(r, GRASS, GRASS_D, face_opacity=0.12)


def picture_button(r, rim, rim_dark, picture):
    return button_frames(r, rim, rim_dark, picture, face=WOOL, face_opacity=1.0)


def book_picture(s):
    left = smooth([(-0.62 * s, -0.4 * s), (-0.3 * s, -0.5 * s), (0, -0.38 * s), (0, 0.5 * s),
                   (-0.3 * s, 0.38 * s), (-0.62 * s, 0.46 * s)], tension=0.3)
    right = tf([Item(left)], scale(-1, 1))[0].path
    items = [outlined(left, BLUE, OUT, 0.09 * s), outlined(right, BLUE, OUT, 0.09 * s)]
    for y in (-0.2, 0.0, 0.2):
        items.append(line(Path().M(-0.48 * s, y * s).L(-0.14 * s, (y - 0.04) * s), WOOL, 0.07 * s))
    items.append(outlined(star(0.31 * s, -0.02 * s, 0.22 * s, 0.1 * s), GOLD, OUT, 0.05 * s))
    return items


def envelope_picture(s):
    body = rrect(-0.6 * s, -0.38 * s, 1.2 * s, 0.8 * s, 0.1 * s)
    flap = poly([(-0.56 * s, -0.34 * s), (0, 0.08 * s), (0.56 * s, -0.34 * s)], closed=False)
    return [outlined(body, WHITE, OUT, 0.09 * s), line(flap, OUT, 0.08 * s),
            outlined(heart(0.36 * s, 0.3 * s, 0.42 * s), RED, OUT, 0.06 * s)]


def trophy_picture(s):
    cup = Path().M(-0.42 * s, -0.55 * s).L(0.42 * s, -0.55 * s)
    cup.C(0.42 * s, 0.0, 0.22 * s, 0.15 * s, 0, 0.15 * s)
    cup.C(-0.22 * s, 0.15 * s, -0.42 * s, 0.0, -0.42 * s, -0.55 * s).Z()
    items = [line(arc(-0.42 * s, -0.3 * s, 0.2 * s, 90, 270), GOLD_D, 0.12 * s),
             line(arc(0.42 * s, -0.3 * s, 0.2 * s, -90, 90), GOLD_D, 0.12 * s),
             outlined(rrect(-0.09 * s, 0.1 * s, 0.18 * s, 0.3 * s, 0.04 * s), GOLD_D, OUT, 0.06 * s),
             outlined(rrect(-0.34 * s, 0.38 * s, 0.68 * s, 0.2 * s, 0.06 * s), WOOD, OUT, 0.07 * s),
             outlined(cup, GOLD, OUT, 0.08 * s),
             line(Path().M(-0.2 * s, -0.4 * s).C(-0.2 * s, -0.2 * s, -0.12 * s, -0.08 * s,
                                                 -0.04 * s, -0.02 * s), WHITE, 0.08 * s, 0.7),
             outlined(star(0, -0.25 * s, 0.16 * s, 0.07 * s), GOLD_L, GOLD_D, 0.03 * s)]
    return items


def reset_picture(s):
    """A bold arrow turning back on itself: start again."""
    r = 0.42 * s
    items = [line(arc(0, 0, r, -200, 80), RED_D, 0.26 * s, cap="butt")]
    a = math.radians(-200)
    ex, ey = r * math.cos(a), r * math.sin(a)
    tx, ty = math.sin(a), -math.cos(a)  # counter-clockwise tangent
    nx, ny = math.cos(a), math.sin(a)
    h = 0.3 * s
    items.append(outlined(poly([(ex + nx * h, ey + ny * h), (ex - nx * h, ey - ny * h),
                                (ex - tx * h * 1.4, ey - ty * h * 1.4)]), RED_D, RED_D, 0.08 * s))
    return items


def paw_picture(s, c=WOOD_D):
    items = [fill(smooth([(0, -0.02 * s), (0.34 * s, 0.16 * s), (0.3 * s, 0.48 * s),
                          (0, 0.5 * s), (-0.3 * s, 0.48 * s), (-0.34 * s, 0.16 * s)]), c)]
    for x, y, rr in ((-0.46, -0.14, 0.14), (-0.18, -0.42, 0.15), (0.18, -0.42, 0.15),
                     (0.46, -0.14, 0.14)):
        items.append(fill(ellipse(x * s, y * s, rr * s, rr * 1.2 * s), c))
    return items


def logo_picture(s):
    """The maker's badge: a golden sun with a paw on it."""
    items = [outlined(star(0, 0, 0.68 * s, 0.52 * s, points=12), GOLD, OUT, 0.06 * s)]
    items += tf(paw_picture(0.8 * s), translate(0, 0.02 * s))
    return items


# ----------------------------------------------------------------------------------------------
# Icons


def gear_icon(r=11.0):
    return [fill(ellipse(0, r * 0.14, r, r), SHADOW, 0.2),
            outlined(gear_path(r, r * 0.74, 8, r * 0.34), WOOL, OUT, 1.6, evenodd=True),
            line(Path(circle(0, 0, r * 0.55).cmds), WOOL_SH, 1.2)]


def action_icon(s=15.0):
    """The action button's picture: a sheep's head, the one thing the button picks up."""
    return tf(sheep_head(s), translate(0, -s * 0.12))


def denied_icon(r=24.0):
    return [fill(ellipse(0, r * 0.16, r, r * 0.96), SHADOW, 0.28),
            outlined(circle(0, 0, r), WOOL, OUT, 1.8)] + \
        tf(glyph_play(r * 0.62, STONE), translate(r * 0.05, 0)) + \
        [line(Path(circle(0, 0, r * 0.78).cmds), RED, r * 0.16),
         line(Path().M(-r * 0.55, -r * 0.55).L(r * 0.55, r * 0.55), RED, r * 0.16, cap="butt"),
         line(Path(circle(0, 0, r * 0.9).cmds), OUT, 1.0, opacity=0.6)]


def pause_emblem(r=30.0):
    """The pause panel's emblem: a sheep's head in a grass wreath."""
    items = [fill(ellipse(0, r * 0.12, r, r), SHADOW, 0.25),
             outlined(circle(0, 0, r), GRASS, OUT, 2.0),
             outlined(circle(0, 0, r * 0.8), SKY, GRASS_D, 1.5)]
    for i in range(14):
        a = i * 360.0 / 14
        leaf = ellipse(0, -r * 0.9, r * 0.1, r * 0.2)
        items.append(outlined(leaf.transformed(rotate(a)), GRASS_L, GRASS_D, 0.8))
    items.append(fill(ellipse(0, r * 0.5, r * 0.62, r * 0.22), GRASS_D, 0.6))
    items += tf(sheep_head(r * 0.55), translate(0, -r * 0.02))
    return items


def panel(w, h, r=14.0):
    x, y = -w / 2, -h / 2
    return [fill(rrect(x + 2, y + 5, w, h, r), SHADOW, 0.3),
            outlined(rrect(x, y, w, h, r), WOOD, OUT, 2.2),
            line(Path(rrect(x + 3, y + 3, w - 6, h - 6, r - 2).cmds), WOOD_L, 1.6, 0.8),
            outlined(rrect(x + 9, y + 9, w - 18, h - 18, r - 6), CREAM, WOOD_D, 1.6)]


def socket(x, y, r, glyph_fn):
    """A round seat on a panel for a plain button, with the button's picture in it."""
    return [fill(circle(x, y + 1.5, r + 3), WOOD_D, 0.35),
            outlined(circle(x, y, r + 1.5), CREAM_D, WOOD_D, 1.2)] + \
        tf(glyph_fn(r * 0.72, OUT), translate(x, y))


# Where the level and trivia packages put their panel pieces, relative to the panel's origin.
PAUSE_PANEL = {"w": 300, "h": 160, "ico_pause": (0, -36), "btn_home": (-96, 34),
               "btn_play": (0, 34), "btn_replay": (96, 34)}
SCORE_PANEL = {"w": 200, "h": 80, "ico_score": (-64, 0), "digit_x": (-13, 13, 39, 65),
               "digit_y": 0, "window": (-32, 84)}


def pause_panel_bg():
    p = PAUSE_PANEL
    items = panel(p["w"], p["h"])
    items += socket(*p["btn_home"], 20, glyph_home)
    items += socket(*p["btn_play"], 24, glyph_play)
    items += socket(*p["btn_replay"], 20, glyph_replay)
    return items


def score_panel_bg():
    p = SCORE_PANEL
    items = panel(p["w"], p["h"])
    x0, x1 = p["window"]
    items.append(outlined(rrect(x0, -22, x1 - x0, 44, 8), GRASS_D, OUT, 1.6))
    items.append(line(Path().M(x0 + 6, -17).L(x1 - 6, -17), GRASS, 2.0, 0.8))
    items += socket(*p["ico_score"], 21, lambda s, c: [])
    return items


# ----------------------------------------------------------------------------------------------
# Clock, life, touch pad, speaker


def clock_icon(tilt):
    r = 13.0
    items = [fill(ellipse(0, 2.2, r, r * 0.95), SHADOW, 0.25),
             outlined(rrect(-3.5, -r - 6, 7, 5, 1.5), GOLD_D, OUT, 1.2),
             outlined(rrect(-1.6, -r - 2.5, 3.2, 4, 0.8), GOLD_D, OUT, 1.0),
             outlined(rrect(-2.2, -r - 2.2, 4.4, 3, 1).transformed(rotate(40, 0, 0)), GOLD_D, OUT,
                      1.0),
             outlined(circle(0, 0, r), RED, OUT, 1.6),
             outlined(circle(0, 0, r * 0.76), WOOL, RED_D, 1.0)]
    for i in range(12):
        a = math.radians(i * 30)
        l0 = r * (0.56 if i % 3 == 0 else 0.62)
        items.append(line(Path().M(l0 * math.sin(a), -l0 * math.cos(a))
                          .L(r * 0.7 * math.sin(a), -r * 0.7 * math.cos(a)), OUT, 1.0))
    items.append(line(Path().M(0, 0).L(0, -r * 0.52), OUT, 1.6))
    items.append(line(Path().M(0, 0).L(r * 0.36, r * 0.16), RED_D, 1.4))
    items.append(fill(circle(0, 0, 1.6), OUT))
    items.append(line(arc(0, 0, r * 0.9, 205, 250), WHITE, 1.6, 0.7))
    return tf(items, rotate(tilt))


CLOCK_TILTS = (0, 7, 13, 7, 0, -7, -13, -7)


def life_icon(k):
    """The heart of the life icon, pulse step k (0 at rest)."""
    s = (1.0, 1.1, 1.2, 1.28, 1.32)[k]
    w = 26.0
    items = []
    if k:
        items.append(fill(heart(0, 0, w * 1.25), GOLD_L, 0.18 + 0.1 * k))
    items += [fill(heart(1, 2.5, w), SHADOW, 0.25),
              outlined(heart(0, 0, w), RED, OUT, 1.8),
              fill(heart(0.8, 1.6, w * 0.62), RED_D, 0.45),
              line(arc(-5.5, -5.5, 3.6, 190, 280), WHITE, 2.2, 0.85),
              fill(circle(-7.2, -2.2, 1.2), WHITE, 0.85)]
    return tf(items, scale(s))


def dpad(k):
    """The steering ring shown under the finger; its arrow points along +x (angle 0)."""
    s = (1.0, 1.08, 1.16, 1.24)[k]
    r = 30.0
    items = [line(Path(circle(0, 0, r).cmds), OUT, 7.0, 0.35),
             line(Path(circle(0, 0, r).cmds), WOOL, 4.0, 0.85 - 0.12 * k),
             fill(circle(0, 0, r - 2), WHITE, 0.12),
             outlined(circle(0, 0, 7), WOOL, OUT, 1.6)]
    for a in (90, 180, 270):
        items.append(fill(circle(r * 0.62 * math.cos(math.radians(a)),
                                 r * 0.62 * math.sin(math.radians(a)), 2.2), WOOL, 0.7))
    head = poly([(r + 12, 0), (r - 2, -11), (r + 1, 0), (r - 2, 11)])
    items.append(outlined(head, GOLD, OUT, 1.6))
    return tf(items, scale(s))


def speaker(k):
    """The music switch: a speaker sending k waves (0 in the first frame)."""
    items = [fill(ellipse(1, 16, 17, 4), SHADOW, 0.22),
             outlined(rrect(-16, -7, 9, 14, 2), WOOD_L, OUT, 1.6),
             outlined(poly([(-8, -7), (3, -15), (3, 15), (-8, 7)]), WOOD, OUT, 1.6),
             fill(rrect(-14, -4, 4, 8, 1.2), WOOD_D, 0.5)]
    for i in range(k):
        r = 7 + i * 5.5
        items.append(line(arc(3, 0, r, -42, 42), OUT, 4.2))
        items.append(line(arc(3, 0, r, -42, 42), GOLD, 2.2))
    if k == 3:
        note = [outlined(ellipse(12, -12, 3, 2.2, rot=-25), GRASS_D, OUT, 1.0),
                line(Path().M(14.6, -13).L(14.6, -22).L(18.6, -20), OUT, 1.4)]
        items += note
    return items


# ----------------------------------------------------------------------------------------------
# Digit strips


def digit_frames(size, outline_w, cell_w, cell_h, color=WOOL):
    f = ttf.font()
    cap = 0.729 * size  # DejaVu Sans Bold figure height
    frames = []
    for d in list("0123456789") + [None]:
        items = [Item(rrect(-cell_w / 2, -cell_h / 2, cell_w, cell_h))]  # the cell, not painted
        if d is not None:
            items += text_items(d, size, color, OUT, outline_w, 0, cap / 2)
        frames.append(items)
    del f
    return frames
