#!/usr/bin/python3
"""Builds the HUD font: the Simplified Chinese face of Debian's Noto Sans CJK
Bold, cut down to the game's glyph list and renamed "Morvik Sans", with the
OFL licence text from the package's copyright file written beside it.

Run by the font rule in cmake/Assets.cmake; the glyph list comes from the
kelvaro-glyphs tool (one decimal codepoint per line).

usage: subset_font.py SOURCE_TTC FACE GLYPHS COPYRIGHT OUT_TTF OUT_LICENCE
"""

import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Morvik Sans"
STYLE = "Bold"
POSTSCRIPT = "MorvikSans-Bold"
# Copyright, version and licence records survive; every name of the source
# family (and its trademark notice) goes, since the OFL reserves them.
KEPT_NAME_IDS = {0, 5, 13, 14}


def read_codepoints(path):
    with open(path, encoding="ascii") as glyphs:
        return sorted({int(line) for line in glyphs if line.strip()})


def rename(font):
    table = font["name"]
    table.names = [r for r in table.names if r.nameID in KEPT_NAME_IDS and r.platformID == 3]
    for name_id, value in ((1, FAMILY), (2, STYLE), (3, POSTSCRIPT), (4, f"{FAMILY} {STYLE}"),
                           (6, POSTSCRIPT), (16, FAMILY), (17, STYLE)):
        table.setName(value, name_id, 3, 1, 0x409)
    cff = font["CFF "].cff
    cff.fontNames = [POSTSCRIPT]
    top = cff.topDictIndex[0]
    top.FullName = f"{FAMILY} {STYLE}"
    top.FamilyName = FAMILY


def licence_text(notice, copyright_path):
    """The font's copyright notice, then the SIL-1.1 stand-alone paragraph of a
    Debian machine-readable copyright file with its continuation markup removed."""
    with open(copyright_path, encoding="utf-8") as source:
        paragraphs = source.read().split("\n\n")
    body = next(p for p in paragraphs if p.startswith("License: SIL-1.1\n"))
    lines = body.split("\n")[1:]
    text = "\n".join("" if line.strip() == "." else line[1:] for line in lines)
    return (f"{notice}\n{FAMILY} {STYLE} is a subset of Noto Sans CJK SC Bold, renamed.\n\n"
            + text.rstrip() + "\n")


def main(argv):
    source, face, glyphs, copyright_path, out_font, out_licence = argv[1:]
    font = TTFont(source, fontNumber=int(face), recalcTimestamp=False)
    codepoints = read_codepoints(glyphs)
    covered = font.getBestCmap()
    missing = [f"U+{c:04X}" for c in codepoints if c not in covered]
    if missing:
        sys.exit(f"{source} face {face} has no glyph for {' '.join(missing)}")
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.hinting = False
    options.layout_features = []
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    notice = font["name"].getDebugName(0)
    rename(font)
    # Every build tree writes the same files in the source tree, and their
    # tests may be reading them: replace each one whole, never write it in place.
    partial = f"{out_font}.{os.getpid()}"
    font.save(partial)
    os.replace(partial, out_font)
    partial = f"{out_licence}.{os.getpid()}"
    with open(partial, "w", encoding="utf-8") as licence:
        licence.write(licence_text(notice, copyright_path))
    os.replace(partial, out_licence)


if __name__ == "__main__":
    main(sys.argv)
