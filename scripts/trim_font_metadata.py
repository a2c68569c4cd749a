#!/usr/bin/env python3
"""Keeps of a score font's metadata file the members the program reads.

Usage: trim_font_metadata.py METADATA.json OUT.json

The full file also holds every glyph's box, advance, set and ligature,
which the program takes from the font itself; parsing them at each start
cost more than the rest of loading the font.
"""

import json
import sys

KEPT = ("engravingDefaults", "glyphsWithAnchors", "glyphsWithAlternates")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        metadata = json.load(f)
    kept = {key: metadata[key] for key in KEPT if key in metadata}
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        # numbers as Python writes them read back as the same doubles
        json.dump(kept, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
