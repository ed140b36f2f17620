#!/usr/bin/python3
"""Writes a face cut down to the characters the page can show, as WOFF2, under its own family
name (a modified font must not carry the original's name).

Usage: subset-face.py SOURCE.ttf OUTPUT.woff2 FAMILY UNICODES
UNICODES as pyftsubset takes them, e.g. "U+0020-007E,U+00A0-00FF".
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

source, output, family, unicodes = sys.argv[1:]

options = subset.Options()
options.flavor = "woff2"
# Same outlines and layout as the whole face. The hinting instructions go: the browser draws
# these sizes with its own light hinting, which ignores them, and they were two thirds of the bytes.
options.hinting = False
options.layout_features = ["*"]
options.name_IDs = ["*"]
options.name_languages = ["*"]
options.notdef_outline = True
options.glyph_names = False
# FontForge's timestamps describe the original file, not this one.
options.drop_tables += ["FFTM"]

# The original's timestamp, not the build's: the same sources make the same bytes, and the same name.
font = TTFont(source, recalcTimestamp=False)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
subsetter.subset(font)

names = font["name"]
style = names.getDebugName(2) or "Regular"
full = family if style == "Regular" else f"{family} {style}"
renamed = {
    1: family,
    3: f"{full};subset",
    4: full,
    6: full.replace(" ", ""),
    16: family,
}
for record in list(names.names):
    if record.nameID in renamed:
        record.string = renamed[record.nameID]
subset.save_font(font, output, options)
