#!/usr/bin/env python3
"""Converts every MIDI file of a folder with the program to a score file and
that to MIDI, in one run each, and checks with mido that every note of the
file sounds again: the same count of each pitch, on the drum channel (10)
or off it as in the file. Files mido cannot read, or without notes, are
skipped.

    corpuspitches.py <program> <folder>
"""

import collections
import json
import os
import subprocess
import sys
import tempfile

import mido


def pitches(path):
    """How many notes of each pitch the file strikes, on the drum channel or not."""
    count = collections.Counter()
    for track in mido.MidiFile(path).tracks:
        for m in track:
            if m.type == "note_on" and m.velocity > 0:
                count[(m.note, m.channel == 9)] += 1
    return count


def main():
    program, folder = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    failures = []
    kept = 0
    files = 0
    with tempfile.TemporaryDirectory() as out:
        for name in sorted(f for f in os.listdir(folder) if f.endswith((".mid", ".midi", ".kar"))):
            path = os.path.join(folder, name)
            try:
                theirs = pitches(path)
            except Exception:
                continue
            if not theirs:
                continue
            files += 1
            saved, played = os.path.join(out, name + ".cvcz"), os.path.join(out, name + ".mid")
            job = os.path.join(out, name + ".json")
            with open(job, "w") as f:
                json.dump([{"in": path, "out": saved}, {"in": saved, "out": played}], f)
            run = subprocess.run([program, "-j", job], env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, timeout=120)
            if run.returncode != 0 or not os.path.isfile(played):
                failures.append("%s: ended with %d" % (name, run.returncode))
                continue
            ours = pitches(played)
            if ours == theirs:
                kept += 1
                continue
            lost = dict((theirs - ours).most_common(4))
            gained = dict((ours - theirs).most_common(4))
            failures.append("%s: (pitch, drum channel) lost %s, gained %s" % (name, lost, gained))
    for f in failures:
        print("FAILED " + f)
    print("files with notes: %d, every pitch sounding again: %d, failed: %d" % (files, kept, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
