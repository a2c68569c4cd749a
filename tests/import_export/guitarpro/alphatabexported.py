#!/usr/bin/env python3
"""Writes every Guitar Pro file of a folder again as a Guitar Pro 7 file with
alphaTab's exporter (npm, run in node), into a temporary folder; converts
each written file to MusicXML with the program and compares every bar of
every track with alphaTab's reading of the same written file: the notes
(pitch, string and fret) and the rhythm (onset and length of each note).
Prints the counts and, for each file that differs, its first differences.
A file whose difference the table below names with its reason passes; one
that differs otherwise, does not open, or no longer differs as the table
says fails. Without node or alphaTab it is skipped with a message.

    alphatabexported.py <program> <folder> <node_modules> <data folder of alphatab.js>
"""

import collections
import fractions
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gpreopen  # noqa: E402
import mxlnotes  # noqa: E402

SKIPPED = 77

HARMONIC_TIE = ("alphaTab writes notes tied on from an artificial harmonic with the harmonic's MIDI number, an "
                "octave above their string and fret: the program sounds the file's number, alphaTab the fret")
GRACE_ALONE = "a grace beat that no beat of its bar follows is a chord of its own; alphaTab keeps it a grace note"
# (file, "notes" or "rhythm") -> why our reading differs from alphaTab's
KNOWN_DIFFERENCES = {
    ("guitarpro4/fade-to-black.gp4", "notes"): "a fret byte of 255 is a dead note on the open string (track 3 bar 21, "
                                               "track 7 bar 213); alphaTab reads a fret of -1, a semitone below it",
    ("guitarpro5/canon.gp5", "notes"): HARMONIC_TIE,
    ("guitarpro8/faulty.gp", "notes"): HARMONIC_TIE,
    ("guitarpro7/fermata.gp", "notes"): GRACE_ALONE,
    ("guitarpro7/fermata.gp", "rhythm"): GRACE_ALONE,
    ("visual/full-song.gpx", "notes"): "alphaTab writes drum notes of 12 bars with a sound its kit does not hold: "
                                       "it reads them as 127, the program as notes without a pitch (0)",
    ("visual/grand-staff.gp", "notes"): "alphaTab writes a guitar tuning for the piano and reads its notes on "
                                        "strings; the piano has no tablature",
    ("visual/numbered.gp", "notes"): "the MusicXML tablature holds no fret below the open string; alphaTab's "
                                     "frets -5 to -1",
}
# alphaTab's ticks to the quarter note
PEER_TICKS = 960


def node_lines(script, args):
    run = subprocess.run(["node", script] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=3600)
    if run.returncode != 0:
        raise RuntimeError("%s: %s" % (script, run.stderr.decode("utf-8", "replace")[-500:]))
    return [json.loads(line) for line in run.stdout.decode("utf-8").splitlines() if line.startswith("{")]


def peer_bars(reading):
    """(track, bar) -> (notes, rhythm): the multisets alphaTab reads, the
    notes as their pitches and, on strings, their strings and frets."""
    bars = collections.defaultdict(lambda: (collections.Counter(), collections.Counter()))
    for t, track in enumerate(reading["tracks"]):
        for staff in track["staves"]:
            for bar, grace, onset, length, pitch, string, fret, _tied in staff["rhythm"]:
                notes, rhythm = bars[(t, bar)]
                notes[("pitch", grace, pitch)] += 1
                if string >= 0:
                    notes[("fret", grace, string, fret)] += 1
                if not grace:
                    rhythm[(fractions.Fraction(onset, PEER_TICKS), fractions.Fraction(length, PEER_TICKS))] += 1
    return bars


def our_bars(path):
    """As peer_bars for the MusicXML file of a score: the pitches from the
    score, strings and frets from the tablature of its part scores, written
    beside it."""
    bars = collections.defaultdict(lambda: (collections.Counter(), collections.Counter()))
    names = mxlnotes.part_names(path)
    prefix = os.path.basename(path)[:-9] + "-part-"
    folder = os.path.dirname(path)
    tab = {}
    for name in sorted(n for n in os.listdir(folder) if n.startswith(prefix) and n.endswith(".musicxml")):
        file = os.path.join(folder, name)
        part_name = (mxlnotes.part_names(file) or [""])[0]
        # parts of one name in their order
        part = next((i for i, n in enumerate(names) if n == part_name and i not in tab), None)
        fretted = [n for n in mxlnotes.notes(file) if n[8] is not None]
        if part is not None and fretted:
            tab[part] = fretted
    for part, measure, grace, onset, duration, pitch, _start, _stop, string, fret in mxlnotes.notes(path):
        notes, rhythm = bars[(part, measure)]
        notes[("pitch", int(grace), pitch)] += 1
        if not grace:
            rhythm[(onset, duration)] += 1
    # the tablature's pitches are those of the fretted strings: the score's count
    for part, fretted in tab.items():
        for _part, measure, grace, _onset, _duration, _pitch, _start, _stop, string, fret in fretted:
            bars[(part, measure)][0][("fret", int(grace), string - 1, fret)] += 1
    return bars


def same_rhythm(a, b):
    """Whether two bars' (onset, length) multisets agree to a tick of
    alphaTab's, which counts a ninth of a quarter as 106 ticks."""
    a = sorted(a.elements())
    b = sorted(b.elements())
    tick = fractions.Fraction(1, PEER_TICKS)
    return len(a) == len(b) and all(abs(x[0] - y[0]) <= tick and abs(x[1] - y[1]) <= tick for x, y in zip(a, b))


def compare(ours, theirs):
    """The bars whose notes differ and those whose rhythm differs, by (track, bar)."""
    notes, rhythm = [], []
    for key in sorted(set(ours) | set(theirs)):
        a = ours.get(key, (collections.Counter(), collections.Counter()))
        b = theirs.get(key, (collections.Counter(), collections.Counter()))
        if a[0] != b[0]:
            notes.append((key, a[0] - b[0], b[0] - a[0]))
        if not same_rhythm(a[1], b[1]):
            rhythm.append((key, a[1] - b[1], b[1] - a[1]))
    return notes, rhythm


def show(differences):
    (track, bar), ours, theirs = differences[0]
    return "%d bars, the first track %d bar %d: ours %s, alphaTab's %s" % (
        len(differences), track + 1, bar + 1, sorted(ours.elements())[:4], sorted(theirs.elements())[:4])


def main():
    program, folder, modules, data = [os.path.abspath(a) for a in sys.argv[1:5]]
    if not shutil.which("node") or not os.path.isfile(os.path.join(modules, "@coderline", "alphatab", "package.json")):
        print("SKIPPED: node or alphaTab is missing (run scripts/deps.sh)")
        return SKIPPED
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        files += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(gpreopen.SUFFIXES)]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as out:
        written = node_lines(os.path.join(data, "alphatabexport.js"), [modules, out, "--tree", folder] + files)
        not_written = [w for w in written if "error" in w]
        written = [w for w in written if "file" in w]
        readings = {r["file"]: r for r in node_lines(os.path.join(data, "alphatab.js"),
                                                     [modules] + [w["file"] for w in written])}
        jobs = [{"in": w["file"], "out": [w["file"] + ".musicxml", [w["file"] + "-part-", ".musicxml"]]}
                for w in written]
        failed = gpreopen.run_jobs(program, env, out, "convert", jobs)
        same_notes = same_rhythm = 0
        report = []
        known = []
        for i, w in enumerate(written):
            name = os.path.relpath(w["from"], folder)
            if i in failed:
                report.append("%s: does not open: %s" % (name, failed[i]))
                continue
            peer = readings.get(w["file"], {})
            if "error" in peer or not peer:
                report.append("%s: alphaTab does not read what it wrote: %s" % (name, peer.get("error")))
                continue
            notes, rhythm = compare(our_bars(w["file"] + ".musicxml"), peer_bars(peer))
            same_notes += not notes
            same_rhythm += not rhythm
            for what, found in (("notes", notes), ("rhythm", rhythm)):
                reason = KNOWN_DIFFERENCES.get((name, what))
                if found and reason:
                    known.append("%s: %s differ (%s): %s" % (name, what, reason, show(found)))
                elif found:
                    report.append("%s: %s differ in %s" % (name, what, show(found)))
                elif reason:
                    report.append("%s: %s no longer differ; the table says: %s" % (name, what, reason))
    print("%d files: %d written by alphaTab, %d of them open, %d alike in every bar's notes (pitch, string and "
          "fret), %d in every bar's rhythm" % (len(files), len(written), len(written) - len(failed), same_notes,
                                                 same_rhythm))
    for w in not_written:
        print("not written by alphaTab: %s: %s" % (os.path.relpath(w["from"], folder), w["error"]))
    for line in known:
        print("known: " + line)
    for line in report:
        print("FAIL " + line)
    return 1 if report or not written else 0


if __name__ == "__main__":
    sys.exit(main())
