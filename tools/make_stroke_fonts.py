#!/usr/bin/python3
"""Writes the two stroke fonts the program ships, in the ".STZ" format.

  STANDARD.STZ  the text font: the public-domain Hershey "simplex roman"
                glyphs (Debian package hershey-fonts-data) for ASCII, with
                the Latin-1 letters and signs and the Windows-1252 extras
                composed from them (accents, umlauts, ss, degree, micro ...).
                Code 0x40 is not an at-sign: it is the text control
                character, drawn as an overbar over the following character
                and taking no room.
  Boden.stz     the soil and groundwater symbols, compiled from our own
                readable glyph source (data/boden.glyphs).

The format: little-endian signed 16-bit integers; the magic 12, 7, 83; the
letter spacing, descender, x-height and ascender above the x-height; then for
each character code 1..255 its stroke count n, its width and n strokes
x1 y1 x2 y2, with y measured from the lower end of the descender.

Usage: make_stroke_fonts.py [--hershey DIR] [--source DIR] OUTDIR
The output is deterministic: the same input gives the same bytes.
"""

import math
import os
import struct
import sys

# Font units: Hershey units times SCALE, so that composed accents can sit on
# half units. Hershey simplex roman has its baseline at y = 9 (y down), the
# capital height 21 and the x-height 14.
SCALE = 2
HERSHEY_BASELINE = 9
CAP = 21 * SCALE  # capital height: the unit of the character size
XHEIGHT = 14 * SCALE
# The descender field also sets the line pitch (descender + x-height +
# ascender), so it is chosen for a pitch of about 1.5 capital heights rather
# than the deepest descender.
DESCENDER = 10 * SCALE
ASCENDER = CAP - XHEIGHT
SPACING = 0

MAGIC = (12, 7, 83)


class Glyph:
    """Strokes as polylines in Hershey coordinates (x right from the glyph's
    centre, y down from the baseline at HERSHEY_BASELINE), plus the left and
    right bounds that give the width."""

    def __init__(self, left, right, lines=None):
        self.left = left
        self.right = right
        self.lines = [list(p) for p in (lines or [])]

    def copy(self):
        return Glyph(self.left, self.right, [list(p) for p in self.lines])

    def add(self, other, dx=0.0, dy=0.0):
        for p in other.lines:
            self.lines.append([(x + dx, y + dy) for (x, y) in p])
        return self

    def transformed(self, sx, sy, dx, dy):
        g = Glyph(self.left * sx + dx, self.right * sx + dx)
        g.lines = [[(x * sx + dx, y * sy + dy) for (x, y) in p] for p in self.lines]
        return g


def read_jhf(path):
    """The glyphs of a Hershey .jhf file in file order."""
    glyphs = []
    with open(path, "r", encoding="ascii") as f:
        text = f.read().split("\n")
    i = 0
    while i < len(text):
        line = text[i]
        i += 1
        if not line.strip():
            continue
        count = int(line[5:8])
        data = line[8:]
        while len(data) < 2 * count and i < len(text):
            data += text[i]
            i += 1
        left = ord(data[0]) - ord("R")
        right = ord(data[1]) - ord("R")
        lines, cur = [], []
        for k in range(1, count):
            a, b = data[2 * k], data[2 * k + 1]
            if a == " " and b == "R":
                if cur:
                    lines.append(cur)
                cur = []
                continue
            cur.append((ord(a) - ord("R"), ord(b) - ord("R")))
        if cur:
            lines.append(cur)
        glyphs.append(Glyph(left, right, lines))
    return glyphs


def circle(cx, cy, r, n=12):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n)) for k in range(n + 1)]


def dot(x, y):
    # The simplex roman dot: a small diamond.
    return [(x, y - 1), (x - 1, y), (x, y + 1), (x + 1, y), (x, y - 1)]


# Accent marks centred on x = 0; LOW sits over lower-case letters, HIGH over
# capitals (Hershey y, up is negative).
LOW, HIGH = -8.0, -15.5


def accent(kind, y):
    if kind == "grave":
        return [[(-2, y - 2), (1, y + 1)]]
    if kind == "acute":
        return [[(2, y - 2), (-1, y + 1)]]
    if kind == "circ":
        return [[(-3, y + 1), (0, y - 2), (3, y + 1)]]
    if kind == "tilde":
        return [[(-4, y + 0.5), (-3, y - 1), (-1.5, y - 1.5), (1.5, y), (3, y + 0.5), (4, y - 1)]]
    if kind == "uml":
        return [dot(-3, y), dot(3, y)]
    if kind == "ring":
        return [circle(0, y - 0.5, 1.8, 10)]
    if kind == "macron":
        return [[(-4, y), (4, y)]]
    if kind == "caron":
        return [[(-3, y - 2), (0, y + 1), (3, y - 2)]]
    raise ValueError(kind)


def cedilla():
    return [[(0, 9), (0, 10.5), (2, 11.5), (1, 13.5), (-2, 13.5)]]


def build_standard(hershey_dir):
    roman = read_jhf(os.path.join(hershey_dir, "futural.jhf"))
    greek = read_jhf(os.path.join(hershey_dir, "greek.jhf"))
    g = {}
    for k in range(95):
        g[32 + k] = roman[k]

    def ch(c):
        return g[ord(c)].copy()

    def with_accent(base, kind, high, dx=0.0):
        b = ch(base)
        for p in accent(kind, HIGH if high else LOW):
            b.lines.append([(x + dx, y) for (x, y) in p])
        return b

    def dotless_i():
        i = ch("i")
        # The first polyline of the simplex "i" is its dot.
        i.lines = [p for p in i.lines if min(y for _, y in p) > -6]
        return i

    def small(c, raise_to=-14.0, s=0.6):
        d = g[ord(c)]
        r = d.transformed(s, s, 0, 0)
        # Top of the capital region (-12) goes to raise_to.
        return r.transformed(1, 1, 0, raise_to + 12 * s)

    def combine(a, b, gap=0.0):
        # b placed right of a.
        out = Glyph(a.left, 0)
        out.add(a)
        shift = a.right - b.left + gap
        out.add(b, dx=shift)
        out.right = b.right + shift
        return out

    def rotated180(c):
        d = g[ord(c)]
        # Turned about the middle of the capital region, so a "?" becomes an
        # inverted one hanging from the x-height.
        mid = (HERSHEY_BASELINE - 12) / 2.0
        out = Glyph(d.left, d.right)
        out.lines = [[(-x, 2 * mid - y + 5) for (x, y) in p] for p in d.lines]
        return out

    # The text control character: an overbar above the capitals over the
    # character that follows it. It takes no room (width 0).
    g[0x40] = Glyph(0, 0, [[(-9, -15), (9, -15)]])
    g[0x40].overbar = True

    accents = [("grave", "grave"), ("acute", "acute"), ("circ", "circ"), ("tilde", "tilde"), ("uml", "uml")]
    # Upper-case letters with accents.
    for code, base in ((0xC0, "A"), (0xC8, "E"), (0xCC, "I"), (0xD2, "O"), (0xD9, "U")):
        kinds = ["grave", "acute", "circ", "tilde", "uml"]
        if base in "EIU":
            kinds = ["grave", "acute", "circ", "uml"]
        for k, kind in enumerate(kinds):
            g[code + k] = with_accent(base, kind, True)
    g[0xC5] = with_accent("A", "ring", True)
    g[0xD1] = with_accent("N", "tilde", True)
    g[0xDD] = with_accent("Y", "acute", True)
    for code, base in ((0xE0, "a"), (0xE8, "e"), (0xF2, "o"), (0xF9, "u")):
        kinds = ["grave", "acute", "circ", "tilde", "uml"]
        if base in "eu":
            kinds = ["grave", "acute", "circ", "uml"]
        for k, kind in enumerate(kinds):
            g[code + k] = with_accent(base, kind, False)
    g[0xE5] = with_accent("a", "ring", False)
    g[0xF1] = with_accent("n", "tilde", False)
    g[0xFD] = with_accent("y", "acute", False)
    g[0xFF] = with_accent("y", "uml", False)
    for k, kind in enumerate(["grave", "acute", "circ", "uml"]):
        d = dotless_i()
        d.lines += accent(kind, LOW)
        g[0xEC + k] = d
    c = ch("C")
    c.lines += cedilla()
    g[0xC7] = c
    c = ch("c")
    c.lines += cedilla()
    g[0xE7] = c

    # Letters of their own.
    g[0xC6] = Glyph(-10, 11, [[(-9, 9), (1, -12), (9, -12)], [(1, -12), (1, 9), (9, 9)], [(-5, 2), (1, 2)],
                              [(1, -2), (7, -2)]])
    g[0xE6] = combine(ch("a"), ch("e"), -6)
    d = ch("D")
    d.lines.append([(-9, -1.5), (-3, -1.5)])
    d.left -= 1
    g[0xD0] = d
    d = ch("d")
    d.lines.append([(3, -10), (9, -10)])
    g[0xF0] = d
    o = ch("O")
    o.lines.append([(8, -14), (-8, 11)])
    g[0xD8] = o
    o = ch("o")
    o.lines.append([(6, -7), (-6, 11)])
    g[0xF8] = o
    # Thorn: a stem with the bowl of P.
    p = ch("P")
    stem = [pt for pt in p.lines[0]]
    bowl = Glyph(0, 0, p.lines[1:]).transformed(1, 1, 0, 4)
    t = Glyph(p.left, p.right, [stem])
    t.add(bowl)
    g[0xDE] = t
    p = ch("p")
    p.lines[0] = [(-5, -12), (-5, 16)]
    g[0xFE] = p
    # Sharp s: a tall stem closed by two bowls.
    g[0xDF] = Glyph(-9, 10, [[(-5, 9), (-5, -6), (-4, -10), (-2, -12), (1, -12), (3, -11), (4, -9), (4, -7),
                              (3, -5), (1, -4), (-1, -4)],
                             [(1, -4), (4, -3), (6, -1), (6, 3), (5, 6), (3, 8), (0, 9), (-2, 9)]])

    # Signs.
    g[0xA0] = ch(" ")
    g[0xA1] = rotated180("!")
    cent = ch("c")
    cent.lines.append([(1, -9), (1, 12)])
    g[0xA2] = cent
    g[0xA3] = Glyph(-10, 10, [[(5, -10), (3, -12), (0, -12), (-2, -11), (-3, -9), (-3, 5), (-4, 8), (-6, 9),
                               (7, 9)], [(-7, -2), (3, -2)]])
    cur = Glyph(-9, 9, [circle(0, -2, 5, 12), [(-6, -8), (-4, -6)], [(6, -8), (4, -6)], [(-6, 4), (-4, 2)],
                        [(6, 4), (4, 2)]])
    g[0xA4] = cur
    y = ch("Y")
    y.lines += [[(-5, 0), (5, 0)], [(-5, 4), (5, 4)]]
    g[0xA5] = y
    g[0xA6] = Glyph(-4, 4, [[(0, -16), (0, -5)], [(0, 2), (0, 14)]])
    s1 = small("s", -13, 0.8)
    s2 = small("s", -5, 0.8)
    g[0xA7] = Glyph(-8, 8, s1.lines + s2.lines)
    g[0xA8] = Glyph(-6, 6, accent("uml", LOW))
    copy = Glyph(-12, 12, [circle(0, -1.5, 10.5, 24)])
    copy.add(small("C", -8, 0.5))
    g[0xA9] = copy
    a = small("a", -21, 0.6)
    a.lines.append([(-4, -7), (4, -7)])
    g[0xAA] = Glyph(-6, 6, a.lines)
    g[0xAB] = Glyph(-10, 10, [[(-1, -5), (-7, 2), (-1, 9)], [(6, -5), (0, 2), (6, 9)]])
    g[0xAC] = Glyph(-13, 13, [[(-9, -2), (9, -2), (9, 4)]])
    g[0xAD] = ch("-")
    reg = Glyph(-12, 12, [circle(0, -1.5, 10.5, 24)])
    reg.add(small("R", -8, 0.5))
    g[0xAE] = reg
    g[0xAF] = Glyph(-6, 6, accent("macron", HIGH))
    g[0xB0] = Glyph(-5, 5, [circle(0, -9, 2.5, 12)])
    g[0xB1] = Glyph(-13, 13, [[(0, -9), (0, 5)], [(-9, -2), (9, -2)], [(-9, 9), (9, 9)]])
    for code, digit in ((0xB2, "2"), (0xB3, "3"), (0xB9, "1")):
        d = small(digit)
        g[code] = Glyph(-7, 7, d.lines)
    g[0xB4] = Glyph(-6, 6, accent("acute", LOW))
    mu = greek[ord("m") - 32].copy()
    g[0xB5] = mu
    g[0xB6] = Glyph(-10, 10, [[(2, -12), (2, 9)], [(6, -12), (6, 9)], [(8, -12), (-2, -12), (-5, -11), (-6, -9),
                                                                        (-6, -6), (-5, -4), (-2, -3), (2, -3)]])
    g[0xB7] = Glyph(-5, 5, [dot(0, -2)])
    g[0xB8] = Glyph(-4, 4, cedilla())
    o = small("o", -21, 0.6)
    o.lines.append([(-4, -7), (4, -7)])
    g[0xBA] = Glyph(-6, 6, o.lines)
    g[0xBB] = Glyph(-10, 10, [[(1, -5), (7, 2), (1, 9)], [(-6, -5), (0, 2), (-6, 9)]])
    for code, num, den in ((0xBC, "1", "4"), (0xBD, "1", "2"), (0xBE, "3", "4")):
        n = small(num, -13, 0.5).transformed(1, 1, -5, 0)
        d = small(den, -1, 0.5).transformed(1, 1, 5, 0)
        g[code] = Glyph(-11, 11, n.lines + d.lines + [[(7, -12), (-7, 9)]])
    g[0xBF] = rotated180("?")
    g[0xD7] = Glyph(-10, 10, [[(-6, -8), (6, 4)], [(6, -8), (-6, 4)]])
    g[0xF7] = Glyph(-13, 13, [[(-9, -2), (9, -2)], dot(0, -8), dot(0, 4)])

    # The Windows-1252 extras in 0x80..0x9F, for German texts typed with
    # typographic quotes, dashes and the euro sign.
    g[0x80] = Glyph(-11, 10, [[(7, -9), (5, -11), (2, -12), (0, -12), (-3, -11), (-5, -8), (-6, -4), (-6, 1),
                               (-5, 5), (-3, 8), (0, 9), (2, 9), (5, 8), (7, 6)], [(-9, -4), (3, -4)],
                              [(-9, 0), (2, 0)]])
    comma = g[ord(",")]
    quote = g[ord("'")]
    g[0x82] = comma.copy()
    g[0x84] = combine(comma, comma, -4)
    g[0x85] = combine(combine(g[ord(".")], g[ord(".")]), g[ord(".")])
    g[0x8B] = Glyph(-6, 6, [[(2, -5), (-4, 2), (2, 9)]])
    g[0x9B] = Glyph(-6, 6, [[(-2, -5), (4, 2), (-2, 9)]])
    g[0x8A] = with_accent("S", "caron", True)
    g[0x9A] = with_accent("s", "caron", False)
    g[0x8E] = with_accent("Z", "caron", True)
    g[0x9E] = with_accent("z", "caron", False)
    g[0x9F] = with_accent("Y", "uml", True)
    # Quotes: the comma raised (low-9 turned up for the opening marks).
    up = comma.transformed(1, 1, 0, -16)
    turned = Glyph(comma.left, comma.right, [[(-x, -y - 16 + 17) for (x, y) in p] for p in comma.lines])
    g[0x91] = turned
    g[0x92] = up
    g[0x93] = combine(turned, turned, -4)
    g[0x94] = combine(up, up, -4)
    g[0x95] = Glyph(-5, 5, [circle(0, -2, 1.5, 8), circle(0, -2, 0.7, 6)])
    g[0x96] = Glyph(-10, 10, [[(-8, -2), (8, -2)]])
    g[0x97] = Glyph(-14, 14, [[(-13, -2), (13, -2)]])
    del quote
    return g


def to_font_units(glyph):
    """Width and integer strokes (x1, y1, x2, y2) with x from the left bound
    and y from the lower end of the descender."""
    width = int(round((glyph.right - glyph.left) * SCALE))
    strokes = []
    overbar = getattr(glyph, "overbar", False)
    for p in glyph.lines:
        pts = []
        for (x, y) in p:
            fx = x * SCALE if overbar else (x - glyph.left) * SCALE
            if overbar:
                fx += 20  # centred over a character of average width
            fy = (HERSHEY_BASELINE - y) * SCALE + DESCENDER
            pts.append((int(round(fx)), int(round(fy))))
        for a, b in zip(pts, pts[1:]):
            if a != b:
                strokes.append((a[0], a[1], b[0], b[1]))
    return width, strokes


def write_stz(path, header, chars):
    """header: (spacing, descender, xheight, ascender); chars: code ->
    (width, strokes) for 1..255 (missing codes are empty)."""
    out = bytearray()
    for v in MAGIC + tuple(header):
        out += struct.pack("<h", v)
    for code in range(1, 256):
        width, strokes = chars.get(code, (0, []))
        out += struct.pack("<hh", len(strokes), width)
        for s in strokes:
            out += struct.pack("<hhhh", *s)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(bytes(out))
    os.replace(tmp, path)


# --- The soil font source ---------------------------------------------------

def parse_glyph_source(path):
    """Reads the readable glyph source of Boden.stz. Coordinates are font
    units with y = 0 on the baseline, y up. Returns (header, chars)."""
    header = {"spacing": 0, "descender": DESCENDER, "xheight": XHEIGHT, "ascender": ASCENDER}
    chars = {}
    cur = None

    def fail(msg):
        raise SystemExit("%s:%d: %s" % (path, lineno, msg))

    with open(path, "r", encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            key = words[0]
            try:
                if key in header:
                    header[key] = int(words[1])
                elif key == "glyph":
                    name = " " if words[1] == "space" else words[1]
                    if len(name) != 1 or words[2] != "width":
                        fail("expected: glyph <character> width <n>")
                    code = ord(name)
                    if not 1 <= code <= 255 or code in chars:
                        fail("bad or repeated character %r" % words[1])
                    cur = chars[code] = (int(words[3]), [])
                elif cur is None:
                    fail("drawing command outside a glyph")
                elif key == "line":
                    pts = [tuple(float(v) for v in w.split(",")) for w in words[1:]]
                    if len(pts) < 2:
                        fail("a line needs two points or more")
                    cur[1].append(pts)
                elif key == "circle":
                    cx, cy, r, n = float(words[1]), float(words[2]), float(words[3]), int(words[4])
                    cur[1].append(circle(cx, cy, r, n))
                elif key == "disc":
                    # A filled circle: the outline and horizontal fill strokes.
                    cx, cy, r, n = float(words[1]), float(words[2]), float(words[3]), int(words[4])
                    step = float(words[5]) if len(words) > 5 else 2.0
                    cur[1].append(circle(cx, cy, r, n))
                    yy = -r + step / 2
                    while yy < r:
                        hw = math.sqrt(max(r * r - yy * yy, 0))
                        cur[1].append([(cx - hw, cy + yy), (cx + hw, cy + yy)])
                        yy += step
                elif key == "hatch":
                    # Horizontal strokes filling a convex polygon given by its corners.
                    step = float(words[1])
                    pts = [tuple(float(v) for v in w.split(",")) for w in words[2:]]
                    cur[1].append(pts + [pts[0]])
                    ys = [p[1] for p in pts]
                    yy = min(ys) + step / 2
                    while yy < max(ys):
                        xs = []
                        for a, b in zip(pts, pts[1:] + pts[:1]):
                            if (a[1] - yy) * (b[1] - yy) < 0 or (a[1] == yy) != (b[1] == yy):
                                if a[1] != b[1]:
                                    xs.append(a[0] + (yy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
                        if len(xs) >= 2:
                            cur[1].append([(min(xs), yy), (max(xs), yy)])
                        yy += step
                else:
                    fail("unknown command %r" % key)
            except (IndexError, ValueError):
                fail("malformed line")
    out = {}
    d = header["descender"]
    for code, (width, lines) in chars.items():
        strokes = []
        for p in lines:
            pts = [(int(round(x)), int(round(y + d))) for (x, y) in p]
            for a, b in zip(pts, pts[1:]):
                if a != b:
                    strokes.append((a[0], a[1], b[0], b[1]))
        out[code] = (width, strokes)
    return (header["spacing"], header["descender"], header["xheight"], header["ascender"]), out


def main(argv):
    hershey = "/usr/share/hershey-fonts"
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    args = list(argv[1:])
    outdir = None
    while args:
        a = args.pop(0)
        if a == "--hershey":
            hershey = args.pop(0)
        elif a == "--source":
            source = args.pop(0)
        else:
            outdir = a
    if outdir is None:
        print(__doc__, file=sys.stderr)
        return 2
    if not os.path.isfile(os.path.join(hershey, "futural.jhf")):
        print("make_stroke_fonts: Hershey glyphs not found in %s (package hershey-fonts-data)" % hershey,
              file=sys.stderr)
        return 1
    os.makedirs(outdir, exist_ok=True)
    glyphs = build_standard(hershey)
    chars = {code: to_font_units(gl) for code, gl in glyphs.items() if 1 <= code <= 255}
    write_stz(os.path.join(outdir, "STANDARD.STZ"), (SPACING, DESCENDER, XHEIGHT, ASCENDER), chars)
    header, soil = parse_glyph_source(os.path.join(source, "boden.glyphs"))
    write_stz(os.path.join(outdir, "Boden.stz"), header, soil)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
