#!/usr/bin/python3
"""Builds the game's pixel fonts from their grids.

usage: build_font.py OUTPUT.ttf STRIKE.glyphs [STRIKE.glyphs ...]

The game opens font.ttf at 15 points for boxes and status lines and at 20
points for the two menus, and font1.ttf at 17 points for the name being
typed; SDL_ttf asks FreeType for 72 dpi, so those are 15, 20 and 17 pixels
per em.  Each grid file is one hand-drawn strike for one of those sizes, and
the font carries them as embedded bitmaps (EBLC/EBDT): FreeType picks the
strike whose size matches exactly and draws it pixel for pixel, so text is
sharp at every size.  The first strike is also traced into outlines on a
grid of 100 units a pixel, so that any other size still shows the same
letters, pixel-aligned at the first strike's size.

A grid file may take the glyphs it does not draw from another ("from
large.glyphs"), and may set every glyph into a cell of the same width
("cell 7"): that makes a monospaced font.
"""

import os

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.BitmapGlyphMetrics import SmallGlyphMetrics
from fontTools.ttLib.tables.E_B_D_T_ import ebdt_bitmap_format_1
from fontTools.ttLib.tables.E_B_L_C_ import (BitmapSizeTable, SbitLineMetrics,
                                              Strike, eblc_index_sub_table_1)

UNITS_PER_PIXEL = 100  # at the first strike's size, one outline pixel is one screen pixel
FIRST_CODE, LAST_CODE = 32, 126
# What a grid file's header may set; the font-wide line metrics are in font
# units and default to the strike's own ascent and descent.
NUMBER_KEYS = ("ppem", "ascent", "descent", "cell", "font_ascender", "font_descender",
               "font_line_gap")
TEXT_KEYS = ("family", "from")
# A fixed date in the head table, so that the same grids give the same file.
FONT_DATE = timestampFromString("Sun Dec 20 00:00:00 2026")
# Control characters (a stray tab or carriage return in a credits file or a
# folder name) take no room and show nothing, as in most fonts.
CONTROL_CODES = list(range(1, 32)) + [127]
CONTROL_GLYPH = "control"


class GridError(Exception):
    pass


def ParseGrids(path):
    """Reads one strike: its header ({'ppem', 'ascent', 'descent', ...}) and
    {char: rows}, with the glyphs taken from another file and the cells
    filled in."""
    header = {}
    glyphs = {}
    current = None
    with open(path, encoding="ascii") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            where = "%s:%d" % (path, number)
            if not line.strip():
                current = None  # a blank line ends a glyph
                continue
            if line.startswith("//"):
                continue
            if line.startswith("glyph "):
                name = line[len("glyph "):]
                char = " " if name == "space" else name
                if len(char) != 1:
                    raise GridError("%s: one character or 'space' after 'glyph'" % where)
                if char in glyphs:
                    raise GridError("%s: %r drawn twice" % (where, char))
                current = glyphs.setdefault(char, [])
                continue
            if current is not None:
                if set(line) - set(".#"):
                    raise GridError("%s: rows hold only '.' and '#'" % where)
                current.append(line)
                continue
            key, _, value = line.partition(" ")
            if key in NUMBER_KEYS:
                header[key] = int(value)
            elif key in TEXT_KEYS:
                header[key] = value
            else:
                raise GridError("%s: unknown line %r" % (where, line))
    for key in ("ppem", "ascent", "descent"):
        if key not in header:
            raise GridError("%s: no %s line" % (path, key))
    if "from" in header:
        otherHeader, others = ParseGrids(os.path.join(os.path.dirname(path), header["from"]))
        if (otherHeader["ascent"], otherHeader["descent"]) != (header["ascent"], header["descent"]):
            raise GridError("%s: %s has other rows" % (path, header["from"]))
        glyphs = dict(others, **glyphs)
    if "cell" in header:
        glyphs = {char: Centred(grid, header["cell"], "%s: %r" % (path, char))
                  for char, grid in glyphs.items()}
    rows = header["ascent"] + header["descent"]
    for char, grid in glyphs.items():
        if len(grid) != rows:
            raise GridError("%s: %r has %d rows, not %d" % (path, char, len(grid), rows))
        if len({len(row) for row in grid}) != 1:
            raise GridError("%s: the rows of %r differ in width" % (path, char))
    missing = [chr(c) for c in range(FIRST_CODE, LAST_CODE + 1) if chr(c) not in glyphs]
    if missing:
        raise GridError("%s: no grid for %s" % (path, " ".join(missing)))
    return header, glyphs


def Centred(grid, width, what):
    """The grid in the middle of a cell of the given width (odd spare
    columns go to the right)."""
    spare = width - len(grid[0])
    if spare < 0:
        raise GridError("%s is wider than its cell of %d" % (what, width))
    left = "." * (spare // 2)
    right = "." * (spare - spare // 2)
    return [left + row + right for row in grid]


def GlyphName(char):
    return "space" if char == " " else "uni%04X" % ord(char)


def Advance(grid):
    """Every glyph stands one blank column to the right of its origin, so a
    text drawn at x keeps a pixel of air from a panel border at x - 1."""
    return len(grid[0]) + 1


def TraceOutline(grid, ascent):
    """The pixel squares of a grid merged into clockwise TrueType contours."""
    edges = {}
    for row, line in enumerate(grid):
        top = (ascent - row) * UNITS_PER_PIXEL
        bottom = top - UNITS_PER_PIXEL
        for col, cell in enumerate(line):
            if cell != "#":
                continue
            left = (col + 1) * UNITS_PER_PIXEL
            right = left + UNITS_PER_PIXEL
            square = [(left, bottom), (left, top), (right, top), (right, bottom)]
            for start, end in zip(square, square[1:] + square[:1]):
                if (end, start) in edges:
                    del edges[(end, start)]  # shared with a neighbour: inside
                else:
                    edges[(start, end)] = True
    outgoing = {}
    for start, end in edges:
        outgoing.setdefault(start, []).append(end)
    contours = []
    while outgoing:
        start = next(iter(outgoing))
        contour = []
        previous, point = None, start
        while True:
            contour.append(point)
            targets = outgoing[point]
            target = targets[0] if previous is None else TurnRight(previous, point, targets)
            targets.remove(target)
            if not targets:
                del outgoing[point]
            previous, point = point, target
            if point == start:
                break
        contours.append(DropStraightPoints(contour))
    return contours


def TurnRight(previous, point, targets):
    """Where two squares touch at a corner, keep them as separate contours."""
    dx, dy = point[0] - previous[0], point[1] - previous[1]
    if len(targets) > 1:
        for target in targets:
            tx, ty = target[0] - point[0], target[1] - point[1]
            if dx * ty - dy * tx < 0:
                return target
    return targets[0]


def DropStraightPoints(contour):
    kept = []
    count = len(contour)
    for index, point in enumerate(contour):
        before, after = contour[index - 1], contour[(index + 1) % count]
        straight = (before[0] == point[0] == after[0]) or (before[1] == point[1] == after[1])
        if not straight:
            kept.append(point)
    return kept


def DrawGlyph(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo(contour[0])
        for point in contour[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def NotdefGrid(header):
    """An empty box, drawn for any character the font lacks."""
    height = header["ascent"]
    width = max(3, height // 2)
    rows = ["#" * width] + ["#" + "." * (width - 2) + "#"] * (height - 2) + ["#" * width]
    return rows + ["." * width] * header["descent"]


def BitmapGlyph(grid, ascent):
    """One glyph of a strike: 8-bit coverage, 0 or 255, one byte a pixel."""
    bitmap = ebdt_bitmap_format_1(None, None)
    metrics = SmallGlyphMetrics()
    metrics.height = len(grid)
    metrics.width = len(grid[0])
    metrics.BearingX = 1
    metrics.BearingY = ascent
    metrics.Advance = Advance(grid)
    bitmap.metrics = metrics
    bitmap.imageData = bytes(255 if cell == "#" else 0 for row in grid for cell in row)
    return bitmap


def LineMetrics(header, widest):
    metrics = SbitLineMetrics()
    metrics.ascender = header["ascent"]
    metrics.descender = -header["descent"]
    metrics.widthMax = widest
    metrics.caretSlopeNumerator = 1
    metrics.caretSlopeDenominator = 0
    metrics.caretOffset = 0
    metrics.minOriginSB = 1
    metrics.minAdvanceSB = 0
    metrics.maxBeforeBL = header["ascent"]
    metrics.minAfterBL = -header["descent"]
    metrics.pad1 = 0
    metrics.pad2 = 0
    return metrics


def BuildStrike(header, grids, glyphOrder):
    ascent = header["ascent"]
    bitmaps = {name: BitmapGlyph(grids[name], ascent) for name in glyphOrder}
    sizeTable = BitmapSizeTable()
    widest = max(Advance(grid) for grid in grids.values())
    sizeTable.hori = LineMetrics(header, widest)
    sizeTable.vert = LineMetrics(header, widest)
    sizeTable.colorRef = 0
    sizeTable.startGlyphIndex = 0
    sizeTable.endGlyphIndex = len(glyphOrder) - 1
    sizeTable.ppemX = header["ppem"]
    sizeTable.ppemY = header["ppem"]
    sizeTable.bitDepth = 8
    sizeTable.flags = 1  # horizontal metrics
    index = eblc_index_sub_table_1(None, None)
    index.indexFormat = 1
    index.imageFormat = 1
    index.firstGlyphIndex = 0
    index.lastGlyphIndex = len(glyphOrder) - 1
    index.names = list(glyphOrder)
    strike = Strike()
    strike.bitmapSizeTable = sizeTable
    strike.indexSubTables = [index]
    return strike, bitmaps


def NamedGrids(header, glyphs):
    grids = {GlyphName(char): grid for char, grid in glyphs.items()}
    grids[".notdef"] = NotdefGrid(header)
    return grids


def BuildFont(output, paths):
    strikes = [ParseGrids(path) for path in paths]
    first = strikes[0][0]
    unitsPerEm = first["ppem"] * UNITS_PER_PIXEL
    ascender = first.get("font_ascender", first["ascent"] * UNITS_PER_PIXEL)
    descender = first.get("font_descender", -first["descent"] * UNITS_PER_PIXEL)
    lineGap = first.get("font_line_gap", 0)
    family = first.get("family", "Tarvo Pixel")
    chars = [chr(c) for c in range(FIRST_CODE, LAST_CODE + 1)]
    drawn = [".notdef"] + [GlyphName(char) for char in chars]
    named = [(header, NamedGrids(header, glyphs)) for header, glyphs in strikes]
    outlineGrids = named[0][1]

    builder = FontBuilder(unitsPerEm, isTTF=True)
    builder.setupGlyphOrder(drawn + [CONTROL_GLYPH])
    cmap = {ord(char): GlyphName(char) for char in chars}
    cmap.update({code: CONTROL_GLYPH for code in CONTROL_CODES})
    builder.setupCharacterMap(cmap)
    outlines = {name: DrawGlyph(TraceOutline(outlineGrids[name], first["ascent"]))
                for name in drawn}
    outlines[CONTROL_GLYPH] = DrawGlyph([])
    builder.setupGlyf(outlines)
    glyf = builder.font["glyf"]
    metrics = {name: (Advance(outlineGrids[name]) * UNITS_PER_PIXEL, getattr(glyf[name], "xMin", 0))
               for name in drawn}
    metrics[CONTROL_GLYPH] = (0, 0)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascender, descent=descender, lineGap=lineGap)
    builder.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": family + " Regular",
        "fullName": family + " Regular",
        "psName": family.replace(" ", "") + "-Regular",
        "version": "Version 1.0",
    })
    builder.setupOS2(sTypoAscender=ascender, sTypoDescender=descender, sTypoLineGap=lineGap,
                     usWinAscent=ascender, usWinDescent=-descender,
                     sxHeight=first["ascent"] * 3 // 4 * UNITS_PER_PIXEL,
                     sCapHeight=first["ascent"] * UNITS_PER_PIXEL,
                     achVendID="PWTV", fsType=0)
    builder.setupPost(isFixedPitch=int("cell" in first))
    builder.updateHead(created=FONT_DATE, modified=FONT_DATE)
    builder.font.recalcTimestamp = False

    # The control glyph has no bitmap: FreeType falls back to its empty outline.
    built = [BuildStrike(header, grids, drawn) for header, grids in named]
    eblc = newTable("EBLC")
    eblc.version = 2.0
    eblc.strikes = [strike for strike, _ in built]
    ebdt = newTable("EBDT")
    ebdt.version = 2.0
    ebdt.strikeData = [bitmaps for _, bitmaps in built]
    builder.font["EBDT"] = ebdt
    builder.font["EBLC"] = eblc
    builder.save(output)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        BuildFont(argv[1], argv[2:])
    except (OSError, ValueError, GridError) as error:
        sys.stderr.write("build_font: %s\n" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
