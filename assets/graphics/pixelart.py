"""Pixel grids in, PNG files out: the few tools the art build needs.

Standard library only (zlib + struct), so building the images needs nothing
beyond Python itself.

Text sources use one format: lines starting with ';' are comments, a line
holding a space is a block header ("frame 3: walking right"), and the lines
without spaces that follow it are the block's rows, one character a pixel.
"""

import struct
import zlib

MAGENTA = (255, 0, 255)  # the colour key: pixels of this colour are not drawn


class ArtError(Exception):
    pass


def read_blocks(path):
    """Returns [(header, [row, ...]), ...] in file order."""
    blocks = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line or line.startswith(";"):
                continue
            if " " in line:
                blocks.append((line, []))
            elif not blocks:
                raise ArtError(f"{path}:{number}: pixel row before any header")
            else:
                blocks[-1][1].append(line)
    return blocks


def read_palette(path):
    """A palette file: '<char> <red> <green> <blue> <what it is for>' per line."""
    palette = {}
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if not line.strip() or line.startswith(";"):
                continue
            fields = line.split()
            if len(fields) < 4 or len(fields[0]) != 1:
                raise ArtError(f"{path}:{number}: want '<char> <r> <g> <b> <use>'")
            colour = tuple(int(v) for v in fields[1:4])
            if fields[0] in palette:
                raise ArtError(f"{path}:{number}: '{fields[0]}' defined twice")
            palette[fields[0]] = colour
    return palette


def read_sheet(path, palette, size=16):
    """A sprite sheet: blocks 'frame N: ...' of size x size rows, in order.

    A header 'frame N = mirror of frame M' makes frame N the left-right
    mirror image of drawn frame M and has no rows of its own.
    """
    drawn, mirrors = {}, {}
    for index, (header, rows) in enumerate(read_blocks(path)):
        words = header.replace(":", " ").split()
        if words[0] != "frame" or words[1] != str(index):
            raise ArtError(f"{path}: expected 'frame {index}', got '{header}'")
        if words[2:6] == ["=", "mirror", "of", "frame"]:
            if rows:
                raise ArtError(f"{path}: mirrored frame {index} has rows of its own")
            mirrors[index] = int(words[6])
            continue
        if len(rows) != size or any(len(row) != size for row in rows):
            raise ArtError(f"{path}: frame {index} is not {size}x{size}")
        try:
            drawn[index] = [[palette[c] for c in row] for row in rows]
        except KeyError as missing:
            raise ArtError(f"{path}: frame {index} uses {missing}, not in the palette")
    for index, original in mirrors.items():
        if original not in drawn:
            raise ArtError(f"{path}: frame {index} mirrors frame {original}, which is not drawn")
        drawn[index] = [list(reversed(row)) for row in drawn[original]]
    return [drawn[index] for index in range(len(drawn))]


def read_glyphs(path):
    """A pixel font: blocks 'letter X' whose rows mark ink with '#'."""
    glyphs = {}
    for header, rows in read_blocks(path):
        words = header.split()
        if words[0] != "letter" or len(words) != 2 or len(words[1]) != 1:
            raise ArtError(f"{path}: bad header '{header}'")
        if len({len(row) for row in rows}) != 1:
            raise ArtError(f"{path}: letter {words[1]} has rows of different widths")
        glyphs[words[1]] = [[c == "#" for c in row] for row in rows]
    return glyphs


def mix(a, b, t):
    """The colour t of the way from a to b (t in 0..1)."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def noise(x, y, seed):
    """A repeatable value in 0..1 for a pixel: texture without a random module."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def blend(self, x, y, colour, alpha):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = mix(self.pixels[y][x], colour, alpha)

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        """Fills the inclusive rectangle (x0, y0)-(x1, y1)."""
        for y in range(max(y0, 0), min(y1, self.height - 1) + 1):
            for x in range(max(x0, 0), min(x1, self.width - 1) + 1):
                self.blend(x, y, colour, alpha)

    def shade(self, paint):
        """Sets every pixel to paint(x, y, old colour)."""
        for y, row in enumerate(self.pixels):
            for x, old in enumerate(row):
                row[x] = paint(x, y, old)

    def sprite(self, frame, x, y, scale=1):
        """Draws a sheet frame at (x, y), skipping the colour key."""
        for row_index, row in enumerate(frame):
            for col_index, colour in enumerate(row):
                if colour != MAGENTA:
                    self.rect(x + col_index * scale, y + row_index * scale,
                              x + col_index * scale + scale - 1,
                              y + row_index * scale + scale - 1, colour)

    def write_png(self, path):
        raw = b"".join(b"\x00" + bytes(v for colour in row for v in colour)
                       for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                      + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def sheet_canvas(frames):
    """A row of equal frames side by side, as the game reads sprite strips."""
    size = len(frames[0])
    canvas = Canvas(size * len(frames), size)
    for index, frame in enumerate(frames):
        for y, row in enumerate(frame):
            canvas.pixels[y][index * size:(index + 1) * size] = row
    return canvas
