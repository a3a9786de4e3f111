"""The full-screen backdrops: the background behind levels and the title
screen, for the default look and for the 3_Deep_Storage pack.

Both looks share one composition; what tells them apart is the table of
colours below and the pieces they are built from.
"""

import math
import os

from pixelart import Canvas, mix, noise, read_glyphs

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 320, 240
GLYPHS = read_glyphs(os.path.join(HERE, "letters.txt"))

WAREHOUSE = {
    # background: dark concrete, well below the floor pieces in brightness
    "ground_top": (58, 48, 42), "ground_bottom": (40, 33, 29),
    "seam": 0.10, "slab_variation": 0.06,
    # title screen: a dim warehouse with a warm lamp over the name
    "sky_top": (74, 44, 34), "sky_bottom": (30, 22, 20),
    "glow": (255, 190, 110), "glow_strength": 0.22,
    "letters_top": (255, 240, 190), "letters_bottom": (246, 170, 60),
    "letters_edge": (255, 252, 235), "outline": (48, 20, 12), "shadow": (16, 8, 6),
    "subtitle": None, "icicles": None,
    # a light notice board behind the menu, raised: lit above, shaded below
    "backing": (214, 196, 160), "backing_grain": 0.03,
    "rim_upper": (240, 224, 190), "rim_lower": (112, 78, 48), "rim_outline": (40, 24, 16),
}

DEEP_STORAGE = {
    # background: black-blue cellar stone
    "ground_top": (30, 36, 50), "ground_bottom": (16, 20, 30),
    "seam": 0.16, "slab_variation": 0.08,
    # title screen: a cold vault, icicles along the ceiling
    "sky_top": (34, 50, 74), "sky_bottom": (10, 14, 24),
    "glow": (150, 200, 255), "glow_strength": 0.18,
    "letters_top": (244, 252, 255), "letters_bottom": (120, 186, 236),
    "letters_edge": (255, 255, 255), "outline": (12, 22, 44), "shadow": (4, 6, 14),
    "subtitle": "DEEP STORAGE", "subtitle_colour": (176, 212, 240),
    "icicles": (200, 228, 248),
    # a dark niche cut into the wall behind the menu, shaded above, lit below,
    # for the pack's translucent panel and light text
    "backing": (14, 20, 32), "backing_grain": 0.08,
    "rim_upper": (6, 8, 14), "rim_lower": (96, 120, 150), "rim_outline": (4, 6, 12),
}


def vignette(x, y):
    """1 in the middle of the screen, falling to about 0.6 in the corners."""
    dx, dy = (x - 159.5) / 160, (y - 119.5) / 120
    return 1 - 0.4 * min(1, (dx * dx + dy * dy) / 2)


def background(look):
    """Slabs of 64x48 pixels in slightly different tones, scored into 16-pixel
    cells so that the editor's grid can be read where no piece lies."""
    canvas = Canvas(WIDTH, HEIGHT)

    def paint(x, y, _):
        colour = mix(look["ground_top"], look["ground_bottom"], y / (HEIGHT - 1))
        tone = 1 + look["slab_variation"] * (noise(x // 64, y // 48, 7) * 2 - 1)
        if x % 16 == 15 or y % 16 == 15:
            tone -= look["seam"]
        if x % 64 == 63 or y % 48 == 47:
            tone -= look["seam"]
        tone += 0.04 * (noise(x, y, 11) - 0.5)
        tone *= vignette(x, y)
        return tuple(min(255, round(v * tone)) for v in colour)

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


def draw_icicles(canvas, colour):
    x = 0
    while x < WIDTH:
        length = 4 + int(noise(x, 0, 3) * 14)
        width = 3 + int(noise(x, 1, 3) * 3)
        for y in range(length):
            half = (width * (1 - y / length)) / 2
            for dx in range(-int(half), int(half) + 1):
                canvas.blend(x + dx, y, colour, 0.85 if dx else 1.0)
        x += width + 2 + int(noise(x, 2, 3) * 9)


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
    if look["icicles"]:
        draw_icicles(canvas, look["icicles"])
    draw_scene(canvas, sheets)
    draw_backing(canvas, look)
    draw_lettering(canvas, "PUSHWRIGHT", 4, 4, look)
    draw_lettering(canvas, "TARVO", 40, 3, look)
    if look["subtitle"]:
        subtitle = dict(look, letters_top=look["subtitle_colour"],
                        letters_bottom=look["subtitle_colour"])
        draw_lettering(canvas, look["subtitle"], 67, 1, subtitle)
    return canvas


def build(sheets, graphics_dir, pack_sheets, pack_dir):
    for look, pieces, folder in ((WAREHOUSE, sheets, graphics_dir),
                                 (DEEP_STORAGE, pack_sheets, pack_dir)):
        background(look).write_png(os.path.join(folder, "background.png"))
        title_screen(look, pieces).write_png(os.path.join(folder, "titlescreen.png"))
