#!/usr/bin/python3
"""Writes docs/levels.md and a plot of pushes per level for each shipped pack.

    docs/make_levels_doc.py

reads the shipped packs (SHIPPED_PACKS in assets/CMakeLists.txt), their levels
in assets/levels/<pack>/levels.txt and their stored solutions in solutions.txt,
and writes the tables and the plots docs/images/levels/<pack>.png. Run it again
whenever a pack changes. Pure Python: the plots are written with zlib.
"""

import os
import re
import statistics
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLOT_DIR = os.path.join(ROOT, "docs", "images", "levels")

# The plots share one scale, so that the climb from pack to pack shows.
PLOT_HEIGHT = 90
BAR_WIDTH = 3
MARGIN_LEFT, MARGIN_BOTTOM, MARGIN_TOP = 26, 8, 6
BACKGROUND, AXIS, GRID, BAR, LABEL = (250, 248, 242), (90, 90, 90), (222, 218, 208), (70, 110, 170), (60, 60, 60)

# Digits 3 pixels wide and 5 high, for the scale.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111",
}


# The levels whose stored pushes the solver has not proven the fewest: it ran
# out of time (200 s), and the stored solution is the shortest it found looking
# for any solution. Marked * in the tables.
UNPROVEN = {"6_Freight_Yard": {41}, "7_Iron_Vault": {11, 42}}


def shipped_packs():
    text = open(os.path.join(ROOT, "assets", "CMakeLists.txt")).read()
    return re.search(r"set\(SHIPPED_PACKS ([^)]*)\)", text).group(1).split()


def read_levels(pack):
    """The levels of a pack as (title, rows); a title may stand above or below its board."""
    levels, rows, title, title_first = [], [], None, None
    for line in open(os.path.join(ROOT, "assets", "levels", pack, "levels.txt")):
        line = line.rstrip("\n")
        if line.startswith("Title:"):
            if title_first is None:
                title_first = not rows
            if title_first:
                if rows:
                    levels.append((title, rows))
                title, rows = line[6:].strip(), []
            else:
                levels.append((line[6:].strip(), rows))
                rows = []
        elif "#" in line:
            rows.append(line)
    if title_first and rows:
        levels.append((title, rows))
    return levels


def measure(pack):
    solutions = [line.strip() for line in open(os.path.join(ROOT, "assets", "levels", pack, "solutions.txt"))]
    figures = []
    for (title, rows), solution in zip(read_levels(pack), solutions):
        width = max(len(row.rstrip()) for row in rows)
        figures.append({
            "title": title,
            "boxes": sum(row.count("$") + row.count("*") for row in rows),
            "pushes": sum(c.isupper() for c in solution),
            "moves": len(solution),
            "size": (width, len(rows)),
        })
    return figures


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def plot(path, pushes, top):
    width = MARGIN_LEFT + BAR_WIDTH * len(pushes) + 6
    height = MARGIN_TOP + PLOT_HEIGHT + MARGIN_BOTTOM
    pixels = [[BACKGROUND] * width for _ in range(height)]
    base = MARGIN_TOP + PLOT_HEIGHT  # the row of the axis

    def fill(x, y, w, h, colour):
        for yy in range(max(0, y), min(height, y + h)):
            for xx in range(max(0, x), min(width, x + w)):
                pixels[yy][xx] = colour

    def number(right, middle, value):
        text = str(value)
        x = right - 4 * len(text)
        for digit in text:
            for i, bit in enumerate(DIGITS[digit]):
                if bit == "1":
                    fill(x + i % 3, middle - 2 + i // 3, 1, 1, LABEL)
            x += 4

    step = 50 if top > 150 else 25
    for value in range(0, top + 1, step):
        y = base - round(value * PLOT_HEIGHT / top)
        fill(MARGIN_LEFT, y, width - MARGIN_LEFT, 1, GRID)
        number(MARGIN_LEFT - 3, y, value)
    for i, value in enumerate(pushes):
        bar = max(1, round(value * PLOT_HEIGHT / top))
        fill(MARGIN_LEFT + 1 + BAR_WIDTH * i, base - bar, BAR_WIDTH - 1, bar, BAR)
    fill(MARGIN_LEFT, base, width - MARGIN_LEFT, 1, AXIS)
    fill(MARGIN_LEFT, MARGIN_TOP, 1, PLOT_HEIGHT + 1, AXIS)
    for i in range(9, len(pushes), 10):  # a tick every ten levels
        fill(MARGIN_LEFT + 1 + BAR_WIDTH * i + 1, base + 1, 1, 3, AXIS)
    write_png(path, pixels)


def main():
    packs = [(pack, measure(pack)) for pack in shipped_packs()]
    top = max(f["pushes"] for _, figures in packs for f in figures)
    top = (top + 49) // 50 * 50
    os.makedirs(PLOT_DIR, exist_ok=True)
    total = sum(len(figures) for _, figures in packs)
    unproven = sum(len(levels) for levels in UNPROVEN.values())
    # The generated packs were put in the order of the pushes of the generator's
    # own solutions, which on the big levels were often far from the fewest.
    unordered = [pack.split("_", 1)[1].replace("_", " ") for pack, figures in packs[1:]
                 if any(a["pushes"] > b["pushes"] for a, b in zip(figures, figures[1:]))]
    unordered = ", ".join(unordered[:-1]) + " and " + unordered[-1] if len(unordered) > 1 else "".join(unordered)
    lines = [
        "# The levels",
        "",
        f"The game ships {total} levels in {len(packs)} packs, easiest first. Pushes and moves are those",
        "of the stored solution of each level (`assets/levels/<pack>/solutions.txt`, which the content",
        "test plays to solved); the size is the level's width × height in cells, its walls included.",
        "The plots share one scale and mark every tenth level. The levels from Dockside on that were",
        "not made by hand come from `pushwright-levels generate` and were kept only after a look at",
        "each; their packs were put in the order of the pushes of the generator's own solutions. The",
        f"solver proved the stored pushes of every level the fewest but {unproven}, marked *, on which",
        "it ran out of time: their solutions are the shortest it found looking for any, and the",
        "fewest may be lower.",
    ]
    if unordered:
        lines += [
            "The fewest pushes of many big levels are far below those of the generator's solutions,",
            f"so in {unordered} the pushes no longer climb with the level's number.",
        ]
    lines += [
        "",
        "| Pack | Levels | Boxes | Pushes (median, most) | Largest |",
        "|---|---|---|---|---|",
    ]
    for pack, figures in packs:
        boxes = [f["boxes"] for f in figures]
        pushes = [f["pushes"] for f in figures]
        largest = max(figures, key=lambda f: f["size"][0] * f["size"][1])["size"]
        lines.append(f"| [{pack.replace('_', ' ')}](#{pack.lower()}) | {len(figures)} | {min(boxes)}–{max(boxes)} "
                     f"| {statistics.median(pushes):g}, {max(pushes)} | {largest[0]}×{largest[1]} |")
    for pack, figures in packs:
        plot(os.path.join(PLOT_DIR, pack + ".png"), [f["pushes"] for f in figures], top)
        lines += ["", f"## {pack}", "", f"![Pushes per level of {pack.replace('_', ' ')}](images/levels/{pack}.png)", "",
                  "| Level | Title | Boxes | Pushes | Moves | Size |", "|---|---|---|---|---|---|"]
        for n, f in enumerate(figures, 1):
            mark = "*" if n in UNPROVEN.get(pack, ()) else ""
            lines.append(f"| {n} | {f['title']} | {f['boxes']} | {f['pushes']}{mark} | {f['moves']} "
                         f"| {f['size'][0]}×{f['size'][1]} |")
    with open(os.path.join(ROOT, "docs", "levels.md"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
