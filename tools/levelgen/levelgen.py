#!/usr/bin/env python3
"""Draws the layout pictures of the levels and the ball pack's icons.

Each level's heap is kept as a text grid, tools/levelgen/grids/NNN.txt, one character per ball
position, drawn as the picture looks (the first line is the top row of the picture):

    Y yellow   P pink   B blue   G green   K black (purple balls)   . white (no ball)

Lines starting with '#' are comments. Running the script writes content/levels/NNN.png for
every grid and content/balls/icons/*.png; the level files (NNN.json) are written by hand.
Only the standard library is used.

    python3 tools/levelgen/levelgen.py            # write every picture
    python3 tools/levelgen/levelgen.py --check    # fail if a picture is out of date
"""
import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
GRIDS = ROOT / "tools" / "levelgen" / "grids"
LEVELS = ROOT / "content" / "levels"
ICONS = ROOT / "content" / "balls" / "icons"

# Plain colours that the spawner's colour rules read unambiguously.
PALETTE = {
    "Y": (255, 210, 0, 255),
    "P": (255, 64, 160, 255),
    "B": (40, 110, 240, 255),
    "G": (30, 220, 60, 255),
    "K": (0, 0, 0, 255),
    ".": (255, 255, 255, 255),
}

ICON_COLOURS = {
    "yellow": PALETTE["Y"],
    "pink": PALETTE["P"],
    "blue": PALETTE["B"],
    "green": PALETTE["G"],
    "purple": (150, 60, 220, 255),
}


def png_bytes(width, height, rows):
    """rows: top row first, each a list of (r, g, b, a)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def png_content(data):
    """(IHDR, decompressed image data) of a PNG, to compare pictures whatever zlib wrote."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    header, idat, at = None, b"", 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def read_grid(path):
    lines = [line.rstrip("\n") for line in path.read_text().splitlines()]
    lines = [line.strip() for line in lines if line.strip() and not line.startswith("#")]
    if not lines:
        raise SystemExit(f"{path}: empty grid")
    width = len(lines[0])
    for number, line in enumerate(lines, 1):
        if len(line) != width:
            raise SystemExit(f"{path}: row {number} has {len(line)} columns, not {width}")
        for char in line:
            if char not in PALETTE:
                raise SystemExit(f"{path}: row {number}: unknown colour character {char!r}")
    return width, len(lines), [[PALETTE[c] for c in line] for line in lines]


def icon_rows(size, colour):
    """A filled ball with a soft edge; 'None' draws the multicolour wheel."""
    rows = []
    centre = (size - 1) / 2
    radius = size / 2 - 1
    wheel = list(ICON_COLOURS.values())
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - centre, y - centre
            edge = max(0.0, min(1.0, radius - math.hypot(dx, dy)))
            if colour is None:
                sector = int((math.atan2(dy, dx) + math.pi) / (2 * math.pi) * len(wheel))
                r, g, b, _ = wheel[sector % len(wheel)]
            else:
                r, g, b, _ = colour
            row.append((r, g, b, int(round(255 * edge))))
        rows.append(row)
    return rows


def outputs():
    for grid in sorted(GRIDS.glob("*.txt")):
        width, height, rows = read_grid(grid)
        yield LEVELS / (grid.stem + ".png"), png_bytes(width, height, rows)
    for name, colour in list(ICON_COLOURS.items()) + [("multicolor", None)]:
        yield ICONS / (name + ".png"), png_bytes(64, 64, icon_rows(64, colour))


def main(argv):
    check = "--check" in argv
    stale = []
    for path, data in outputs():
        if check:
            if not path.exists() or png_content(path.read_bytes()) != png_content(data):
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"wrote {path.relative_to(ROOT)}")
    if stale:
        for path in stale:
            print(f"out of date: {path.relative_to(ROOT)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
