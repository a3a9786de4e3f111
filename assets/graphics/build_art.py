"""Builds the game's images from the text sources beside this script.

    build_art.py GRAPHICS_DIR PACK_DIR

writes the eight default images into GRAPHICS_DIR, and the 3_Deep_Storage
pack's own walls, floor, backdrops and colour theme into PACK_DIR.
"""

import os
import shutil
import sys

import backdrops
from pixelart import read_palette, read_sheet, sheet_canvas

HERE = os.path.dirname(os.path.abspath(__file__))

# Each folder holds a palette.txt and one grid file per piece it draws.
DEFAULT_PIECES = ("pieces", ["floor", "wall", "box", "spot", "player", "empty"])
PACK_PIECES = ("deep_storage", ["floor", "wall"])


def load_sheets(folder, names):
    palette = read_palette(os.path.join(HERE, folder, "palette.txt"))
    return {name: read_sheet(os.path.join(HERE, folder, name + ".txt"), palette)
            for name in names}


def write_sheets(sheets, folder):
    for name, frames in sheets.items():
        sheet_canvas(frames).write_png(os.path.join(folder, name + ".png"))


def main(graphics_dir, pack_dir):
    os.makedirs(graphics_dir, exist_ok=True)
    os.makedirs(pack_dir, exist_ok=True)
    sheets = load_sheets(*DEFAULT_PIECES)
    own_pack_sheets = load_sheets(*PACK_PIECES)
    write_sheets(sheets, graphics_dir)
    write_sheets(own_pack_sheets, pack_dir)
    # The pack's backdrops show its own walls and floor with the default rest.
    backdrops.build(sheets, graphics_dir, dict(sheets, **own_pack_sheets), pack_dir)
    shutil.copyfile(os.path.join(HERE, "deep_storage", "colors.txt"),
                    os.path.join(pack_dir, "colors.txt"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
