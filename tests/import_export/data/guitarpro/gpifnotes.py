# Reads the score document of Guitar Pro 7 and 8 files (a zip archive) and
# prints, one JSON line per file, every track's tuning, staff count and the
# notes of all its bars: [string counted from the lowest, fret, MIDI pitch or
# null, master bar counted from 0]. A harmonic, and a note tied to one, sound
# another pitch than their MIDI number: null. Drum kits give no notes.
# usage: python3 gpifnotes.py FILE...
import json
import sys
import xml.etree.ElementTree as ET
import zipfile


def prop(node, name, child):
    for p in node.iter('Property'):
        if p.get('name') == name:
            return p.findtext(child)
    return None


def describe(path):
    root = ET.fromstring(zipfile.ZipFile(path).read('Content/score.gpif'))
    table = {}
    for group, tag in (('Bars', 'Bar'), ('Voices', 'Voice'), ('Beats', 'Beat'), ('Notes', 'Note')):
        node = root.find(group)
        table[tag] = {e.get('id'): e for e in (node.findall(tag) if node is not None else [])}
    tracks = []
    owner = []   # the track of each bar of a master bar
    harmonics = {}   # whether the last note on a track's string was a harmonic
    for i, t in enumerate(root.find('Tracks').findall('Track')):
        staves = t.find('Staves')
        count = len(staves.findall('Staff')) if staves is not None else 1
        owner += [i] * max(count, 1)
        kit = t.find('InstrumentSet') is not None and t.find('InstrumentSet').findtext('Type') == 'drumKit'
        tuning = prop(t, 'Tuning', 'Pitches')
        tracks.append({'tuning': [int(x) for x in tuning.split()] if tuning and not kit else [], 'staves': count,
                       'notes': []})
    for index, mb in enumerate(root.find('MasterBars').findall('MasterBar')):
        for k, bid in enumerate(mb.findtext('Bars').split()):
            track = tracks[owner[k]] if k < len(owner) else None
            if track is None or not track['tuning'] or bid not in table['Bar']:
                continue
            for vid in (table['Bar'][bid].findtext('Voices') or '').split():
                if vid not in table['Voice']:
                    continue
                for b in (table['Voice'][vid].findtext('Beats') or '').split():
                    for n in (table['Beat'][b].findtext('Notes') or '').split():
                        note = table['Note'][n]
                        string = prop(note, 'String', 'String')
                        fret = prop(note, 'Fret', 'Fret')
                        midi = prop(note, 'Midi', 'Number')
                        if string is None or fret is None:
                            continue
                        # a note tied to a harmonic goes on sounding it
                        tie = note.find('Tie')
                        key = (owner[k] if k < len(owner) else -1, string)
                        harmonic = any(p.get('name') == 'HarmonicType' for p in note.iter('Property')) or (
                            tie is not None and tie.get('destination') == 'true' and harmonics.get(key, False))
                        harmonics[key] = harmonic
                        if harmonic:
                            midi = None
                        track['notes'].append([int(string), int(fret), int(midi) if midi is not None else None,
                                               index])
    return {'file': path, 'tracks': tracks}


for f in sys.argv[1:]:
    print(json.dumps(describe(f)))
