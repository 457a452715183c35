#!/usr/bin/env python3
"""Cuts the browser build's fallback fonts down to the characters the game can show.

The desktop reads the system's full fonts; the page would have to download 40 MB of CJK faces
for a few hundred characters. This writes, into OUT_DIR, the DejaVu faces (symbols Noto Sans
lacks, such as the box's check mark) and the Noto Sans CJK collections (every regional face)
holding only the characters found in the game's texts, its level files, its code's string
literals and the shipped leaderboard's names. The file and family names stay, so the font lookup finds them as on the desktop.

    pack-fonts.py OUT_DIR SOURCE_ROOT
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONTS = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf": "DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf": "DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc": "NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc": "NotoSansCJK-Bold.ttc",
}
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def characters_shown(root):
    text = []
    for pattern in ("content/texts/*.tsv", "content/levels/*.json", "content/balls/*.json"):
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


def pack(source, target, text):
    if source.endswith(".ttc"):
        # Latin, Cyrillic and symbols come from Noto Sans and DejaVu: the CJK faces keep only CJK.
        text = "".join(c for c in text if is_cjk(c))
        collection = TTCollection(source)
        for face in collection.fonts:
            subsetter(text).subset(face)
        collection.save(target, shareTables=True)
    else:
        face = TTFont(source)
        subsetter(text).subset(face)
        face.save(target)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    text = characters_shown(pathlib.Path(sys.argv[2]))
    for source, name in FONTS.items():
        pack(source, str(out / name), text)
        print(f"pack-fonts: {name} {(out / name).stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
