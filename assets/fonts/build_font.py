#!/usr/bin/python3
"""Builds the game's text font (font.ttf) from its pixel grids.

usage: build_font.py OUTPUT.ttf SMALL.glyphs LARGE.glyphs

The game opens the font at 15 points for boxes and status lines and at 20
points for the two menus; SDL_ttf asks FreeType for 72 dpi, so those are 15
and 20 pixels per em.  Each grid file is one hand-drawn strike for one of
those sizes, and the font carries both as embedded bitmaps (EBLC/EBDT):
FreeType picks the strike whose size matches exactly and draws it pixel for
pixel, so text is sharp at both sizes.  The small grids are also traced into
outlines on a grid of 100 units a pixel, so that any other size still shows
the same letters, pixel-aligned at 15 pixels.
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.BitmapGlyphMetrics import SmallGlyphMetrics
from fontTools.ttLib.tables.E_B_D_T_ import ebdt_bitmap_format_1
from fontTools.ttLib.tables.E_B_L_C_ import (BitmapSizeTable, SbitLineMetrics,
                                              Strike, eblc_index_sub_table_1)

FAMILY = "Tarvo Pixel"
UNITS_PER_EM = 1500
UNITS_PER_PIXEL = 100  # at 15 pixels per em, one outline pixel is one screen pixel
# Line metrics in font units.  SDL_ttf rounds each of them up after scaling,
# so these give ascent 8, descent 1 and line skip 10 at 15 pixels, and
# ascent 10, descent 2 and line skip 13 at 20 pixels: five menu lines and
# six box lines fit in the panel.
ASCENDER = 750
DESCENDER = -180
LINE_GAP = 0
FIRST_CODE, LAST_CODE = 32, 126
# A fixed date in the head table, so that the same grids give the same file.
FONT_DATE = timestampFromString("Sun Dec 20 00:00:00 2026")
# Control characters (a stray tab or carriage return in a credits file or a
# folder name) take no room and show nothing, as in most fonts.
CONTROL_CODES = list(range(1, 32)) + [127]
CONTROL_GLYPH = "control"


class GridError(Exception):
    pass


def ParseGrids(path):
    """Reads one strike: {'ppem', 'ascent', 'descent'} and {char: rows}."""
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
            if key not in ("ppem", "ascent", "descent"):
                raise GridError("%s: unknown line %r" % (where, line))
            header[key] = int(value)
    for key in ("ppem", "ascent", "descent"):
        if key not in header:
            raise GridError("%s: no %s line" % (path, key))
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


def BuildFont(output, smallPath, largePath):
    smallHeader, smallGlyphs = ParseGrids(smallPath)
    largeHeader, largeGlyphs = ParseGrids(largePath)
    if smallHeader["ppem"] * UNITS_PER_PIXEL != UNITS_PER_EM:
        raise GridError("%s: the outlines are traced from %d-pixel grids"
                        % (smallPath, UNITS_PER_EM // UNITS_PER_PIXEL))
    chars = [chr(c) for c in range(FIRST_CODE, LAST_CODE + 1)]
    drawn = [".notdef"] + [GlyphName(char) for char in chars]
    small = NamedGrids(smallHeader, smallGlyphs)
    large = NamedGrids(largeHeader, largeGlyphs)

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(drawn + [CONTROL_GLYPH])
    cmap = {ord(char): GlyphName(char) for char in chars}
    cmap.update({code: CONTROL_GLYPH for code in CONTROL_CODES})
    builder.setupCharacterMap(cmap)
    outlines = {name: DrawGlyph(TraceOutline(small[name], smallHeader["ascent"]))
                for name in drawn}
    outlines[CONTROL_GLYPH] = DrawGlyph([])
    builder.setupGlyf(outlines)
    glyf = builder.font["glyf"]
    metrics = {name: (Advance(small[name]) * UNITS_PER_PIXEL, getattr(glyf[name], "xMin", 0))
               for name in drawn}
    metrics[CONTROL_GLYPH] = (0, 0)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENDER, descent=DESCENDER, lineGap=LINE_GAP)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " Regular",
        "fullName": FAMILY + " Regular",
        "psName": FAMILY.replace(" ", "") + "-Regular",
        "version": "Version 1.0",
    })
    builder.setupOS2(sTypoAscender=ASCENDER, sTypoDescender=DESCENDER, sTypoLineGap=LINE_GAP,
                     usWinAscent=ASCENDER, usWinDescent=-DESCENDER,
                     sxHeight=6 * UNITS_PER_PIXEL, sCapHeight=8 * UNITS_PER_PIXEL,
                     achVendID="PWTV", fsType=0)
    builder.setupPost()
    builder.updateHead(created=FONT_DATE, modified=FONT_DATE)
    builder.font.recalcTimestamp = False

    # The control glyph has no bitmap: FreeType falls back to its empty outline.
    strikes = [BuildStrike(header, grids, drawn)
               for header, grids in ((smallHeader, small), (largeHeader, large))]
    eblc = newTable("EBLC")
    eblc.version = 2.0
    eblc.strikes = [strike for strike, _ in strikes]
    ebdt = newTable("EBDT")
    ebdt.version = 2.0
    ebdt.strikeData = [bitmaps for _, bitmaps in strikes]
    builder.font["EBDT"] = ebdt
    builder.font["EBLC"] = eblc
    builder.save(output)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    try:
        BuildFont(argv[1], argv[2], argv[3])
    except (OSError, ValueError, GridError) as error:
        sys.stderr.write("build_font: %s\n" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
