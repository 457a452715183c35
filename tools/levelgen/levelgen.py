#!/usr/bin/env python3
"""Writes the shipped levels from their text files, and the ball pack's icons.

Each level is one text file, tools/levelgen/grids/NNN.txt, played in file-name order. A header
of "key: value" lines sets the level's goals; the grid below it is the heap's picture, one
character per ball position, drawn as the picture looks (the first grid line is the top row):

    # Level 7: comment lines start with '#'
    name: Fish
    boxes: Yellow 20, Blue 35       (one to three boxes: a colour or Multicolor, and an amount)
    moves: 12
    cap: all                         (the ball cap: a number, or "all" for every position)
    BBBBBBBBBB
    BBBYYYBBBB
    ...

    Y yellow   P pink   B blue   G green   K black (purple balls)   . white (no ball)

Running the script writes content/levels/NNN.png, NNN.json and levels.json from the grids,
removes level files that no grid makes any more, and draws content/balls/icons/*.png. The first
comment line of a grid says what its picture shows: it becomes the translator's note of the
level's title row in content/texts/localization.tsv.
Only the standard library is used.

    python3 tools/levelgen/levelgen.py            # write every level and icon
    python3 tools/levelgen/levelgen.py --check    # fail if a file is out of date or a level is unsound
    python3 tools/levelgen/levelgen.py --table    # print the level list as a markdown table
    (--grids DIR and --content DIR read and write other folders, to try levels out)
"""
import json
import math
import pathlib
import re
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

# Ball colours in the ball pack's order; the pack's first template stands in for a missing one.
COLOURS = ["Yellow", "Pink", "Blue", "Green", "Purple"]
CHAR_COLOUR = {"Y": "Yellow", "P": "Pink", "B": "Blue", "G": "Green", "K": "Purple"}
BOX_COLOURS = COLOURS + ["Multicolor"]

# What the play field holds: the side walls fit pictures up to 14 columns, the ceiling 24 rows.
MAX_COLUMNS = 14
MIN_COLUMNS = 8
MAX_ROWS = 24
# The shooter's next colour comes from the heap rows around height 13 (rows 3 to 6), or a
# quarter of the time from rows 0 to 10.
OFFER_ROWS = 11

ICON_COLOURS = {
    "yellow": PALETTE["Y"],
    "pink": PALETTE["P"],
    "blue": PALETTE["B"],
    "green": PALETTE["G"],
    "purple": (150, 60, 220, 255),
}


def shown(path):
    """A path as the designer reads it: from the repository when it lies inside."""
    try:
        return path.relative_to(ROOT)
    except ValueError:
        return path


class LevelError(Exception):
    pass


class Level:
    def __init__(self, path):
        self.path = path
        self.stem = path.stem
        self.name = ""
        self.boxes = []  # [(colour, amount)]
        self.moves = None
        self.cap = None  # None: every position
        self.mode = "LimitedMoves"
        self.time = None  # a Blitz level's clock, in seconds
        self.rows = []  # top row first
        text = path.read_text()
        self.picture = picture_of(text)
        self._parse(text)

    def _fail(self, line, why):
        raise LevelError(f"{shown(self.path)}:{line}: {why}")

    def _parse(self, text):
        seen = set()
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            if ":" in line:
                if self.rows:
                    self._fail(number, "header lines go above the grid")
                key, value = (part.strip() for part in line.split(":", 1))
                if key in seen:
                    self._fail(number, f"'{key}' is given twice")
                seen.add(key)
                self._header(number, key, value)
                continue
            for char in line:
                if char not in PALETTE:
                    self._fail(number, f"unknown colour character {char!r} "
                                       "(Y P B G K, or . for no ball)")
            if self.rows and len(line) != len(self.rows[0]):
                self._fail(number, f"row has {len(line)} columns, the first row {len(self.rows[0])}")
            self.rows.append(line)
        for key in ("name", "boxes", "moves"):
            if key not in seen:
                self._fail(0, f"the header needs '{key}:'")
        if self.mode == "Blitz" and self.time is None:
            self._fail(0, "a Blitz level needs 'time:' (its clock in seconds)")
        if self.mode != "Blitz" and self.time is not None:
            self._fail(0, "'time:' is only for a Blitz level ('mode: Blitz')")
        if not self.rows:
            self._fail(0, "no grid")

    def _header(self, number, key, value):
        if key == "name":
            if not value:
                self._fail(number, "the name is empty")
            self.name = value
        elif key == "boxes":
            for entry in value.split(","):
                match = re.fullmatch(r"\s*([A-Za-z]+)\s+(\d+)\s*", entry)
                if not match or match.group(1) not in BOX_COLOURS:
                    self._fail(number, f"a box is a colour ({', '.join(BOX_COLOURS)}) and an "
                                       f"amount, found {entry.strip()!r}")
                self.boxes.append((match.group(1), int(match.group(2))))
            if not 1 <= len(self.boxes) <= 3:
                self._fail(number, f"a level has one to three boxes, found {len(self.boxes)}")
            if any(amount < 1 for _, amount in self.boxes):
                self._fail(number, "a box's amount must be 1 or more")
        elif key == "moves":
            if not value.isdigit():
                self._fail(number, f"moves must be a whole number, found {value!r}")
            self.moves = int(value)
        elif key == "cap":
            if value != "all" and not value.isdigit():
                self._fail(number, f"cap must be a whole number or 'all', found {value!r}")
            self.cap = None if value == "all" else int(value)
        elif key == "mode":
            if value not in ("LimitedMoves", "Blitz"):
                self._fail(number, f"mode is LimitedMoves or Blitz, found {value!r}")
            self.mode = value
        elif key == "time":
            if not value.isdigit() or not 1 <= int(value) <= 3600:
                self._fail(number, f"time is whole seconds from 1 to 3600, found {value!r}")
            self.time = int(value)
        else:
            self._fail(number, f"unknown header key '{key}' (name, boxes, moves, cap, mode, time)")

    @property
    def width(self):
        return len(self.rows[0])

    @property
    def height(self):
        return len(self.rows)

    @property
    def ball_cap(self):
        return self.width * self.height if self.cap is None else self.cap

    def played_colours(self):
        """The colours the level is played with, in pack order: its box colours, or all five
        when it has a Multicolor box or four box colours."""
        kinds = {colour for colour, _ in self.boxes}
        if "Multicolor" in kinds or len(kinds) == 4:
            return list(COLOURS)
        return [c for c in COLOURS if c in kinds]

    def positions(self):
        """(row from the bottom, column, character) of every position the spawner looks at."""
        looked = min(self.ball_cap, self.width * self.height)
        for n in range(looked):
            row, column = divmod(n, self.width)
            yield row, column, self.rows[self.height - 1 - row][column]

    def heap(self):
        """Balls per colour in the heap as spawned, and the pixels whose colour is not played."""
        played = self.played_colours()
        counts = {c: 0 for c in COLOURS}
        strays = {}
        for _, _, char in self.positions():
            if char == ".":
                continue
            colour = CHAR_COLOUR[char]
            if colour not in played:
                strays[colour] = strays.get(colour, 0) + 1
                colour = played[0]
            counts[colour] += 1
        return counts, strays

    def ball_count(self):
        return sum(self.heap()[0].values())

    def picture_colours(self):
        return [c for c in COLOURS if self.heap()[0][c]]

    def problems(self):
        """(errors, warnings) of the level as designed."""
        errors, warnings = [], []
        if self.width > MAX_COLUMNS:
            errors.append(f"{self.width} columns: the slot holds at most {MAX_COLUMNS}")
        elif self.width < MIN_COLUMNS:
            warnings.append(f"{self.width} columns: pictures under {MIN_COLUMNS} look lost")
        if self.height > MAX_ROWS:
            errors.append(f"{self.height} rows: at most {MAX_ROWS} fit under the ceiling")
        if self.mode != "Blitz" and self.moves is not None and self.moves < 1:
            errors.append("a level needs at least one move")
        counts, strays = self.heap()
        for colour, count in strays.items():
            errors.append(f"{count} {colour} pixels: no box plays {colour}, they would become "
                          f"{self.played_colours()[0]} balls")
        asked = {}
        for colour, amount in self.boxes:
            asked[colour] = asked.get(colour, 0) + amount
        for colour, amount in asked.items():
            have = sum(counts.values()) if colour == "Multicolor" else counts[colour]
            need = sum(asked.values()) if colour == "Multicolor" else amount
            if need > have:
                what = "the boxes ask" if colour == "Multicolor" else f"{colour} boxes ask"
                errors.append(f"{what} for {need} balls but the heap holds {have}")
        offered = {CHAR_COLOUR[char] for row, _, char in self.positions()
                   if row < OFFER_ROWS and char != "."}
        for colour in asked:
            if colour != "Multicolor" and colour not in offered:
                warnings.append(f"no {colour} ball in the bottom {OFFER_ROWS} rows: the shooter "
                                f"offers {colour} only once the heap has fallen")
        return errors, warnings

    def json_text(self):
        boxes = ", ".join(json.dumps({"colour": c, "amount": a}) for c, a in self.boxes)
        return ("{\n"
                f'  "title": {json.dumps(self.name)},\n'
                f'  "mode": "{self.mode}",\n'
                f'  "boxes": [{boxes}],\n'
                f'  "moves": {self.moves},\n'
                + (f'  "time": {self.time},\n' if self.mode == "Blitz" else "") +
                f'  "ballCap": {self.ball_cap},\n'
                '  "refill": {"autoRefill": false, "refillUnder": 0},\n'
                f'  "picture": "{self.stem}.png"\n'
                "}\n")

    def png(self):
        return png_bytes(self.width, self.height, [[PALETTE[c] for c in row] for row in self.rows])


def load_levels():
    levels = []
    for grid in sorted(GRIDS.glob("*.txt")):
        if not re.fullmatch(r"\d{3}", grid.stem):
            raise LevelError(f"{shown(grid)}: level files are named NNN.txt")
        levels.append(Level(grid))
    if not levels:
        raise LevelError(f"no level in {shown(GRIDS)}")
    return levels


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


def picture_of(text):
    """What the grid draws, from the first sentence of its first comment line ("A striped
    hot-air balloon"); empty when the file has no comment."""
    for raw in text.splitlines():
        line = raw.strip()
        if line.startswith("#"):
            sentence = line.lstrip("#").strip().split(". ")[0].rstrip(".")
            return sentence
        if line:
            return ""
    return ""


TEXTS = ROOT / "content" / "texts" / "localization.tsv"
TITLE_NOTE = ("A level's title, shown small under the level number at its start. "
              "The picture: {picture} (English title \"{name}\")")


def texts_with_title_notes(levels, table):
    """The text table with each level title's translator note saying what the picture shows,
    taken from its grid; other rows and their order stay as they are."""
    pictures = {"LevelTitle" + level.name.replace(" ", ""): level for level in levels}
    lines = table.split("\n")
    for at, line in enumerate(lines):
        cells = line.split("\t")
        level = pictures.get(cells[0])
        if level is None or len(cells) < 14 or not level.picture:
            continue
        picture = level.picture
        if re.match(r"(A|An|The) ", picture):
            picture = picture[0].lower() + picture[1:]
        cells[-1] = TITLE_NOTE.format(picture=picture, name=level.name)
        lines[at] = "\t".join(cells)
    return "\n".join(lines)


def outputs(levels):
    """(path, bytes, is_picture) of every file the script writes."""
    if TEXTS.exists():
        table = TEXTS.read_text(encoding="utf-8")
        yield TEXTS, texts_with_title_notes(levels, table).encode("utf-8"), False
    for level in levels:
        yield LEVELS / (level.stem + ".png"), level.png(), True
        yield LEVELS / (level.stem + ".json"), level.json_text().encode(), False
    names = ",\n".join(f'    "{level.stem}.json"' for level in levels)
    yield LEVELS / "levels.json", ('{\n  "levels": [\n' + names + "\n  ]\n}\n").encode(), False
    for name, colour in list(ICON_COLOURS.items()) + [("multicolor", None)]:
        yield ICONS / (name + ".png"), png_bytes(64, 64, icon_rows(64, colour)), True


def orphans(levels):
    """Level files in content/levels that no grid makes any more."""
    made = {level.stem for level in levels}
    return sorted(path for path in LEVELS.glob("*")
                  if re.fullmatch(r"\d{3}\.(json|png)", path.name) and path.stem not in made)


def up_to_date(path, data, is_picture):
    if not path.exists():
        return False
    if is_picture:
        return png_content(path.read_bytes()) == png_content(data)
    return path.read_bytes() == data


def table(levels):
    lines = ["| Level | Name | Size | Balls | Heap by colour | Boxes | Moves |",
             "|---:|---|---|---:|---|---|---:|"]
    for number, level in enumerate(levels, 1):
        boxes = ", ".join(f"{c} {a}" for c, a in level.boxes)
        counts = level.heap()[0]
        heap = ", ".join(f"{c} {counts[c]}" for c in COLOURS if counts[c])
        lines.append(f"| {number} | {level.name} | {level.width}x{level.height} | "
                     f"{level.ball_count()} | {heap} | {boxes} | {level.moves} |")
    return "\n".join(lines)


def take_folder(argv, flag, default):
    if flag in argv:
        at = argv.index(flag)
        if at + 1 >= len(argv):
            raise SystemExit(f"{flag} needs a folder")
        value = pathlib.Path(argv[at + 1]).resolve()
        del argv[at:at + 2]
        return value
    return default


def main(argv):
    global GRIDS, LEVELS, ICONS, TEXTS
    argv = list(argv)
    # Trying levels out elsewhere: --grids DIR reads other grids, --content DIR writes there.
    GRIDS = take_folder(argv, "--grids", GRIDS)
    content = take_folder(argv, "--content", None)
    if content:
        LEVELS, ICONS = content / "levels", content / "balls" / "icons"
        TEXTS = content / "texts" / "localization.tsv"
    try:
        levels = load_levels()
    except LevelError as error:
        print(error, file=sys.stderr)
        return 1
    if "--table" in argv:
        print(table(levels))
        return 0
    check = "--check" in argv
    failed = False
    for level in levels:
        errors, warnings = level.problems()
        where = shown(level.path)
        for text in errors:
            print(f"{where}: error: {text}", file=sys.stderr)
        for text in warnings:
            print(f"{where}: warning: {text}", file=sys.stderr)
        failed = failed or bool(errors)
    if failed:
        return 1
    stale = []
    for path, data, is_picture in outputs(levels):
        if check:
            if not up_to_date(path, data, is_picture):
                stale.append(f"out of date: {shown(path)}")
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"wrote {shown(path)}")
    for path in orphans(levels):
        if check:
            stale.append(f"no grid makes {shown(path)}")
        else:
            path.unlink()
            print(f"removed {shown(path)}")
    for line in stale:
        print(line, file=sys.stderr)
    if stale:
        print("run python3 tools/levelgen/levelgen.py to bring them up to date", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
