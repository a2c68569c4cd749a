#!/usr/bin/env python3
"""Converts every MusicXML document of the folders given to MusicXML with the
program, and that again, in one run each, and checks that every bar lasts as
long in both as in the document: per bar the furthest point its notes,
backups and forwards reach in any part (a note lasting its duration, or its
written type where the duration is that type rounded to the document's
divisions; the bar rounded to 64ths as a reader rounds it), a bar without
notes lasting its time signature. In what the program writes, no note of a
voice starts before the voice's last note has ended. Documents the program
is known to refuse are listed in mxmlexports.py with the reason; such a
document that is read fails too.

    roundtripbars.py <program> <folder>...
"""

import fractions
import os
import sys

# the shared module is read from beside this script, leaving no compiled copy in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mxmlexports import TwiceExported, root_of  # noqa: E402

F = fractions.Fraction

TYPES = {"maxima": F(8), "long": F(4), "breve": F(2), "whole": F(1), "half": F(1, 2), "quarter": F(1, 4),
         "eighth": F(1, 8), "16th": F(1, 16), "32nd": F(1, 32), "64th": F(1, 64), "128th": F(1, 128),
         "256th": F(1, 256), "512th": F(1, 512), "1024th": F(1, 1024)}


def note_length(note, divisions):
    """A note's length in whole notes: its duration, or its written type where a
    division too coarse for the type has the duration rounded (less than one
    division from it)."""
    length = F(int(float(note.findtext("duration", "0"))), 4 * divisions)
    kind = TYPES.get(note.findtext("type", ""))
    if kind is None:
        return length
    dots = len(note.findall("dot"))
    typed = kind * (2 - F(1, 2 ** dots))
    actual, normal = note.findtext("time-modification/actual-notes"), note.findtext("time-modification/normal-notes")
    if actual and normal and int(actual) > 0 and int(normal) > 0:
        typed = typed * int(normal) / int(actual)
    return typed if abs(typed - length) * 4 * divisions < 1 else length


def read_as(length, divisions):
    """A bar's length as a reader keeps it: a length of no whole number of
    64ths is the 64th below it when less than a division above that one,
    else the 64th above."""
    if (length * 64).denominator == 1:
        return length
    down = F(int(length * 64), 64)
    return down if length - down < F(1, 4 * divisions) else down + F(1, 64)


def bar_lengths(root):
    """Each bar's length in whole notes, the longest of its parts."""
    parts = []
    for part in root.findall("part"):
        divisions = 1
        signature = F(1)
        lengths = []
        for measure in part.findall("measure"):
            pos = F(0)
            length = F(0)
            for el in measure:
                if el.tag == "attributes":
                    if el.findtext("divisions"):
                        divisions = int(float(el.findtext("divisions")))
                    beats = el.findtext("time/beats")
                    if beats and beats.isdigit():
                        signature = F(int(beats), int(el.findtext("time/beat-type")))
                elif el.tag in ("backup", "forward"):
                    d = F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    pos = max(F(0), pos - d) if el.tag == "backup" else pos + d
                    length = max(length, pos)
                elif el.tag == "note":
                    if el.find("chord") is not None or el.find("grace") is not None:
                        continue
                    pos += note_length(el, divisions)
                    length = max(length, pos)
            lengths.append(read_as(length, divisions) if length else signature)
        parts.append(lengths)
    return [max(bar) for bar in zip(*parts)] if parts else []


def overlaps(root):
    """The first places, (part, bar, voice), where a note starts before the
    last note of its voice has ended."""
    found = []
    for part in root.findall("part"):
        divisions = 1
        for number, measure in enumerate(part.findall("measure"), 1):
            pos = F(0)
            ends = {}
            for el in measure:
                if el.tag == "attributes" and el.findtext("divisions"):
                    divisions = int(float(el.findtext("divisions")))
                elif el.tag in ("backup", "forward"):
                    d = F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    pos = max(F(0), pos - d) if el.tag == "backup" else pos + d
                elif el.tag == "note" and el.find("chord") is None and el.find("grace") is None:
                    voice = (el.findtext("staff", "1"), el.findtext("voice", "1"))
                    if pos < ends.get(voice, F(0)):
                        found.append((part.get("id"), number, voice[1]))
                    pos += F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    ends[voice] = pos
    return found[:3]


def main():
    program, folders = sys.argv[1], sys.argv[2:]
    exports = TwiceExported(program, folders)
    failures = exports.failures
    kept = 0
    for name, path, once, twice in exports:
        overlapping = overlaps(root_of(once)) + overlaps(root_of(twice))
        if overlapping:
            failures.append("%s: notes of one voice overlap (part, bar, voice): %s" % (name, overlapping[:3]))
            continue
        theirs = bar_lengths(root_of(path))
        first, second = bar_lengths(root_of(once)), bar_lengths(root_of(twice))
        if theirs == first == second:
            kept += 1
            continue
        differing = [(i + 1, str(a), str(b), str(c)) for i, (a, b, c) in enumerate(zip(theirs, first, second))
                     if not a == b == c][:3]
        failures.append("%s: %d, %d and %d bars, first differing (bar, document, once, twice): %s"
                        % (name, len(theirs), len(first), len(second), differing))
    for f in failures:
        print("FAILED " + f)
    print("documents: %d, every bar kept written once and twice: %d, refused as listed: %d, failed: %d"
          % (len(exports.files), kept, exports.refused, len(failures)))
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main())
