#!/usr/bin/env python3
"""Writes the engraving test scores: the music below as score files, each
opened and saved again by the program so that the files are its own.

usage: makescores.py CANTOVIA_BINARY [OUTPUT_FOLDER]
"""
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

DIV = 480
TICKS = {'whole': 1920, 'half': 960, 'quarter': 480, 'eighth': 240, '16th': 120}
STEPS = {'C': (0, 14), 'D': (2, 16), 'E': (4, 18), 'F': (5, 13), 'G': (7, 15), 'A': (9, 17), 'B': (11, 19)}


def pitch(name):
    """'C4', 'F#5', 'Bb3' -> (midi pitch, tpc)"""
    step, rest = name[0], name[1:]
    alter = 0
    while rest and rest[0] in '#b':
        alter += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    base, tpc = STEPS[step]
    return 12 * (int(rest) + 1) + base + alter, tpc + 7 * alter


def frac(ticks):
    f = Fraction(ticks, 1920)
    return f'{f.numerator}/{f.denominator}'


class Voice:
    """One staff's music, measure by measure, with lines that start and end
    at positions given as (measure index, tick in the measure)."""

    def __init__(self, measures):
        self.measures = [[] for _ in range(measures)]
        self.m = 0
        self.t = 0

    def at(self, m):
        self.m, self.t = m, 0
        return self

    def raw(self, text):
        self.measures[self.m].append(text)
        return self

    def chord(self, notes, dur='quarter', inner='', note_inner=None, dots=0, ticks=None, grace=''):
        notes = notes.split() if isinstance(notes, str) else notes
        s = '<Chord>'
        if dots:
            s += f'<dots>{dots}</dots>'
        s += f'<durationType>{dur}</durationType>' + grace + inner
        for i, n in enumerate(notes):
            p, tpc = pitch(n)
            extra = (note_inner or {}).get(i, '') if isinstance(note_inner, dict) else (note_inner or '')
            s += f'<Note>{extra}<pitch>{p}</pitch><tpc>{tpc}</tpc></Note>'
        s += '</Chord>'
        self.measures[self.m].append(s)
        if not grace:
            base = TICKS[dur] * (2 - Fraction(1, 2 ** dots))
            self.t += int(ticks if ticks is not None else base)
        return self

    def rest(self, dur='quarter', measure=False):
        if measure:
            self.measures[self.m].append('<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>')
        else:
            self.measures[self.m].append(f'<Rest><durationType>{dur}</durationType></Rest>')
            self.t += TICKS[dur]
        return self


def location(frm, to):
    dm = to[0] - frm[0]
    dt = to[1] - frm[1]
    s = '<location>'
    if dm:
        s += f'<measures>{dm}</measures>'
    if dt:
        s += f'<fractions>{frac(dt)}</fractions>'
    return s + '</location>'


def spanner_start(kind, body, frm, to):
    return f'<Spanner type="{kind}"><{kind}>{body}</{kind}><next>{location(frm, to)}</next></Spanner>'


def spanner_end(kind, frm, to):
    return f'<Spanner type="{kind}"><prev>{location(to, frm)}</prev></Spanner>'


def line(voice, kind, body, frm, to):
    """A line between two positions of the voice, written where they lie."""
    voice.measures[frm[0]].insert(voice._index(frm), spanner_start(kind, body, frm, to))
    voice.measures[to[0]].insert(voice._index(to), spanner_end(kind, frm, to))


def _index(self, position):
    """Where in the measure's list an element at the tick belongs."""
    items = self.measures[position[0]]
    t = 0
    for i, item in enumerate(items):
        if t >= position[1] and (item.startswith('<Chord') or item.startswith('<Rest>')) \
                and '<acciaccatura/>' not in item and '<appoggiatura/>' not in item:
            return i
        if item.startswith('<Chord') or item.startswith('<Rest>'):
            t += _item_ticks(item)
    return len(items)


Voice._index = _index


def _item_ticks(item):
    if '<acciaccatura/>' in item or '<appoggiatura/>' in item:
        return 0
    if '<durationType>measure' in item:
        return 1920
    dur = item.split('<durationType>')[1].split('<')[0]
    dots = int(item.split('<dots>')[1].split('<')[0]) if '<dots>' in item else 0
    base = TICKS[dur] * (2 - Fraction(1, 2 ** dots))
    if 'data-triplet' in item:
        base = base * 2 / 3
    return int(base)


def slur(voice, frm, to):
    """A slur, written inside its first and last chords."""
    for position, text in ((frm, spanner_start('Slur', '', frm, to)), (to, spanner_end('Slur', frm, to))):
        items = voice.measures[position[0]]
        i = voice._index(position)
        items[i] = items[i].replace('>', '>' + text, 1)


def tie_notes(start_inner, end_inner, frm, to):
    return (start_inner + spanner_start('Tie', '', frm, to), end_inner + spanner_end('Tie', frm, to))


def part(name, short, program, staves, clefs=None, bracket=None, span_bars=False):
    s = '<Part>'
    for i in range(staves):
        s += f'<Staff id="{i + 1}"><StaffType group="standard"><name>stdNormal</name></StaffType>'
        if clefs and clefs[i] != 'G':
            s += f'<defaultClef>{clefs[i]}</defaultClef>'
        if i == 0 and bracket:
            s += f'<bracket type="{bracket[0]}" span="{bracket[1]}" col="0"/>'
        if span_bars and i < staves - 1:
            s += '<barLineSpan>1</barLineSpan>'
        s += '</Staff>'
    s += f'<trackName>{name}</trackName><Instrument><longName>{name}</longName><shortName>{short}</shortName>'
    s += f'<trackName>{name}</trackName>'
    if clefs:
        for i, c in enumerate(clefs):
            if c != 'G':
                s += f'<clef staff="{i + 1}">{c}</clef>'
    s += f'<Channel><program value="{program}"/></Channel></Instrument></Part>\n'
    return s


def score(title, parts, voices, style='', extra_first_staff=None):
    s = '<?xml version="1.0" encoding="UTF-8"?>\n<cantoVia version="3.02">\n<Score>\n<Division>480</Division>\n'
    if style:
        s += f'<Style>{style}</Style>\n'
    s += f'<metaTag name="workTitle">{title}</metaTag>\n'
    s += ''.join(parts)
    for i, v in enumerate(voices):
        s += f'<Staff id="{i + 1}">'
        if i == 0:
            s += f'<VBox><height>10</height><Text><style>Title</style><text>{title}</text></Text></VBox>'
        for m, items in enumerate(v.measures):
            s += '<Measure>'
            pre, post = (extra_first_staff or {}).get((i, m), ('', ''))
            s += pre + '<voice>' + ''.join(items).replace(' data-triplet', '') + '</voice>' + post
            s += '</Measure>\n'
        s += '</Staff>\n'
    return s + '</Score>\n</cantoVia>\n'


TIME = '<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>'


def key(n):
    return f'<KeySig><accidental>{n}</accidental></KeySig>'


def hairpin(voice, frm, to, decresc=False):
    line(voice, 'HairPin', f'<subtype>{1 if decresc else 0}</subtype>', frm, to)


def dynamic(name):
    return f'<Dynamic><subtype>{name}</subtype></Dynamic>'


def piano():
    n = 8
    rh, lh = Voice(n), Voice(n)
    rh.raw(TIME)
    lh.raw('<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>' + TIME)
    tie_at = {}
    melody = [
        ['E5', 'D5', 'C5', 'D5', 'E5', 'E5', 'E5', 'D5'],
        ['D5', 'D5', 'E5', 'G5', 'G5', 'F5', 'E5', 'D5'],
        ['C5', 'E5', 'G5', 'C6', 'B5', 'A5', 'G5', 'F5'],
        ['E5', 'F5', 'G5', 'A5', 'G5', 'F5', 'E5', 'D5'],
    ]
    for m in range(n):
        rh.at(m)
        lh.at(m)
        if m in (3, 7):
            # a half note tied over from the measure before, then a half
            rh.chord('C5', 'half', note_inner=tie_at.pop(m, ''))
            rh.chord('E5 G5', 'half')
        else:
            notes = melody[m % 4]
            for i, p in enumerate(notes):
                rh.chord(p, 'eighth')
        if m in (2, 6):
            # the last eighth is tied into the next measure
            last = rh.measures[m].pop()
            start, end = tie_notes('', '', (m, 1680), (m + 1, 0))
            rh.measures[m].append(last.replace('<Note>', '<Note>' + start, 1))
            tie_at[m + 1] = end
            rh.measures[m][-1] = rh.measures[m][-1].replace('<pitch>77</pitch><tpc>13</tpc>',
                                                              '<pitch>72</pitch><tpc>14</tpc>')
        bass = [['C3', 'G3'], ['G2', 'D3'], ['A2', 'E3'], ['F2', 'C3']][m % 4]
        lh.chord(bass[0], 'quarter').chord(bass[1], 'quarter').chord(bass[0] + ' ' + bass[1], 'half')
    for m in (0, 4):
        slur(rh, (m, 0), (m, 720))
        slur(rh, (m, 960), (m, 1680))
    slur(lh, (1, 0), (1, 480))
    hairpin(rh, (0, 0), (1, 1440))
    hairpin(rh, (4, 0), (5, 1440), decresc=True)
    rh.measures[0].insert(1, dynamic('p'))
    rh.measures[2].insert(0, dynamic('f'))
    rh.measures[3].insert(0, dynamic('mf'))
    rh.measures[6].insert(0, dynamic('sfz'))
    rh.measures[7].insert(0, dynamic('pp'))
    return score('Piano Piece', [part('Piano', 'Pno.', 0, 2, ['G', 'F'], (1, 2), True)], [rh, lh])


def lyric(text, syl=None, ticks=None):
    s = '<Lyrics>'
    if syl:
        s += f'<syllabic>{syl}</syllabic>'
    if ticks:
        s += f'<ticks_f>{frac(ticks)}</ticks_f>'
    return s + f'<text>{text}</text></Lyrics>'


def choir():
    n = 4
    words = [('Sing', None), ('we', None), ('now', None), ('of', None),
             ('glad', 'begin'), ('ness', 'end'), ('and', None), ('joy', None)]
    lines = {
        'S': ['G4', 'A4', 'B4', 'C5', 'D5', 'C5', 'B4', 'A4'],
        'A': ['D4', 'F#4', 'G4', 'G4', 'A4', 'G4', 'G4', 'F#4'],
        'T': ['B3', 'D4', 'D4', 'E4', 'F#4', 'E4', 'D4', 'D4'],
        'B': ['G2', 'D3', 'G3', 'C3', 'D3', 'E3', 'G3', 'D3'],
    }
    voices = []
    for name in 'SATB':
        v = Voice(n)
        v.raw(key(1) + TIME)
        notes = lines[name]
        for m in range(2):
            v.at(m)
            for i in range(4):
                w, syl = words[m * 4 + i]
                v.chord(notes[m * 4 + i], 'quarter', inner=lyric(w, syl))
        # a melisma: "Ah" over four notes, slurred
        v.at(2)
        v.chord(notes[0], 'eighth', inner=lyric('Ah', None, 1440))
        for p in (notes[1], notes[2], notes[3]):
            v.chord(p, 'eighth')
        v.chord(notes[4], 'half')
        slur(v, (2, 0), (2, 720))
        v.at(3)
        v.chord(notes[7], 'half', inner=lyric('a', 'begin'))
        v.chord(notes[0], 'half', inner=lyric('men', 'end'))
        voices.append(v)
    parts = [
        part('Soprano', 'S.', 52, 1, None, (0, 4)),
        part('Alto', 'A.', 52, 1),
        part('Tenor', 'T.', 52, 1, ['G8vb']),
        part('Bass', 'B.', 52, 1, ['F']),
    ]
    return score('Choir', parts, voices)


def quartet():
    n = 8
    clefs = ['G', 'G', 'C3', 'F']
    voices = [Voice(n) for _ in range(4)]
    for v in voices:
        v.raw(key(1) + TIME)
    v1, v2, va, vc = voices
    for m in range(n):
        for v in voices:
            v.at(m)
        if m == 4:
            for v in voices:
                v.raw(key(2))
        # first violin: a triplet and a grace note
        if m % 2 == 0:
            v1.raw('<Tuplet><normalNotes>2</normalNotes><actualNotes>3</actualNotes><baseNote>eighth</baseNote>'
                   '<Number><style>Tuplet</style><text>3</text></Number></Tuplet>')
            for p in ('G5', 'A5', 'B5'):
                v1.chord(p, 'eighth', ticks=160)
                v1.measures[m][-1] = v1.measures[m][-1].replace('<Chord>', '<Chord data-triplet>')
            v1.raw('<endTuplet/>')
            v1.chord('D5', 'eighth', grace='<acciaccatura/>')
            v1.chord('C5', 'quarter').chord('B4', 'half')
        else:
            v1.chord('A4', 'eighth').chord('B4', 'eighth').chord('C5', 'eighth').chord('D5', 'eighth')
            v1.chord('E5', 'half')
        v2.chord('D4', 'half').chord('G4', 'quarter').chord('F#4', 'quarter')
        va.chord('B3', 'quarter').chord('C4', 'quarter').chord('D4', 'half')
        if m == 2:
            vc.raw('<Clef><concertClefType>C4</concertClefType><transposingClefType>C4</transposingClefType></Clef>')
        if m == 5:
            vc.raw('<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>')
        if 2 <= m < 5:
            vc.chord('D4', 'half').chord('A3', 'half')
        else:
            vc.chord('G2', 'half').chord('D3', 'half')
    # a glissando from the cello's first note to its second
    g_start = spanner_start('Glissando', '<subtype>0</subtype>', (0, 0), (0, 960))
    g_end = spanner_end('Glissando', (0, 0), (0, 960))
    vc.measures[0][-2] = vc.measures[0][-2].replace('<Note>', '<Note>' + g_start, 1)
    vc.measures[0][-1] = vc.measures[0][-1].replace('<Note>', '<Note>' + g_end, 1)
    slur(v2, (1, 0), (1, 1440))
    line(v1, 'Ottava', '<subtype>8va</subtype>', (2, 0), (3, 1920))
    line(v2, 'Trill', '<subtype>trill</subtype>', (4, 0), (4, 1920))
    line(va, 'TextLine', '<beginText>poco rit.</beginText>', (5, 0), (6, 1920))
    line(vc, 'Pedal', '', (6, 0), (7, 960))
    hairpin(v2, (2, 0), (3, 960))
    # 1st and 2nd endings over measures 6 and 7, the first repeating from 5
    line(v1, 'Volta', '<endHookType>1</endHookType><beginText>1.</beginText><endings>1</endings>', (5, 0), (6, 0))
    line(v1, 'Volta', '<beginText>2.</beginText><endings>2</endings>', (6, 0), (7, 0))
    marks = {(0, 4): ('<startRepeat/>', ''), (0, 5): ('<endRepeat>2</endRepeat>', '')}
    parts = [
        part('Violin I', 'Vl. I', 40, 1, None, (0, 4)),
        part('Violin II', 'Vl. II', 40, 1),
        part('Viola', 'Va.', 41, 1, ['C3']),
        part('Violoncello', 'Vc.', 42, 1, ['F']),
    ]
    return score('String Quartet', parts, voices, extra_first_staff=_all_staves(marks, 4))


def _all_staves(marks, staves):
    out = {}
    for (s, m), v in marks.items():
        for i in range(staves):
            out[(i, m)] = v
    return out


def harmony(root_tpc, name=''):
    s = f'<Harmony><root>{root_tpc}</root>'
    if name:
        s += f'<name>{name}</name>'
    return s + '</Harmony>'


def leadsheet():
    n = 16
    v = Voice(n)
    v.raw(TIME)
    chords = [(14, ''), (17, 'm7'), (16, 'm7'), (15, '7')] * 4
    tunes = [['E5', 'D5', 'C5', 'D5'], ['E5', 'E5', 'E5', 'F5'], ['D5', 'D5', 'E5', 'D5'], ['C5']]
    for m in range(n):
        v.at(m)
        root, name = chords[m]
        v.raw(harmony(root, name))
        t = tunes[m % 4]
        if len(t) == 1:
            v.chord(t[0], 'whole')
        else:
            v.chord(t[0], 'eighth').chord(t[1], 'eighth').chord(t[2], 'quarter').chord(t[3], 'half')
    breaks = {(0, m): ('', '<LayoutBreak><subtype>line</subtype></LayoutBreak>') for m in (3, 7, 11)}
    return score('Lead Sheet', [part('Voice', 'Vo.', 52, 1)], [v], extra_first_staff=breaks)


def orchestra():
    n = 4
    names = [('Flute 1', 'Fl. 1', 73, 'G'), ('Flute 2', 'Fl. 2', 73, 'G'), ('Oboe 1', 'Ob. 1', 68, 'G'),
             ('Oboe 2', 'Ob. 2', 68, 'G'), ('Clarinet 1', 'Cl. 1', 71, 'G'), ('Clarinet 2', 'Cl. 2', 71, 'G'),
             ('Bassoon 1', 'Bn. 1', 70, 'F'), ('Bassoon 2', 'Bn. 2', 70, 'F'), ('Horn 1', 'Hn. 1', 60, 'G'),
             ('Horn 2', 'Hn. 2', 60, 'G'), ('Trumpet 1', 'Tpt. 1', 56, 'G'), ('Trumpet 2', 'Tpt. 2', 56, 'G'),
             ('Trombone', 'Tbn.', 57, 'F'), ('Tuba', 'Tba.', 58, 'F'), ('Timpani', 'Timp.', 47, 'F'),
             ('Violin I', 'Vl. I', 48, 'G'), ('Violin II', 'Vl. II', 48, 'G'), ('Viola', 'Va.', 48, 'C3'),
             ('Violoncello', 'Vc.', 48, 'F'), ('Contrabass', 'Cb.', 48, 'F')]
    brackets = {0: (0, 8), 8: (0, 6), 15: (0, 5)}
    parts, voices = [], []
    for i, (name, short, prog, clef) in enumerate(names):
        parts.append(part(name, short, prog, 1, [clef], brackets.get(i)))
        v = Voice(n)
        v.raw(TIME)
        hi = clef == 'G'
        for m in range(n):
            v.at(m)
            if i % 3 == 0:
                for p in (['C5', 'D5', 'E5', 'F5', 'G5', 'F5', 'E5', 'D5'] if hi else
                          ['C3', 'D3', 'E3', 'F3', 'G3', 'F3', 'E3', 'D3']):
                    v.chord(p, 'eighth')
            elif i % 3 == 1:
                v.chord('G4' if hi else 'G2', 'half').chord('A4' if hi else 'A2', 'half')
            else:
                v.chord('E4' if hi else 'E3', 'quarter').rest('quarter').chord('F4' if hi else 'F3', 'half')
        if i % 3 == 0:
            slur(v, (0, 0), (0, 1680))
        if i % 3 == 1:
            hairpin(v, (1, 0), (2, 960))
        voices.append(v)
    style = '<Spatium>1.1</Spatium><staffDistance>5.5</staffDistance><akkoladeDistance>5.5</akkoladeDistance>'
    return score('Orchestra', parts, voices, style=style)


def crossstaff():
    """Piano in 3/4: eighths that alternate between the hands under one beam,
    sextuplet sixteenths with staccatos, grace notes of the left hand."""
    n = 6
    rh, lh = Voice(n), Voice(n)
    time = '<TimeSig><sigN>3</sigN><sigD>4</sigD></TimeSig>'
    rh.raw(time)
    lh.raw('<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>' + time)
    measure_rest = '<Rest><durationType>measure</durationType><duration>3/4</duration></Rest>'
    down = '<staffMove>1</staffMove>'
    up = '<staffMove>-1</staffMove>'
    for m in range(n):
        rh.at(m)
        lh.at(m)
        if m in (0, 1, 4):
            # the right hand's eighths, every second one moved to the lower staff
            for i, p in enumerate(['C5', 'G3', 'E5', 'C3', 'G4', 'E3'] if m != 1 else
                                  ['G4', 'B2', 'D5', 'G3', 'B4', 'D3']):
                mode = '<BeamMode>begin</BeamMode>' if i == 0 else '<BeamMode>mid</BeamMode>'
                rh.chord(p, 'eighth', inner=mode + (down if i % 2 else ''))
            lh.raw(measure_rest)
        elif m == 5:
            # the left hand's eighths, every second one moved up
            rh.raw(measure_rest)
            for i, p in enumerate(['C3', 'E4', 'G2', 'G4', 'E3', 'C5']):
                mode = '<BeamMode>begin</BeamMode>' if i == 0 else '<BeamMode>mid</BeamMode>'
                lh.chord(p, 'eighth', inner=mode + (up if i % 2 else ''))
        elif m == 2:
            # sextuplets: staccatos above the stems, then below the heads
            for anchor, notes in ((3, ['E4', 'F4', 'G4', 'A4', 'G4', 'F4']), (2, ['D4', 'E4', 'F4', 'G4', 'F4', 'E4'])):
                rh.raw('<Tuplet><normalNotes>4</normalNotes><actualNotes>6</actualNotes><baseNote>16th</baseNote>'
                       '<Number><style>Tuplet</style><text>6</text></Number></Tuplet>')
                for p in notes:
                    art = f'<Articulation><subtype>articStaccatoAbove</subtype><anchor>{anchor}</anchor></Articulation>'
                    rh.chord(p, '16th', inner=art, ticks=80)
                rh.raw('<endTuplet/>')
            rh.chord('E4', 'quarter')
            lh.chord('C3 G3', 'half').chord('C3', 'quarter')
        else:
            # a grace note of the left hand at the start of the bar, under a dynamic
            rh.chord('E5', 'half').chord('D5', 'quarter')
            rh.measures[m].insert(0, dynamic('mf'))
            lh.chord('E2', 'eighth', grace='<acciaccatura/>')
            lh.chord('F2', 'half').chord('C3', 'quarter')
    return score('Cross Staff', [part('Piano', 'Pno.', 0, 2, ['G', 'F'], (1, 2), True)], [rh, lh])


SCORES = {
    'piano': piano,
    'choir': choir,
    'quartet': quartet,
    'leadsheet': leadsheet,
    'orchestra': orchestra,
    'crossstaff': crossstaff,
}


def main():
    binary = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tmp:
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', HOME=tmp, XDG_CONFIG_HOME=tmp, XDG_DATA_HOME=tmp)
        for name, make in SCORES.items():
            raw = os.path.join(tmp, name + '-raw.cvcx')
            with open(raw, 'w', encoding='utf-8') as f:
                f.write(make())
            target = os.path.join(out, name + '.cvcx')
            subprocess.run([binary, '-o', target, raw], check=True, env=env)
            print(target)


if __name__ == '__main__':
    main()
