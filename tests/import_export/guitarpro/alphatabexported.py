#!/usr/bin/env python3
"""Writes every Guitar Pro file of a folder again as a Guitar Pro 7 file with
alphaTab's exporter (npm, run in node), into a temporary folder; converts
each written file to MusicXML with the program and compares every bar of
every track with alphaTab's reading of the same written file: the notes
(pitch, string and fret) and the rhythm (onset and length of each note).
Prints the counts and, for each file that differs, its first differences.
Without node or alphaTab it is skipped with a message.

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


def compare(ours, theirs):
    """The bars whose notes differ and those whose rhythm differs, by (track, bar)."""
    notes, rhythm = [], []
    for key in sorted(set(ours) | set(theirs)):
        a = ours.get(key, (collections.Counter(), collections.Counter()))
        b = theirs.get(key, (collections.Counter(), collections.Counter()))
        if a[0] != b[0]:
            notes.append((key, a[0] - b[0], b[0] - a[0]))
        if a[1] != b[1]:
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
            if notes:
                report.append("%s: notes differ in %s" % (name, show(notes)))
            if rhythm:
                report.append("%s: rhythm differs in %s" % (name, show(rhythm)))
    print("%d files: %d written by alphaTab, %d of them open, %d alike in every bar's notes (pitch, string and "
          "fret), %d in every bar's rhythm" % (len(files), len(written), len(written) - len(failed), same_notes,
                                                 same_rhythm))
    for w in not_written:
        print("not written by alphaTab: %s: %s" % (os.path.relpath(w["from"], folder), w["error"]))
    for line in report:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
