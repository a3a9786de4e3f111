"""The full-screen backdrops: the background behind levels and the title
screen, for the default look and for each pack with a look of its own.

Every look shares one composition; what tells them apart is its look.txt
(colours, the pattern of the ground, the decoration of the title) and the
walls and floor its scenes are built from.
"""

import math
import os

from pixelart import ArtError, Canvas, mix, noise, read_glyphs

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 320, 240
GLYPHS = read_glyphs(os.path.join(HERE, "letters.txt"))


def read_look(path):
    """A look file: '<key> <value...>' per line; three numbers make a colour,
    one number a share, anything else is a word or a line of capitals."""
    look = {}
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if not line.strip() or line.startswith(";"):
                continue
            key, _, rest = line.strip().partition(" ")
            words = rest.split()
            if not words:
                raise ArtError(f"{path}:{number}: '{key}' has no value")
            try:
                values = [float(word) for word in words]
            except ValueError:
                look[key] = rest.strip()
                continue
            look[key] = tuple(int(v) for v in values) if len(values) == 3 else values[0]
    return look


def vignette(x, y):
    """1 in the middle of the screen, falling to about 0.6 in the corners."""
    dx, dy = (x - 159.5) / 160, (y - 119.5) / 120
    return 1 - 0.4 * min(1, (dx * dx + dy * dy) / 2)


def slabs(x, y, look):
    """Concrete or stone slabs of 64x48 pixels in slightly different tones."""
    tone = 1 + look["variation"] * (noise(x // 64, y // 48, 7) * 2 - 1)
    if x % 64 == 63 or y % 48 == 47:
        tone -= look["seam"]
    return tone


def water(x, y, look):
    """Dark water: bands of ripples that catch a little light."""
    wave = math.sin(x / 9.0 + math.sin(y / 13.0) * 2.2 + y * 0.7)
    tone = 1 + look["variation"] * wave
    if wave > 0.93:
        tone += look["seam"] * 2
    return tone


def tiles(x, y, look):
    """Square tiles of 32 pixels, dark and light in turn."""
    tone = 1 + look["variation"] * (1 if (x // 32 + y // 32) % 2 else -1)
    if x % 32 == 31 or y % 32 == 31:
        tone -= look["seam"]
    return tone


def gravel(x, y, look):
    """Loose stones, with two rails and their sleepers crossing the screen."""
    tone = 1 + look["variation"] * (noise(x // 2, y // 2, 9) * 2 - 1)
    for rail_top in (56, 168):
        offset = y - rail_top
        if 0 <= offset < 24 and x % 12 < 5:
            tone = 1.25  # a sleeper
        if offset in (5, 18):
            tone = 1.9  # the rail's polished top
        elif offset in (6, 19):
            tone = 0.7
    return tone


PATTERNS = {"slabs": slabs, "water": water, "tiles": tiles, "gravel": gravel}


def background(look):
    """The look's ground, scored into 16-pixel cells so that the editor's grid
    can be read where no piece lies, darker towards the corners."""
    canvas = Canvas(WIDTH, HEIGHT)
    pattern = PATTERNS[look["pattern"]]

    def paint(x, y, _):
        colour = mix(look["ground_top"], look["ground_bottom"], y / (HEIGHT - 1))
        tone = pattern(x, y, look)
        if x % 16 == 15 or y % 16 == 15:
            tone -= look["seam"]
        tone += 0.04 * (noise(x, y, 11) - 0.5)
        tone *= vignette(x, y)
        return tuple(max(0, min(255, round(v * tone))) for v in colour)

    canvas.shade(paint)
    return canvas


def text_pixels(text, scale):
    """The ink pixels of a line of capitals, one column apart, at (0, 0)."""
    pixels, left = [], 0
    for letter in text:
        if letter == " ":
            left += 4
            continue
        glyph = GLYPHS[letter]
        for row, line in enumerate(glyph):
            for col, ink in enumerate(line):
                if ink:
                    pixels.extend(((left + col) * scale + i, row * scale + j)
                                  for i in range(scale) for j in range(scale))
        left += len(glyph[0]) + 1
    return pixels, (left - 1) * scale


def draw_lettering(canvas, text, top, scale, look):
    """Centred lettering: drop shadow, dark outline, then a lit gradient fill."""
    pixels, width = text_pixels(text, scale)
    left = (WIDTH - width) // 2
    ink = {(left + x, top + y) for x, y in pixels}
    border = max(1, scale // 2)
    for x, y in ink:
        canvas.blend(x + border + 1, y + border + 1, look["shadow"], 0.7)
    for x, y in ink:
        canvas.rect(x - border, y - border, x + border, y + border, look["outline"])
    height = 8 * scale
    for x, y in ink:
        colour = mix(look["letters_top"], look["letters_bottom"], (y - top) / (height - 1))
        if (x, y - scale) not in ink:
            colour = mix(colour, look["letters_edge"], 0.6)
        canvas.put(x, y, colour)


def icicles(canvas, colour):
    """Icicles (or dripping stone) hanging from the ceiling."""
    x = 0
    while x < WIDTH:
        length = 4 + int(noise(x, 0, 3) * 14)
        width = 3 + int(noise(x, 1, 3) * 3)
        for y in range(length):
            half = (width * (1 - y / length)) / 2
            for dx in range(-int(half), int(half) + 1):
                canvas.blend(x + dx, y, colour, 0.85 if dx else 1.0)
        x += width + 2 + int(noise(x, 2, 3) * 9)


def stars(canvas, colour):
    """A clear night sky: points of light, a few of them brighter crosses."""
    for index in range(90):
        x = int(noise(index, 0, 21) * WIDTH)
        y = int(noise(index, 1, 21) * 150)
        canvas.blend(x, y, colour, 0.35 + 0.5 * noise(index, 2, 21))
        if index % 9 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                canvas.blend(x + dx, y + dy, colour, 0.4)


def snow(canvas, colour):
    """Flakes drifting down, bigger near the viewer."""
    for index in range(140):
        x = int(noise(index, 0, 31) * WIDTH)
        y = int(noise(index, 1, 31) * HEIGHT)
        canvas.blend(x, y, colour, 0.8)
        if index % 4 == 0:
            canvas.blend(x + 1, y, colour, 0.6)
            canvas.blend(x, y + 1, colour, 0.6)


def girders(canvas, colour):
    """Riveted steel beams across the ceiling."""
    for top in (0, 22):
        canvas.rect(0, top, WIDTH - 1, top + 5, colour, 0.8)
        canvas.rect(0, top, WIDTH - 1, top, mix(colour, (255, 255, 255), 0.4), 0.8)
        for x in range(4, WIDTH, 12):
            canvas.put(x, top + 3, mix(colour, (255, 255, 255), 0.5))


DECORATIONS = {"icicles": icicles, "stars": stars, "snow": snow, "girders": girders}


def draw_backing(canvas, look):
    """The calm ground of the menus, fixed at its corners, a little larger than
    the panel so that the panel sits on it like a sign on a board."""
    left, top, right, bottom = 50, 77, 269, 167
    canvas.rect(left, top, right, bottom, look["rim_outline"])
    canvas.rect(left + 1, top + 1, right - 1, bottom - 1, look["rim_lower"])
    canvas.rect(left + 1, top + 1, right - 3, bottom - 3, look["rim_upper"])
    canvas.rect(left + 3, top + 3, right - 3, bottom - 3, look["backing"])
    for y in range(top + 3, bottom - 2):
        grain = look["backing_grain"] * (noise(0, y, 5) - 0.5)
        for x in range(left + 3, right - 2):
            tone = 1 + grain + 0.02 * (noise(x // 7, y, 6) - 0.5)
            canvas.put(x, y, tuple(min(255, round(v * tone)) for v in look["backing"]))
    for x, y in ((left + 5, top + 5), (right - 6, top + 5), (left + 5, bottom - 6),
                 (right - 6, bottom - 6)):
        canvas.rect(x, y, x + 1, y + 1, look["rim_lower"])
        canvas.put(x, y, look["rim_upper"])


def draw_scene(canvas, sheets):
    """A strip of level at twice the size below the menu: the keeper pushes a
    box toward a free goal, other boxes already stand on theirs. Wall columns
    rise at the sides."""
    tile = 32
    wall, floor = sheets["wall"][0], sheets["floor"][0]
    spot, box, keeper = sheets["spot"][0], sheets["box"], sheets["player"]
    for top in range(80, 208, tile):
        canvas.sprite(wall, 0, top, 2)
        canvas.sprite(wall, WIDTH - tile, top, 2)
    for left in range(0, WIDTH, tile):
        canvas.sprite(wall, left, 208, 2)
    pieces = {1: [spot, box[1]], 3: [keeper[6]], 4: [box[0]], 6: [spot], 8: [spot, box[1]]}
    for index in range(1, 9):
        canvas.sprite(floor, index * tile, 176, 2)
        for frame in pieces.get(index, []):
            canvas.sprite(frame, index * tile, 176, 2)


def title_screen(look, sheets):
    """The name above the menu panel, a calm backing under the panel's area
    (60,80)-(260,160), the scene below it and at the sides."""
    canvas = Canvas(WIDTH, HEIGHT)

    def paint(x, y, _):
        colour = mix(look["sky_top"], look["sky_bottom"], y / (HEIGHT - 1))
        distance = math.hypot((x - 160) / 1.6, y - 34) / 150
        light = look["glow_strength"] * max(0.0, 1 - distance) ** 2
        return mix(colour, look["glow"], light)

    canvas.shade(paint)
    if "decoration" in look:
        if look["decoration"] not in DECORATIONS:
            raise ArtError(f"no decoration '{look['decoration']}'")
        DECORATIONS[look["decoration"]](canvas, look["decoration_colour"])
    draw_scene(canvas, sheets)
    draw_backing(canvas, look)
    draw_lettering(canvas, "PUSHWRIGHT", 4, 4, look)
    draw_lettering(canvas, "TARVO", 40, 3, look)
    if "subtitle" in look:
        subtitle = dict(look, letters_top=look["subtitle_colour"],
                        letters_bottom=look["subtitle_colour"])
        draw_lettering(canvas, look["subtitle"], 67, 1, subtitle)
    return canvas


def build(look, sheets, folder):
    """Writes background.png and titlescreen.png of one look into folder."""
    background(look).write_png(os.path.join(folder, "background.png"))
    title_screen(look, sheets).write_png(os.path.join(folder, "titlescreen.png"))
