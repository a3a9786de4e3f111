"""Builds the game's images from the text sources beside this script.

    build_art.py GRAPHICS_DIR LEVELPACKS_DIR PACK...

writes the eight default images into GRAPHICS_DIR, and for each PACK with a
folder in looks/ its own look into LEVELPACKS_DIR/PACK: always its colour
theme (colors.txt); with a look.txt also its walls, floor and backdrops.
"""

import os
import shutil
import sys

import backdrops
from pixelart import read_palette, read_sheet, sheet_canvas

HERE = os.path.dirname(os.path.abspath(__file__))
LOOKS = os.path.join(HERE, "looks")

# Each folder holds a palette.txt and one grid file per piece it draws.
DEFAULT_PIECES = ["floor", "wall", "box", "spot", "player", "empty"]
PACK_PIECES = ["floor", "wall"]


def load_sheets(folder, names):
    palette = read_palette(os.path.join(folder, "palette.txt"))
    return {name: read_sheet(os.path.join(folder, name + ".txt"), palette)
            for name in names}


def write_sheets(sheets, folder):
    for name, frames in sheets.items():
        sheet_canvas(frames).write_png(os.path.join(folder, name + ".png"))


def build_pack(pack, default_sheets, pack_dir):
    source = os.path.join(LOOKS, pack)
    os.makedirs(pack_dir, exist_ok=True)
    shutil.copyfile(os.path.join(source, "colors.txt"), os.path.join(pack_dir, "colors.txt"))
    if not os.path.exists(os.path.join(source, "look.txt")):
        return  # the pack shows the default pieces and backdrops in its own colours
    own_sheets = load_sheets(source, PACK_PIECES)
    write_sheets(own_sheets, pack_dir)
    # The pack's backdrops show its own walls and floor with the default rest.
    backdrops.build(backdrops.read_look(os.path.join(source, "look.txt")),
                    dict(default_sheets, **own_sheets), pack_dir)


def main(graphics_dir, levelpacks_dir, packs):
    os.makedirs(graphics_dir, exist_ok=True)
    pieces = os.path.join(HERE, "pieces")
    sheets = load_sheets(pieces, DEFAULT_PIECES)
    write_sheets(sheets, graphics_dir)
    backdrops.build(backdrops.read_look(os.path.join(pieces, "look.txt")), sheets, graphics_dir)
    for pack in packs:
        if os.path.isdir(os.path.join(LOOKS, pack)):
            build_pack(pack, sheets, os.path.join(levelpacks_dir, pack))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
