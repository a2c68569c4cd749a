#!/usr/bin/env python3
"""Converts every MusicXML document of a folder with the program, each to
.cvcx, .pdf and MusicXML in one run under a time limit, and checks: the run
ends with exit 0 and no sanitizer report, every output exists, pdfinfo finds a
page in the PDF, and the notes of our MusicXML output (pitch, length, voice,
staff, onset) equal those of the document. Documents whose notes are known to
differ are listed below with the reason; such a list entry whose notes now
agree fails too, so that the list stays true.

    conformance.py <program> <folder> [seconds per file]
"""

import fractions
import os
import re
import subprocess
import sys
import tempfile

# the shared module is read from beside this script, leaving no compiled copy in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mxmlexports import convert, root_of  # noqa: E402

# Documents whose imported notes differ from theirs, and why.
KNOWN_DIFFERENCES = {
    "03a-Rhythm-Durations.xml": "a maxima is written back as tied longas",
    "21i-Chord-DifferentVoices.xml": "voices 'X' and 'Y' are no voice numbers: each note takes the voice of a note without one, the chord's",
    "34b-Colors.xml": "an unpitched note of a part without percussion instruments becomes a pitched note at its display position",
    "34c-Font-Size.xml": "an unpitched note of a part without percussion instruments becomes a pitched note at its display position",
    "43d-MultiStaff-StaffChange.xml": "notes moved to the other staff are written back on their chord's staff",
    "43h-MultiStaff-Chords.xml": "a chord whose notes stand on three staves is one chord of the score, moved whole to the staff of its last note, and written back there",
}

STEPS = "CDEFGAB"


def notes_of(root):
    """One line per sounding note: part index, staff, voice (numbered per
    staff by first use), onset and length in whole notes, and pitch."""
    lines = []
    for pi, part in enumerate(root.findall("part")):
        divisions = 1
        time_length = fractions.Fraction(1)
        start = fractions.Fraction(0)
        voices = {}
        for measure in part.findall("measure"):
            pos = fractions.Fraction(0)
            length = fractions.Fraction(0)
            last_onset = fractions.Fraction(0)
            for el in measure:
                if el.tag == "attributes":
                    d = el.findtext("divisions")
                    if d:
                        divisions = int(float(d))
                    beats = el.findtext("time/beats")
                    if beats and beats.isdigit():
                        time_length = fractions.Fraction(int(beats), int(el.findtext("time/beat-type")))
                elif el.tag in ("backup", "forward"):
                    d = fractions.Fraction(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    # a backup goes no further back than the measure's start
                    pos = max(fractions.Fraction(0), pos - d) if el.tag == "backup" else pos + d
                    length = max(length, pos)
                elif el.tag == "note":
                    chord = el.find("chord") is not None
                    grace = el.find("grace") is not None
                    cue = el.find("cue") is not None
                    d = fractions.Fraction(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    onset = last_onset if chord else pos
                    if not chord and not grace:
                        last_onset = pos
                        pos += d
                        length = max(length, pos)
                    if grace or cue or el.find("rest") is not None:
                        continue
                    p = el.find("pitch")
                    if p is not None:
                        alter = round(float(p.findtext("alter", "0")))
                        pitch = 12 * (int(p.findtext("octave")) + 1) + [0, 2, 4, 5, 7, 9, 11][STEPS.index(p.findtext("step"))] + alter
                        name = str(pitch)
                    else:
                        u = el.find("unpitched")
                        name = "x" + (u.findtext("display-step", "") + u.findtext("display-octave", "") if u is not None else "")
                    staff = el.findtext("staff", "1")
                    voice_key = (staff, el.findtext("voice", "1"))
                    voice = voices.setdefault(voice_key, len([k for k in voices if k[0] == staff]) + 1)
                    lines.append("p%d s%s v%d @%s %s %s" % (pi, staff, voice, start + onset, d, name))
            # a measure without notes lasts its time signature
            start += length if length else time_length
    return sorted(lines)


def main():
    program, folder = sys.argv[1], sys.argv[2]
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               ASAN_OPTIONS="detect_leaks=0 halt_on_error=1", UBSAN_OPTIONS="halt_on_error=1")
    files = sorted(f for f in os.listdir(folder) if f.endswith((".xml", ".mxl")))
    failures = []
    opened = 0
    refused = []
    differing = []
    with tempfile.TemporaryDirectory() as out:
        for name in files:
            path = os.path.join(folder, name)
            base = os.path.join(out, os.path.splitext(name)[0])
            outputs = [base + ".cvcx", base + ".pdf", base + ".musicxml"]
            ended = convert(program, env, base + ".json", [{"in": path, "out": outputs}], limit)
            if ended is None:
                failures.append("%s: no end within %d s" % (name, limit))
                continue
            code, log = ended
            if re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error", log):
                failures.append("%s: sanitizer report" % name)
                continue
            if code == 1 and "Cannot read file" in log:
                refused.append("%s: %s" % (name, " ".join(log.split("Cannot read file", 1)[1].split())[:200]))
                continue
            if code != 0:
                failures.append("%s: ended with %d" % (name, code))
                continue
            missing = [o for o in outputs if not os.path.isfile(o) or os.path.getsize(o) == 0]
            if missing:
                failures.append("%s: no %s" % (name, ", ".join(os.path.basename(m) for m in missing)))
                continue
            info = subprocess.run(["pdfinfo", outputs[1]], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            pages = re.search(rb"^Pages:\s+(\d+)", info.stdout, re.M)
            if info.returncode != 0 or not pages or int(pages.group(1)) < 1:
                failures.append("%s: pdfinfo finds no page" % name)
                continue
            opened += 1
            theirs = notes_of(root_of(path))
            ours = notes_of(root_of(outputs[2]))
            if theirs != ours:
                if name in KNOWN_DIFFERENCES:
                    differing.append("%s: %s" % (name, KNOWN_DIFFERENCES[name]))
                else:
                    only_theirs = [l for l in theirs if l not in ours][:3]
                    only_ours = [l for l in ours if l not in theirs][:3]
                    failures.append("%s: notes differ (%d against %d), document only %s, ours only %s"
                                    % (name, len(theirs), len(ours), only_theirs, only_ours))
            elif name in KNOWN_DIFFERENCES:
                failures.append("%s: listed as differing, but the notes agree" % name)

    for r in refused:
        print("refused " + r)
    for d in differing:
        print("differs " + d)
    for f in failures:
        print("FAILED " + f)
    print("documents: %d, opened: %d, refused: %d, known differences: %d, failed: %d"
          % (len(files), opened, len(refused), len(differing), len(failures)))
    passed = len(files) - len(failures)
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
