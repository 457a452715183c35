#!/usr/bin/env python3
"""Cuts the browser build's fallback fonts down to the characters the game can show.

The desktop reads the system's full fonts; the page would have to download 40 MB of CJK faces
for a few hundred characters. This writes, into OUT_DIR, the Noto Sans faces (Latin, Greek and
Cyrillic: the characters shown, and those alphabets whole), the DejaVu faces (symbols Noto Sans
lacks, such as the box's check mark) and the Noto Sans CJK collections: packed, the Simplified
Chinese face every label falls back to, with what the level files, the code's strings and the
shipped leaderboard's names show; and in OUT_DIR/on-demand, one collection per CJK language
(NAME.ja.ttc, ...) that also holds the language's regional face with the characters of its
texts, which the page fetches for that player only. The family names stay, so the font lookup
finds them as on the desktop.

    pack-fonts.py OUT_DIR SOURCE_ROOT
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONTS = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf": "NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf": "NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf": "DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf": "DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc": "NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc": "NotoSansCJK-Bold.ttc",
}
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


# The regional faces the game draws with, each with the column of the texts in its language.
REGIONAL_FACES = {
    "Noto Sans CJK SC": "zhHans",
    "Noto Sans CJK TC": "zhHant",
    "Noto Sans CJK JP": "ja",
    "Noto Sans CJK KR": "ko",
}
# Simplified Chinese is the face every other label falls back to (as engine/ui/Font.cpp).
FALLBACK_FACE = "Noto Sans CJK SC"


def language_columns(root):
    """The characters of each language's column of the texts."""
    columns = {}
    for path in sorted(root.glob("content/texts/*.tsv")):
        rows = [line.split("\t") for line in path.read_text(encoding="utf-8").splitlines()
                if line and not line.startswith("#")]
        header = rows[0]
        for row in rows[1:]:
            for name, cell in zip(header, row):
                columns.setdefault(name, set()).update(cell)
    return columns


def characters_shown(root, with_texts=True):
    text = []
    patterns = ("content/levels/*.json", "content/balls/*.json")
    if with_texts:
        patterns = ("content/texts/*.tsv",) + patterns
    for pattern in patterns:
        for path in sorted(root.glob(pattern)):
            text.append(path.read_text(encoding="utf-8"))
    # The code's texts, and the made-up players' names on the shipped leaderboard.
    for folder in ("game", "engine", "app", "tools/leaderboardgen"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                source = path.read_text(encoding="utf-8")
                text.append(source)
                text.extend(chr(int(a or b, 16)) for a, b in ESCAPE.findall(source))
    shown = {c for c in "".join(text) if ord(c) >= 0x20}
    # Every printable ASCII and Latin-1 character, for names typed on the leaderboard.
    shown.update(chr(c) for c in range(0x20, 0x7F))
    shown.update(chr(c) for c in range(0xA0, 0x100))
    return "".join(sorted(shown))


def is_cjk(c):
    """The characters the font lookup sends to a CJK face first (as engine/ui/Font.cpp)."""
    c = ord(c)
    return (0x1100 <= c <= 0x11FF or 0xAC00 <= c <= 0xD7AF or 0x2E80 <= c <= 0x9FFF
            or 0xF900 <= c <= 0xFAFF or 0xFE30 <= c <= 0xFE4F or 0xFF00 <= c <= 0xFFEF
            or 0x20000 <= c <= 0x3FFFF)


def subsetter(text):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    cutter = subset.Subsetter(options)
    cutter.populate(text=text)
    return cutter


# The CJK faces fetched by the page only for a player whose language needs them (OUT_DIR/
# on-demand/NAME.LANG.ttc, found before the packed one): the fallback face, and the language's
# own regional face with the characters of its texts.
ON_DEMAND = {"ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR", "zh-Hans": FALLBACK_FACE,
             "zh-Hant": "Noto Sans CJK TC"}
COLUMN_OF = {"ja": "ja", "ko": "ko", "zh-Hans": "zhHans", "zh-Hant": "zhHant"}


def pack_collection(source, target, faces):
    """Writes the collection's faces named in `faces` (family -> characters), cut to them."""
    collection = TTCollection(source)
    kept = []
    for face in collection.fonts:
        family = face["name"].getDebugName(1)
        if family not in faces:
            continue
        subsetter("".join(sorted(c for c in faces[family] if is_cjk(c)))).subset(face)
        kept.append(face)
    collection.fonts = kept
    collection.save(target, shareTables=True)


def pack(source, target, text, columns, outside_texts):
    if source.endswith(".ttc"):
        # Latin, Cyrillic and symbols come from Noto Sans and DejaVu: the packed CJK collection
        # holds only the fallback face with what every player may see outside the texts
        # (players' names, the code's strings, the level files); each CJK language's collection
        # adds its own texts' characters in its regional face.
        pack_collection(source, target, {FALLBACK_FACE: set(outside_texts)})
        on_demand = pathlib.Path(target).parent / "on-demand"
        on_demand.mkdir(exist_ok=True)
        stem = pathlib.Path(target).stem
        for code, family in ON_DEMAND.items():
            faces = {FALLBACK_FACE: set(outside_texts)}
            faces[family] = faces.get(family, set()) | set(columns.get(COLUMN_OF[code], set()))
            pack_collection(source, str(on_demand / f"{stem}.{code}.ttc"), faces)
    else:
        face = TTFont(source)
        subsetter(text).subset(face)
        face.save(target)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    root = pathlib.Path(sys.argv[2])
    text = characters_shown(root)
    columns = language_columns(root)
    outside_texts = characters_shown(root, with_texts=False)
    # Noto Sans also keeps whole the Latin, Greek and Cyrillic alphabets the texts are written in.
    alphabets = "".join(chr(c) for first, last in ((0x100, 0x17F), (0x370, 0x3FF), (0x400, 0x45F))
                        for c in range(first, last + 1))
    for source, name in FONTS.items():
        face_text = text + alphabets if name.startswith("NotoSans-") else text
        pack(source, str(out / name), face_text, columns, outside_texts)
        print(f"pack-fonts: {name} {(out / name).stat().st_size // 1024} KiB")
    for path in sorted((out / "on-demand").glob("*.ttc")):
        print(f"pack-fonts: on demand {path.name} {path.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
