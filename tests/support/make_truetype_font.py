#!/usr/bin/python3
"""Writes a small font with TrueType outlines for the HUD font check's tests
and fuzzing (the game's own font has CFF outlines): a square "A" of two
contours with curves, a composite "B" made of two shifted "A"s, an empty
space and the character 开 drawn as a square too, in a cmap of format 4.

Debian's Python: it carries python3-fonttools.

usage: make_truetype_font.py OUT.ttf
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS = 1000


def square(pen, left, bottom, size):
    pen.moveTo((left, bottom))
    pen.lineTo((left + size, bottom))
    pen.qCurveTo((left + size, bottom + size), (left, bottom + size))
    pen.closePath()


def glyphs():
    empty = TTGlyphPen(None)
    a = TTGlyphPen(None)
    square(a, 50, 0, 500)
    square(a, 150, 100, 300)
    kai = TTGlyphPen(None)
    square(kai, 100, -100, 800)
    parts = {"A": a.glyph()}
    b = TTGlyphPen(parts)
    b.addComponent("A", (1, 0, 0, 1, 0, 0))
    b.addComponent("A", (1, 0, 0, 1, 100, 100))
    return {".notdef": empty.glyph(), "space": empty.glyph(), "A": parts["A"], "B": b.glyph(),
            "uni5F00": kai.glyph()}


def main(argv):
    builder = FontBuilder(UNITS, isTTF=True)
    outlines = glyphs()
    builder.setupGlyphOrder(list(outlines))
    builder.setupCharacterMap({32: "space", 65: "A", 66: "B", 0x5F00: "uni5F00"})
    builder.setupGlyf(outlines)
    builder.setupHorizontalMetrics({name: (600, 50) for name in outlines})
    builder.setupHorizontalHeader(ascent=880, descent=-120)
    builder.setupNameTable({"familyName": "Check Sample", "styleName": "Regular"})
    builder.setupOS2()
    builder.setupPost()
    builder.save(argv[1])


if __name__ == "__main__":
    main(sys.argv)
