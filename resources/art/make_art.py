#!/usr/bin/env python3
"""Draws the player's artwork: the 35 button and light bitmaps, the CDICON icon and the
"CDFONT" digit font, as pixel art in the 16 VGA colours.

    python3 resources/art/make_art.py [--out DIR] [--sheet FILE.png]

Writes DIR/bitmaps/<number>.png, DIR/icons/cdicon.png, the desktop icons at the other sizes
DIR/icons/hicolor/vorn-<size>.png and DIR/fonts/cdfont.bdf (DIR defaults to
the resources folder this script lives in). --sheet also writes a contact sheet: every bitmap
scaled four times on grey, the icon, and the digits drawn from the font's own bitmaps.
Standard library only; the output is byte-for-byte reproducible.
"""

import argparse
import os
import struct
import zlib

# The 16 colours of the VGA palette.
BLACK = (0, 0, 0)
MAROON = (128, 0, 0)
GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
LIME = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
MAGENTA = (255, 0, 255)
CYAN = (0, 255, 255)
WHITE = (255, 255, 255)
VGA = {BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
       GREY, RED, LIME, YELLOW, BLUE, MAGENTA, CYAN, WHITE}

FACE = 28  # button faces are FACE x FACE


class Canvas:
    """A plain pixel grid; None is a transparent pixel (icons only)."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.rows = [[colour] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def get(self, x, y):
        return self.rows[y][x]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def stamp(self, pattern, x0, y0, colours):
        """Draws an ASCII pattern; each character maps through colours, others are skipped."""
        for dy, line in enumerate(pattern):
            for dx, ch in enumerate(line):
                if ch in colours:
                    self.set(x0 + dx, y0 + dy, colours[ch])


# --- PNG ---------------------------------------------------------------------------------------

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(canvas, alpha=False):
    """8-bit RGB, or RGBA when alpha is set (None pixels become fully transparent)."""
    raw = bytearray()
    for row in canvas.rows:
        raw.append(0)  # filter: none
        for pixel in row:
            if alpha:
                raw.extend((0, 0, 0, 0) if pixel is None else (*pixel, 255))
            else:
                raw.extend(pixel)
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def write_png(path, canvas, alpha=False):
    for row in canvas.rows:
        for pixel in row:
            assert pixel in VGA or (alpha and pixel is None), f"{path}: {pixel} is not a VGA colour"
    with open(path, "wb") as f:
        f.write(png_bytes(canvas, alpha))


# --- Button glyphs -----------------------------------------------------------------------------
# Each glyph draws itself at its resting place; (dx, dy) moves it (the pressed face uses 1, 1).
# Glyphs live within x, y 6..21 so that the pressed copy still clears the focus rectangle at 4..23.

def triangle_right(c, tip_x, base_x, mid_y, dx, dy):
    """A right-pointing triangle: base column base_x, tip column tip_x, centred on mid_y."""
    for x in range(base_x, tip_x + 1):
        half = tip_x - x
        c.fill(x + dx, mid_y - half + dy, x + dx, mid_y + half + dy, BLACK)


def triangle_left(c, tip_x, base_x, mid_y, dx, dy):
    for x in range(tip_x, base_x + 1):
        half = x - tip_x
        c.fill(x + dx, mid_y - half + dy, x + dx, mid_y + half + dy, BLACK)


def triangle_up(c, mid_x, tip_y, base_y, dx, dy):
    for y in range(tip_y, base_y + 1):
        half = y - tip_y
        c.fill(mid_x - half + dx, y + dy, mid_x + half + dx, y + dy, BLACK)


def triangle_down(c, mid_x, base_y, tip_y, dx, dy):
    for y in range(base_y, tip_y + 1):
        half = tip_y - y
        c.fill(mid_x - half + dx, y + dy, mid_x + half + dx, y + dy, BLACK)


def glyph_play(c, dx, dy):
    triangle_right(c, 17, 11, 13, dx, dy)


def glyph_stop(c, dx, dy):
    c.fill(9 + dx, 9 + dy, 17 + dx, 17 + dy, BLACK)


def glyph_eject(c, dx, dy):
    triangle_up(c, 13, 8, 14, dx, dy)
    c.fill(7 + dx, 16 + dy, 19 + dx, 18 + dy, BLACK)


QUESTION = [
    "..####..",
    ".##..##.",
    ".....##.",
    "....##..",
    "...##...",
    "...##...",
    "........",
    "...##...",
    "...##...",
]


def disc(c, cx2, cy2, r2, colour, dx, dy):
    """A filled disc; the centre and radius are in half pixels so even diameters centre too."""
    for y in range(c.height):
        for x in range(c.width):
            ex = 2 * x + 1 - cx2
            ey = 2 * y + 1 - cy2
            if ex * ex + ey * ey <= r2 * r2:
                c.set(x + dx, y + dy, colour)


def glyph_random(c, dx, dy):
    disc(c, 28, 28, 16, BLACK, dx, dy)  # diameter 16 around the face's centre
    c.stamp(QUESTION, 10 + dx, 9 + dy, {"#": WHITE})


def glyph_previous(c, dx, dy):
    c.fill(9 + dx, 8 + dy, 10 + dx, 18 + dy, BLACK)
    triangle_left(c, 12, 17, 13, dx, dy)


def glyph_next(c, dx, dy):
    triangle_right(c, 14, 9, 13, dx, dy)
    c.fill(16 + dx, 8 + dy, 17 + dx, 18 + dy, BLACK)


AB = [
    ".............",
    "...#....###..",
    "..#.#...#..#.",
    ".#...#..#..#.",
    ".#...#..###..",
    ".#####..#..#.",
    ".#...#..#..#.",
    ".#...#..###..",
    ".............",
    "...#.....#...",
    "..###....#...",
    "...#.....#...",
    "...#######...",
]


def glyph_ab(c, dx, dy):
    c.fill(6 + dx, 6 + dy, 20 + dx, 20 + dy, BLACK)
    c.stamp(AB, 7 + dx, 7 + dy, {"#": WHITE})


def glyph_expand(c, dx, dy):
    triangle_up(c, 13, 6, 10, dx, dy)
    c.fill(9 + dx, 12 + dy, 17 + dx, 14 + dy, BLACK)
    triangle_down(c, 13, 16, 20, dx, dy)


def glyph_pause(c, dx, dy):
    c.fill(9 + dx, 8 + dy, 11 + dx, 18 + dy, BLACK)
    c.fill(15 + dx, 8 + dy, 17 + dx, 18 + dy, BLACK)


GLYPHS = [glyph_play, glyph_stop, glyph_eject, glyph_random, glyph_previous,
          glyph_next, glyph_ab, glyph_expand, glyph_pause]


# --- Button faces ------------------------------------------------------------------------------

def focus_rectangle(c):
    """Dotted, every other pixel black, four pixels inside the edge."""
    lo, hi = 4, FACE - 5
    for i in range(lo, hi + 1):
        for x, y in ((i, lo), (i, hi), (lo, i), (hi, i)):
            if (x + y) % 2 == 0:
                c.set(x, y, BLACK)


def up_face(glyph, focused):
    c = Canvas(FACE, FACE, SILVER)
    last = FACE - 1
    c.fill(0, 0, last, last, BLACK)
    c.fill(1, 1, last - 1, last - 1, SILVER)
    # Two-pixel bevel, mitred at the top-right and bottom-left corners.
    for i in (1, 2):
        c.fill(1, i, last - 1 - i, i, WHITE)          # top
        c.fill(i, 1, i, last - 1 - i, WHITE)          # left
        c.fill(i, last - i, last - 1, last - i, GREY)  # bottom
        c.fill(last - i, i, last - i, last - 1, GREY)  # right
    glyph(c, 0, 0)
    if focused:
        focus_rectangle(c)
    return c


def pressed_face(glyph):
    c = Canvas(FACE, FACE, SILVER)
    last = FACE - 1
    c.fill(0, 0, last, last, BLACK)
    c.fill(1, 1, last - 1, last - 1, SILVER)
    c.fill(1, 1, last - 1, 1, GREY)
    c.fill(1, 1, 1, last - 1, GREY)
    glyph(c, 1, 1)
    focus_rectangle(c)
    return c


# --- Indicator lights --------------------------------------------------------------------------
# "o" is the letter's colour: dark grey when unlit, cyan when lit.

LIGHTS = {
    # P and S: a black letter on a block of the light's colour.
    1: ["oooooo",
        "o...oo",
        "o.oo.o",
        "o.oo.o",
        "o...oo",
        "o.oooo",
        "o.oooo",
        "o.oooo",
        "oooooo"],
    2: ["oooooo",
        "oo...o",
        "o.oooo",
        "o.oooo",
        "oo..oo",
        "oooo.o",
        "oooo.o",
        "o...oo",
        "oooooo"],
    # A with a dash, then B, in the light's colour on black. B's first column falls on A's
    # last one on screen, so both keep it black.
    3: ["..o.......",
        ".o.o......",
        "o...o.....",
        "o...o.ooo.",
        "ooooo.....",
        "o...o.....",
        "o...o.....",
        ".........."],
    4: [".ooo..",
        ".o..o.",
        ".o..o.",
        ".ooo..",
        ".o..o.",
        ".o..o.",
        ".ooo..",
        "......"],
}


def light(letter, lit):
    pattern = LIGHTS[letter]
    c = Canvas(len(pattern[0]), len(pattern), BLACK)
    c.stamp(pattern, 0, 0, {"o": CYAN if lit else GREY})
    return c


# --- Icon --------------------------------------------------------------------------------------

# The desktop's icon theme sizes besides 32, which is the program's own icon, cdicon.png.
DESKTOP_ICON_SIZES = (16, 48, 64, 128, 256)


def icon(size=32):
    """A compact disc: silver with a rainbow sheen, a clear hub ring and a see-through hole.
    Drawn on a 32-unit disc sampled at the centre of each of size x size pixels, so every size
    is the same picture."""
    import math
    c = Canvas(size, size, None)
    unit = 32 / size
    # Light caught on the tracks shows as rainbow arcs in two opposite wedges, with a white
    # glint beside them; the rest of the disc stays silver.
    sheen = [MAGENTA, BLUE, CYAN, LIME, YELLOW, RED]
    for y in range(size):
        for x in range(size):
            ex, ey = (x + 0.5) * unit - 16, (y + 0.5) * unit - 16
            r = math.hypot(ex, ey)
            if r > 15.6:
                continue
            if r > 14.6:
                colour = GREY  # rim
            elif r > 6.4:
                angle = math.degrees(math.atan2(ey, ex)) % 180  # the two opposite wedges alike
                colour = SILVER
                if 118 <= angle < 152:
                    colour = sheen[min(int((r - 6.4) / 1.4), len(sheen) - 1)]
                elif 152 <= angle < 162:
                    colour = WHITE
            elif r > 5.4:
                colour = GREY  # edge of the clamping area
            elif r > 3.0:
                colour = WHITE  # clear plastic hub
            elif r > 2.0:
                colour = GREY
            else:
                colour = None  # the hole
            c.set(x, y, colour)
    return c


# --- Digit font --------------------------------------------------------------------------------
# Seven segments, two pixels thick, on an 8 x 18 cell; digits advance 10 pixels and the colon 7,
# so "00:00" is 47 pixels wide and two digits 20. Ascent 18, descent 2.

ASCENT, DESCENT = 18, 2
DIGIT_W, DIGIT_H, DIGIT_ADVANCE, COLON_ADVANCE = 8, 18, 10, 7

SEGMENTS = {
    "a": [(1, 0, 6, 0), (2, 1, 5, 1)],
    "b": [(7, 1, 7, 8), (6, 2, 6, 7)],
    "c": [(7, 9, 7, 16), (6, 10, 6, 15)],
    "d": [(1, 17, 6, 17), (2, 16, 5, 16)],
    "e": [(0, 9, 0, 16), (1, 10, 1, 15)],
    "f": [(0, 1, 0, 8), (1, 2, 1, 7)],
    "g": [(2, 8, 5, 8), (2, 9, 5, 9)],
}
DIGIT_SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg", "-": "g",
}


def segment_rows(segments):
    rows = [[0] * DIGIT_W for _ in range(DIGIT_H)]
    for name in segments:
        for x0, y0, x1, y1 in SEGMENTS[name]:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    rows[y][x] = 1
    return rows


def font_glyphs():
    """(character, advance, x offset, rows of 0/1 from the top of the cell)."""
    glyphs = [(" ", DIGIT_ADVANCE, 0, [])]
    for ch in "0123456789-":
        glyphs.append((ch, DIGIT_ADVANCE, 1, segment_rows(DIGIT_SEGMENTS[ch])))
    colon = [[0, 0] for _ in range(DIGIT_H)]
    for y in (5, 6, 11, 12):
        colon[y] = [1, 1]
    glyphs.append((":", COLON_ADVANCE, 2, colon))
    return sorted(glyphs, key=lambda g: ord(g[0]))


def bdf_text():
    glyphs = font_glyphs()
    average = round(sum(g[1] for g in glyphs) * 10 / len(glyphs))
    out = [
        "STARTFONT 2.1",
        "COMMENT Seven-segment digits for the player's LED panel.",
        "FONT -Vorn-CDFONT-Medium-R-Normal--%d-%d-72-72-P-%d-ISO8859-1"
        % (ASCENT + DESCENT, (ASCENT + DESCENT) * 10, average),
        "SIZE %d 72 72" % (ASCENT + DESCENT),
        "FONTBOUNDINGBOX %d %d 0 %d" % (DIGIT_ADVANCE, ASCENT + DESCENT, -DESCENT),
        "STARTPROPERTIES 15",
        'FOUNDRY "Vorn"',
        'FAMILY_NAME "CDFONT"',
        'WEIGHT_NAME "Medium"',
        'SLANT "R"',
        'SETWIDTH_NAME "Normal"',
        'ADD_STYLE_NAME ""',
        "PIXEL_SIZE %d" % (ASCENT + DESCENT),
        "POINT_SIZE %d" % ((ASCENT + DESCENT) * 10),
        "RESOLUTION_X 72",
        "RESOLUTION_Y 72",
        'SPACING "P"',
        "AVERAGE_WIDTH %d" % average,
        "FONT_ASCENT %d" % ASCENT,
        "FONT_DESCENT %d" % DESCENT,
        "DEFAULT_CHAR 32",
        "ENDPROPERTIES",
        "CHARS %d" % len(glyphs),
    ]
    for ch, advance, xoff, rows in glyphs:
        width = len(rows[0]) if rows else 0
        out.append("STARTCHAR %s" % {" ": "space", ":": "colon", "-": "minus"}.get(ch, "digit" + ch))
        out.append("ENCODING %d" % ord(ch))
        out.append("SWIDTH %d 0" % (advance * 1000 // (ASCENT + DESCENT)))
        out.append("DWIDTH %d 0" % advance)
        if rows:
            out.append("BBX %d %d %d %d" % (width, len(rows), xoff, ASCENT - len(rows)))
        else:
            rows, width = [[0]], 1  # an empty cell, for readers that dislike zero-sized boxes
            out.append("BBX 1 1 0 0")
        out.append("BITMAP")
        for row in rows:
            value = 0
            for bit in row:
                value = (value << 1) | bit
            nbytes = (width + 7) // 8
            value <<= nbytes * 8 - width
            out.append("%0*X" % (nbytes * 2, value))
        out.append("ENDCHAR")
    out.append("ENDFONT")
    return "\n".join(out) + "\n"


def render_text(canvas, text, x, y, colour, scale):
    """Draws text from the font's own glyph bitmaps (y is the top of the cell)."""
    glyphs = {g[0]: g for g in font_glyphs()}
    for ch in text:
        _, advance, xoff, rows = glyphs[ch]
        top = y + (ASCENT - len(rows)) * scale
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit:
                    canvas.fill(x + (xoff + rx) * scale, top + ry * scale,
                                x + (xoff + rx) * scale + scale - 1, top + ry * scale + scale - 1,
                                colour)
        x += advance * scale


# --- Contact sheet -----------------------------------------------------------------------------

def contact_sheet(bitmaps, icon_canvas, path):
    scale, gap = 4, 8
    rows = [[1100 + i for i in range(9)], [2100 + i for i in range(9)], [3100 + i for i in range(9)],
            [4101, 4102, 4103, 4104, 4201, 4202, 4203, 4204]]
    width = gap + 9 * (FACE * scale + gap)
    height = gap + 3 * (FACE * scale + gap) + (9 * scale + gap) + (32 * scale + gap) + 2 * (ASCENT + DESCENT) * 2 + gap * 3
    sheet = Canvas(width, height, GREY)

    def blit(src, x0, y0, s):
        for y in range(src.height):
            for x in range(src.width):
                p = src.get(x, y)
                sheet.fill(x0 + x * s, y0 + y * s, x0 + x * s + s - 1, y0 + y * s + s - 1,
                           SILVER if p is None else p)

    y = gap
    for row in rows:
        if row[0] > 4000:  # the lights sit on the black panel
            sheet.fill(0, y - gap // 2, width - 1, y + 9 * scale + gap // 2, BLACK)
        x = gap
        for number in row:
            blit(bitmaps[number], x, y, scale)
            x += bitmaps[number].width * scale + gap
        y += max(bitmaps[n].height for n in row) * scale + gap
    blit(icon_canvas, gap, y, scale)
    blit(icon_canvas, gap + 32 * scale + gap, y, 1)
    y += 32 * scale + gap
    # The panel as the player shows it: lights, track number and time, at 1:1 and at 2:1.
    for s in (1, 2):
        panel_w, panel_h = 101 * s, 25 * s
        sheet.fill(gap, y, gap + panel_w - 1, y + panel_h - 1, BLACK)
        r, b = gap + panel_w, y + 3 * s
        blit(bitmaps[4203], r - 98 * s, b, s)
        blit(bitmaps[4104], r - 89 * s, b, s)
        blit(bitmaps[4201], r - 97 * s, b + 9 * s, s)
        blit(bitmaps[4102], r - 90 * s, b + 9 * s, s)
        render_text(sheet, "03", r - 78 * s, b, LIME, s)
        render_text(sheet, "12:07", r - 48 * s, b, LIME, s)
        render_text(sheet, "0123456789:-", gap + panel_w + gap, y, RED, s)
        y += panel_h + gap
    write_png(path, sheet)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=here, help="resources folder to write into")
    parser.add_argument("--sheet", help="also write a contact sheet PNG here")
    args = parser.parse_args()

    bitmaps = {}
    for i, glyph in enumerate(GLYPHS):
        bitmaps[1100 + i] = up_face(glyph, focused=False)
        bitmaps[2100 + i] = up_face(glyph, focused=True)
        bitmaps[3100 + i] = pressed_face(glyph)
    for letter in range(1, 5):
        bitmaps[4100 + letter] = light(letter, lit=False)
        bitmaps[4200 + letter] = light(letter, lit=True)

    for sub in ("bitmaps", "icons", "fonts"):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)
    for number, canvas in sorted(bitmaps.items()):
        write_png(os.path.join(args.out, "bitmaps", "%d.png" % number), canvas)
    cd = icon()
    write_png(os.path.join(args.out, "icons", "cdicon.png"), cd, alpha=True)
    os.makedirs(os.path.join(args.out, "icons", "hicolor"), exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        write_png(os.path.join(args.out, "icons", "hicolor", "vorn-%d.png" % size), icon(size), alpha=True)
    with open(os.path.join(args.out, "fonts", "cdfont.bdf"), "w", newline="\n") as f:
        f.write(bdf_text())
    if args.sheet:
        contact_sheet(bitmaps, cd, args.sheet)


if __name__ == "__main__":
    main()
