#!/usr/bin/env python3
"""Converts every MusicXML document of a folder to MIDI with the program and
with Verovio (npm, run in node), reads both files with mido and compares
their notes: pitch, onset and duration in quarter notes. Documents whose
notes are known to differ are listed below, one line each with the reason;
a listed document whose notes now agree fails too, so that the list stays
true. Without node or Verovio the test is skipped with a message.

    peerplayback.py <program> <folder> <node_modules> <verovio_midi.js>
"""

import fractions
import os
import shutil
import subprocess
import sys
import tempfile

import mido
import mido.midifiles.meta as mido_meta

# the shared module is read from beside this script, leaving no compiled copy in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mxmlexports import convert  # noqa: E402

SKIPPED = 77

# Documents whose notes differ from Verovio's, and why.
GRACE_NOTES = ("grace notes timed as our renderer times them (before: 65 ms each or a share of the main note; after: the main note's second half); Verovio takes other times")
CHORD_SYMBOLS = "chord symbols sound, realized by our renderer; Verovio plays none"
STACCATO = "staccato notes sound half their length, as the instrument list plays the mark; Verovio plays them whole"

KNOWN_DIFFERENCES = {
    "03a-Rhythm-Durations.xml": 'Verovio fault: it plays the dotted values of measures 2-3 half as long again (a dotted long 36 quarters) and values below a 256th off its 120-tick grid',
    "03f-Rhythm-Forward.xml": "Verovio fault: a forward at the measure's end does not count, the next measure starts at 3.25 quarters instead of 4",
    "11h-TimeSignatures-SenzaMisura.xml": 'Verovio fault: the measure rest of a measure without time signature lasts nothing',
    "21b-Chords-TwoNotes.xml": 'Verovio fault: a note that ends one tie and starts another ends the chain (F4 of measure 2 sounds 2 quarters, not 3)',
    "21g-Chords-Tremolos.xml": 'tremolos played out by our renderer; Verovio plays the written notes',
    "22b-Staff-Notestyles.xml": 'the notes of slash measures show rhythm only and are not played; Verovio plays them',
    "23c-Tuplet-Display-NonStandard.xml": 'Verovio fault: triplets with normal-type breve play late and long (8.35 quarters for 8.33)',
    "23d-Tuplets-Nested.xml": "Verovio fault: it takes the inner notes' time modification 15:4 literally (0.2 quarters) where their durations say 0.133",
    "23e-Tuplets-Tremolo.xml": STACCATO,
    "23f-Tuplets-DurationButNoBracket.xml": 'Verovio fault: notes with a time modification but no tuplet element play their written value',
    "24a-GraceNotes.xml": GRACE_NOTES,
    "24b-ChordAsGraceNote.xml": GRACE_NOTES,
    "24c-GraceNote-MeasureEnd.xml": GRACE_NOTES,
    "24d-AfterGrace.xml": GRACE_NOTES,
    "24e-GraceNote-StaffChange.xml": GRACE_NOTES,
    "24h-GraceNote-Simultaneous.xml": GRACE_NOTES + '; two voices doubling E5 sound it once',
    "32a-Notations.xml": "ornaments and tremolos played out by our renderer; Verovio fault: it carries a turn's double-sharp accidental mark (measure 11) into later notes, a tone higher",
    "32c-MultipleNotationChildren.xml": STACCATO,
    "32d-Arpeggio.xml": 'arpeggios rolled by our renderer (64 ticks a note); Verovio rolls faster',
    "32e-Arpeggios-Cross.xml": 'arpeggios rolled by our renderer (64 ticks a note); Verovio rolls faster',
    "33a-Spanners.xml": 'trills, tremolos and glissandi played out by our renderer; Verovio plays the written notes',
    "33da-Spanners-OctaveShifts-before.xml": 'an octave shift whose offsets put start and stop around a note: offsets do not move playback (MusicXML sound="no"); Verovio plays the note two octaves up',
    "33f-Trill-EndingOnGraceNote.xml": 'the trill and grace notes played out by our renderer',
    "33h-Spanners-Glissando.xml": 'glissandi and slides played out by our renderer',
    "33i-Ties-NotEnded.xml": 'ties without their end join the next note of their pitch; Verovio fault: it plays the second note twice, tied and alone',
    "33j-Beams-Tremolos.xml": 'tremolos played out by our renderer; Verovio plays the written notes',
    "34a-Print-Object-Spanners.xml": 'trills and glissandi played out by our renderer',
    "34b-Colors.xml": 'unpitched notes without instruments sound at their display step (the reader places them there), Verovio at pitch 0; ornaments played out by our renderer',
    "34c-Font-Size.xml": 'unpitched notes without instruments sound at their display step (the reader places them there), Verovio at pitch 0; ornaments and tremolos played out by our renderer',
    "41c-StaffGroups.xml": "the organ's two lower staves double E3 on one channel and it sounds once; an unpitched note without instrument sounds at its display step, Verovio's at pitch 0",
    "42b-MultiVoice-MidMeasureClefChange.xml": STACCATO,
    "45i-Repeats-Nested.xml": 'a repeat nested in an ending: the repeat list plays 9 measures, Verovio 8 (the file means 10)',
    "45k-Repeats-Chords-FiguredBass.xml": CHORD_SYMBOLS,
    "46g-PickupMeasure-Chordnames-FiguredBass.xml": CHORD_SYMBOLS,
    "46j-EmptyMeasure.xml": "an empty measure lasts its time signature (the reader's rule); Verovio gives it no time",
    "61f-Lyrics-GracedNotes.xml": GRACE_NOTES,
    "71a-Chordnames.xml": CHORD_SYMBOLS,
    "71b-Chordnames-Kinds.xml": CHORD_SYMBOLS,
    "71c-ChordsFrets.xml": CHORD_SYMBOLS,
    "71d-ChordsFrets-Multistaff.xml": CHORD_SYMBOLS,
    "71e-TabStaves.xml": "Verovio fault: it lets tablature notes ring to the bar's end and sounds some at other pitches than the file's (C6 for E6)",
    "72c-TransposingInstruments-Change.xml": "Verovio fault: it keeps the first transposition (E-flat clarinet) after the file changes it to B-flat in measure 2, and sounds measures 2-3 a fourth high",
    "71f-AllChordTypes.xml": CHORD_SYMBOLS,
    "71g-MultipleChordnames.xml": CHORD_SYMBOLS,
    "73a-Percussion.xml": 'unpitched notes without instruments sound at their display step (the reader places them there), Verovio at pitch 0',
}


def _lenient_key_signature(decode):
    # Verovio writes key signatures of more than seven flats or sharps
    # (suite file 13a), which mido refuses; the key plays no part here.
    def wrapped(self, message, data):
        try:
            decode(self, message, data)
        except mido_meta.KeySignatureError:
            message.key = "C"
    return wrapped


mido_meta.MetaSpec_key_signature.decode = _lenient_key_signature(mido_meta.MetaSpec_key_signature.decode)


def notes_of(path):
    """The notes of a MIDI file as (pitch, onset, duration) in quarter notes,
    sorted, and the file's ticks per quarter note. A note-on is ended by the
    first note end of its pitch and channel in its track."""
    mf = mido.MidiFile(path)
    ppq = mf.ticks_per_beat
    result = []
    for track in mf.tracks:
        tick = 0
        sounding = {}
        for msg in track:
            tick += msg.time
            if msg.type == "note_on" and msg.velocity > 0:
                sounding.setdefault((msg.channel, msg.note), []).append(tick)
            elif msg.type in ("note_on", "note_off"):
                starts = sounding.get((msg.channel, msg.note))
                if starts:
                    start = starts.pop(0)
                    result.append((msg.note, fractions.Fraction(start, ppq), fractions.Fraction(tick - start, ppq)))
    return sorted(result), ppq


def differences(ours_path, theirs_path):
    """Our notes without a match in theirs and theirs without one in ours.
    Onsets match within one and a half of the coarser file's ticks,
    durations within two and a half (Verovio ends notes a tick or two
    early)."""
    ours, our_ppq = notes_of(ours_path)
    theirs, their_ppq = notes_of(theirs_path)
    tick = fractions.Fraction(1, min(our_ppq, their_ppq))
    left = list(ours)
    only_theirs = []
    for pitch, onset, duration in theirs:
        for i, (p, o, d) in enumerate(left):
            if p == pitch and abs(o - onset) <= tick * 3 / 2 and abs(d - duration) <= tick * 5 / 2:
                del left[i]
                break
        else:
            only_theirs.append((pitch, onset, duration))
    return left, only_theirs


def show(notes):
    return ", ".join("%d@%.3f+%.3f" % (p, float(o), float(d)) for p, o, d in notes[:4])


def main():
    program, folder, modules, script = sys.argv[1:5]
    if not shutil.which("node") or not os.path.isfile(os.path.join(modules, "verovio", "package.json")):
        print("SKIPPED: node or Verovio is missing (run scripts/deps.sh)")
        return SKIPPED
    files = sorted(f for f in os.listdir(folder) if f.endswith((".xml", ".mxl")))
    failures = []
    known = []
    agreeing = 0
    with tempfile.TemporaryDirectory() as out:
        ours_dir = os.path.join(out, "ours")
        theirs_dir = os.path.join(out, "theirs")
        os.mkdir(ours_dir)
        os.mkdir(theirs_dir)
        paths = [os.path.join(folder, f) for f in files]
        peer = subprocess.run(["node", script, modules, theirs_dir] + paths, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)
        if peer.returncode != 0:
            print(peer.stdout.decode("utf-8", "replace"))
            failures.append("Verovio ended with %d" % peer.returncode)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        code, _ = convert(program, env, os.path.join(out, "jobs.json"),
                          [{"in": p, "out": os.path.join(ours_dir, os.path.splitext(os.path.basename(p))[0] + ".mid")}
                           for p in paths])
        if code != 0:
            failures.append("the conversion ended with %d" % code)
        for name in files:
            base = os.path.splitext(name)[0] + ".mid"
            ours = os.path.join(ours_dir, base)
            theirs = os.path.join(theirs_dir, base)
            if not os.path.isfile(ours) or not os.path.isfile(theirs):
                failures.append("%s: no %s MIDI" % (name, "our" if not os.path.isfile(ours) else "Verovio's"))
                continue
            only_ours, only_theirs = differences(ours, theirs)
            if only_ours or only_theirs:
                if name in KNOWN_DIFFERENCES:
                    known.append("%s: %s" % (name, KNOWN_DIFFERENCES[name]))
                else:
                    failures.append("%s: ours only %d (%s), Verovio's only %d (%s)"
                                    % (name, len(only_ours), show(only_ours), len(only_theirs), show(only_theirs)))
            elif name in KNOWN_DIFFERENCES:
                failures.append("%s: listed as differing, but the notes agree" % name)
            else:
                agreeing += 1
    for k in known:
        print("differs " + k)
    for f in failures:
        print("FAILED " + f)
    print("documents: %d, agreeing: %d, known differences: %d, failed: %d"
          % (len(files), agreeing, len(known), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
