#!/usr/bin/env python3
"""Converts every MusicXML document of the folders given to MusicXML with the
program, and that again, in one run each, and checks that the second export
says what the first says: per part and bar the notes (pitch or rest, onset,
duration, type, dots, voice (numbered by its first note), staff, chord, grace,
ties, time modification), their accidentals, their beams, the directions
(what they show, where, and their sound) and the parts' sound settings (MIDI
channel, program, volume and pan). Documents the program is known to refuse
are listed in mxmlexports.py, and those whose exports are known to differ
below, with the reason; such a document that is read, or whose exports
agree, fails too.

    secondexport.py <program> <folder>...
"""

import fractions
import os
import sys

# the shared module is read from beside this script, leaving no compiled copy in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mxmlexports import TwiceExported, root_of  # noqa: E402

# Documents whose second export is known to differ from the first, and why;
# such a document whose exports now agree fails too, so that the list stays true.
KNOWN_DIFFERENCES = {
    "43d-MultiStaff-StaffChange.xml": "a voice whose notes stand on both staves is read onto the lower staff from "
                                      "the file and onto the upper one from the export, which then gets a rest of "
                                      "its own on the lower staff",
    "43h-MultiStaff-Chords.xml": "a chord whose notes stand on three staves is one chord of the score, moved whole "
                                 "to the staff of its last note, and written back there",
}

F = fractions.Fraction

# Attributes that say where the writer's layout put a thing, not what it is.
PLACED = {"default-x", "default-y", "relative-x", "relative-y", "width"}


def text_of(el):
    """An element as text: its tag, its attributes but those of its place,
    its text and its children, in order."""
    attrs = " ".join("%s=%s" % (k, v) for k, v in sorted(el.attrib.items()) if k not in PLACED)
    inner = "".join(text_of(c) for c in el)
    return "<%s%s>%s%s</%s>" % (el.tag, " " + attrs if attrs else "", (el.text or "").strip(), inner, el.tag)


def readings(root):
    """What the document says, by kind: "notes", "accidentals", "beams",
    "directions", "sound", each a list of lines."""
    got = {k: [] for k in ("notes", "accidentals", "beams", "directions", "sound")}
    for inst in root.iter("score-part"):
        for mi in inst.findall("midi-instrument"):
            got["sound"].append("%s %s" % (inst.get("id"), text_of(mi)))
    for part in root.findall("part"):
        pid = part.get("id")
        divisions = 1
        # voice numbers are names: numbered here by their first note in the part
        voices = {}
        for number, measure in enumerate(part.findall("measure"), 1):
            pos = F(0)
            last_onset = F(0)
            for el in measure:
                where = "%s bar %d @%s" % (pid, number, pos)
                if el.tag == "attributes" and el.findtext("divisions"):
                    divisions = int(float(el.findtext("divisions")))
                elif el.tag in ("backup", "forward"):
                    d = F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    pos = max(F(0), pos - d) if el.tag == "backup" else pos + d
                elif el.tag == "direction":
                    offset = el.findtext("offset")
                    if offset:
                        where += "%+s" % F(int(float(offset)), 4 * divisions)
                    kinds = "".join(text_of(t) for t in el.findall("direction-type"))
                    got["directions"].append("%s staff %s %s %s" % (where, el.findtext("staff", "1"),
                                                                   el.get("placement", ""), kinds))
                    for s in el.findall("sound"):
                        got["sound"].append("%s %s" % (where, text_of(s)))
                elif el.tag == "sound":
                    got["sound"].append("%s %s" % (where, text_of(el)))
                elif el.tag == "note":
                    chord = el.find("chord") is not None
                    grace = el.find("grace") is not None
                    d = F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    onset = last_onset if chord else pos
                    if not chord and not grace:
                        last_onset = pos
                        pos += d
                    p = el.find("pitch")
                    if p is not None:
                        what = "%s%s%s" % (p.findtext("step"), p.findtext("alter", ""), p.findtext("octave"))
                    elif el.find("rest") is not None:
                        what = "rest" + (" measure" if el.find("rest").get("measure") == "yes" else "")
                    else:
                        what = text_of(el.find("unpitched")) if el.find("unpitched") is not None else "?"
                    ties = ",".join(t.get("type", "") for t in el.findall("tie"))
                    tm = el.find("time-modification")
                    modification = "%s:%s" % (tm.findtext("actual-notes"), tm.findtext("normal-notes")) if tm is not None else ""
                    voice = voices.setdefault(el.findtext("voice", "1"), len(voices) + 1)
                    note = "%s bar %d @%s voice %d staff %s %s%s%s %s %s%s tie %s %s" % (
                        pid, number, onset, voice, el.findtext("staff", "1"),
                        "chord " if chord else "", "grace " if grace else "", what, "" if grace else d,
                        el.findtext("type", ""), "." * len(el.findall("dot")), ties, modification)
                    got["notes"].append(note)
                    acc = el.find("accidental")
                    if acc is not None:
                        got["accidentals"].append("%s: %s" % (note, text_of(acc)))
                    beams = " ".join("%s %s" % (b.get("number", "1"), (b.text or "").strip()) for b in el.findall("beam"))
                    if beams:
                        got["beams"].append("%s: %s" % (note, beams))
    return got


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return "line %d: %s | %s" % (i + 1, x, y)
    if len(a) != len(b):
        return "%d lines | %d lines: %s" % (len(a), len(b), (a[len(b):] or b[len(a):])[0])
    return ""


def main():
    program, folders = sys.argv[1], sys.argv[2:]
    exports = TwiceExported(program, folders)
    failures = exports.failures
    same = 0
    kinds = ("notes", "accidentals", "beams", "directions", "sound")
    kept = {k: 0 for k in kinds}
    for name, path, once, twice in exports:
        first, second = readings(root_of(once)), readings(root_of(twice))
        differing = []
        for k in kinds:
            difference = first_difference(first[k], second[k])
            if difference:
                differing.append("%s %s" % (k, difference))
            else:
                kept[k] += 1
        if differing and name not in KNOWN_DIFFERENCES:
            failures.append("%s: the second export differs in %s" % (name, "; ".join(differing)))
        elif not differing and name in KNOWN_DIFFERENCES:
            failures.append("%s: listed as differing, but the second export is the first" % name)
        if not differing:
            same += 1
    files = exports.files
    for f in failures:
        print("FAILED " + f)
    print("documents: %d, second export as the first: %d (%s), known to differ: %d, refused as listed: %d, "
          "failed: %d" % (len(files), same, ", ".join("%s %d" % (k, kept[k]) for k in kinds),
                          len([f for f in files if os.path.basename(f) in KNOWN_DIFFERENCES]), exports.refused,
                          len(failures)))
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main())
