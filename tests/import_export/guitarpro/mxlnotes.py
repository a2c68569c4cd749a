"""The notes of a MusicXML file as the program writes it, one tuple a note:
(part, measure, grace, onset, duration, sounding pitch, tie start, tie stop,
string, fret), onset and duration as fractions of a quarter note counted from
the measure's start (a grace note's duration 0), the string and fret None
where the note names none. Parts and measures count from 0 in the file's
order; an unpitched note sounds the MIDI key its instrument names."""

import fractions
import xml.etree.ElementTree as ET

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def _number(text, default=0):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


def _drum_keys(root):
    """The MIDI key of each instrument id of the part list."""
    keys = {}
    for mi in root.iter("midi-instrument"):
        unpitched = mi.findtext("midi-unpitched")
        if unpitched is not None:
            keys[mi.get("id")] = _number(unpitched) - 1
    return keys


def notes(path):
    root = ET.parse(path).getroot()
    keys = _drum_keys(root)
    result = []
    for part_index, part in enumerate(root.findall("part")):
        divisions = 1
        chromatic = 0
        for measure_index, measure in enumerate(part.findall("measure")):
            position = fractions.Fraction(0)
            last_onset = position
            for e in measure:
                if e.tag == "attributes":
                    divisions = _number(e.findtext("divisions"), divisions) or divisions
                    transpose = e.find("transpose")
                    if transpose is not None:
                        chromatic = _number(transpose.findtext("chromatic")) + 12 * _number(
                            transpose.findtext("octave-change"))
                elif e.tag == "backup":
                    position -= fractions.Fraction(_number(e.findtext("duration")), divisions)
                elif e.tag == "forward":
                    position += fractions.Fraction(_number(e.findtext("duration")), divisions)
                elif e.tag == "note":
                    grace = e.find("grace") is not None
                    chord = e.find("chord") is not None
                    duration = fractions.Fraction(0) if grace else fractions.Fraction(
                        _number(e.findtext("duration")), divisions)
                    onset = last_onset if chord else position
                    if not chord and not grace:
                        position += duration
                    last_onset = onset
                    if e.find("rest") is not None:
                        continue
                    pitch = None
                    p = e.find("pitch")
                    if p is not None:
                        pitch = (STEPS.get(p.findtext("step"), 0) + _number(p.findtext("alter"))
                                 + 12 * (_number(p.findtext("octave")) + 1) + chromatic)
                    instrument = e.find("instrument")
                    if instrument is not None and instrument.get("id") in keys:
                        pitch = keys[instrument.get("id")]
                    ties = [t.get("type") for t in e.findall("tie")]
                    technical = e.find("notations/technical")
                    string = fret = None
                    if technical is not None:
                        string = technical.findtext("string")
                        fret = technical.findtext("fret")
                    result.append((part_index, measure_index, grace, onset, duration, pitch, "start" in ties,
                                   "stop" in ties, None if string is None else _number(string),
                                   None if fret is None else _number(fret)))
    return result


def part_names(path):
    """The names of the parts, in the file's order."""
    root = ET.parse(path).getroot()
    return [sp.findtext("part-name") or "" for sp in root.iter("score-part")]


def describe(note):
    part, measure, grace, onset, duration, pitch, start, stop, string, fret = note
    return "part %d bar %d%s: %s at %s for %s%s%s%s" % (
        part + 1, measure + 1, " grace" if grace else "", pitch, onset, duration,
        " tied on" if start else "", " tied from" if stop else "",
        "" if string is None else " string %d fret %d" % (string, fret if fret is not None else -99))
