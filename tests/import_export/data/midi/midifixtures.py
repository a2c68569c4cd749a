"""Writes MIDI files of the import tests with mido, and reads notes back.

write KIND FILE [SEED]  writes a file of KIND (see KINDS below)
notes FILE              prints "format F tracks T division D", then one line
                        "TRACK CHANNEL PITCH ONSET LENGTH" per note, times in
                        quarter notes as fractions "n/d"
programs FILE           prints one line "TRACK CHANNEL PROGRAM" per program change
timesig FILE            prints the time signature events as "TICK N/D" lines
piece                   prints the written two-hand piece as "PITCH ONSET LENGTH"
                        lines, times in quarter notes
chorale                 the same for the 8-bar piece with left-hand chords
"""
import random
import struct
import sys
from fractions import Fraction

import mido

DIVISION = 480


def msg(kind, time=0, **kw):
    return mido.Message(kind, time=time, **kw)


def meta(kind, time=0, **kw):
    return mido.MetaMessage(kind, time=time, **kw)


def track_of(events, name=None):
    """A track from (absolute tick, order, message) triples."""
    t = mido.MidiTrack()
    if name:
        t.append(meta('track_name', name=name))
    now = 0
    for tick, _, m in sorted(events, key=lambda e: (e[0], e[1])):
        t.append(m.copy(time=tick - now))
        now = tick
    return t


def note_events(notes, channel=0):
    """(pitch, start tick, end tick, velocity) into note-on/off triples."""
    ev = []
    for pitch, start, end, vel in notes:
        ev.append((start, 1, msg('note_on', channel=channel, note=pitch, velocity=vel)))
        ev.append((end, 0, msg('note_off', channel=channel, note=pitch, velocity=0)))
    return ev


# The written two-hand piece: 16 bars of 4/4 in C major, quarters and
# eighths; the right hand from E4 up, the left hand an octave and more
# below middle C. Times in quarter notes.
RH_RHYTHMS = [
    [1, 1, 1, 1],
    [1, 0.5, 0.5, 1, 1],
    [0.5, 0.5, 0.5, 0.5, 1, 1],
    [1, 1, 0.5, 0.5, 0.5, 0.5],
    [0.5, 0.5, 1, 0.5, 0.5, 1],
]
LH_RHYTHMS = [
    [1, 1, 1, 1],
    [1, 1, 0.5, 0.5, 1],
    [0.5, 0.5, 1, 1, 1],
]
RH_SCALE = [64, 65, 67, 69, 71, 72, 74, 76, 77, 79]
LH_ROOTS = [36, 41, 43, 45, 38, 40]


def written_piece():
    rnd = random.Random(7)
    rh = []
    lh = []
    step = 4
    for bar in range(16):
        start = Fraction(bar * 4)
        t = start
        for d in RH_RHYTHMS[(bar * 3 + 1) % len(RH_RHYTHMS)] if bar % 4 != 3 else [2, 1, 1]:
            step = max(0, min(len(RH_SCALE) - 1, step + rnd.choice([-2, -1, 1, 2])))
            rh.append((RH_SCALE[step], t, Fraction(d)))
            t += Fraction(d)
        root = LH_ROOTS[bar % len(LH_ROOTS)]
        t = start
        for i, d in enumerate(LH_RHYTHMS[bar % len(LH_RHYTHMS)]):
            pitch = root + (0, 7, 12, 7, 4)[i % 5]
            lh.append((pitch, t, Fraction(d)))
            t += Fraction(d)
    return rh, lh


# An 8-bar piece in 4/4: a right-hand line of quarters and eighths over
# left-hand chords of two or three notes on the beats and half notes.
CHORALE_RH = [
    [(72, 1), (74, 1), (76, 1), (72, 1)],
    [(77, 0.5), (76, 0.5), (74, 1), (72, 1), (71, 1)],
    [(72, 1), (76, 0.5), (77, 0.5), (79, 1), (76, 1)],
    [(74, 2), (71, 1), (67, 1)],
    [(69, 1), (71, 0.5), (72, 0.5), (74, 1), (76, 1)],
    [(77, 1), (76, 1), (74, 0.5), (72, 0.5), (71, 1)],
    [(72, 0.5), (74, 0.5), (76, 1), (74, 1), (71, 1)],
    [(72, 3), (67, 1)],
]
CHORALE_LH = [
    [((48, 55), 1), ((48, 55), 1), ((48, 52, 55), 1), ((48, 55), 1)],
    [((41, 48), 2), ((43, 50), 1), ((43, 47), 1)],
    [((48, 55), 1), ((48, 52), 1), ((40, 47), 2)],
    [((43, 50, 55), 2), ((43, 47), 1), ((43, 50), 1)],
    [((45, 52), 1), ((45, 52), 1), ((41, 48, 53), 2)],
    [((38, 45), 1), ((38, 45), 1), ((43, 50), 1), ((43, 47), 1)],
    [((45, 52), 1), ((41, 48), 1), ((43, 50, 55), 2)],
    [((36, 43, 48), 3), ((43, 50), 1)],
]


def chorale_piece():
    rh = []
    lh = []
    for bar in range(8):
        t = Fraction(bar * 4)
        for pitch, d in CHORALE_RH[bar]:
            rh.append((pitch, t, Fraction(d)))
            t += Fraction(d)
        t = Fraction(bar * 4)
        for pitches, d in CHORALE_LH[bar]:
            for pitch in pitches:
                lh.append((pitch, t, Fraction(d)))
            t += Fraction(d)
    return rh, lh


def chorale(path, seed):
    """The 8-bar piece played at 120 quarters a minute with 20 ms of jitter
    on every note's start and end and uneven velocities, both hands in one
    track, the file's 4/4 stated."""
    rnd = random.Random(seed)
    tempo = 500000
    qs = tempo / 1e6
    ticks_per_second = DIVISION / qs
    rh, lh = chorale_piece()
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    mf.tracks.append(track_of([(0, 0, meta('set_tempo', tempo=tempo)),
                               (0, 0, meta('time_signature', numerator=4, denominator=4))]))
    notes = [(p, int(round(on * ticks_per_second)), int(round(off * ticks_per_second)), v)
             for p, on, off, v in played(rh + lh, qs, 20.0, rnd)]
    mf.tracks.append(track_of(note_events(notes) + [(0, 0, msg('program_change', program=0))], 'Piano'))
    mf.save(path)


def played(notes, quarter_seconds, jitter_ms, rnd, legato=0.9):
    """The notes as a performance: seconds with jitter, and velocities."""
    out = []
    for pitch, onset, length in notes:
        on = float(onset) * quarter_seconds + rnd.uniform(-jitter_ms, jitter_ms) / 1000.0
        off = float(onset + length * Fraction(legato)) * quarter_seconds + rnd.uniform(-jitter_ms, jitter_ms) / 1000.0
        vel = max(1, min(127, 72 + rnd.randint(-14, 14) + (10 if onset % 4 == 0 else 0)))
        out.append((pitch, max(0.0, on), max(on + 0.03, off), vel))
    return out


def piano(path, seed, jitter_ms, tracks, timesig=(4, 4), legato=0.9):
    """The two-hand piece, played (jitter) or exact, in one track or two, with
    the time signature event given (none for None); a legato above 1 holds
    every note into the next."""
    rnd = random.Random(seed)
    tempo = 600000  # 100 per minute
    qs = tempo / 1e6
    ticks_per_second = DIVISION / qs
    rh, lh = written_piece()
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    conductor = [(0, 0, meta('set_tempo', tempo=tempo))]
    if timesig:
        conductor.append((0, 0, meta('time_signature', numerator=timesig[0], denominator=timesig[1])))
    mf.tracks.append(track_of(conductor))
    hands = []
    for hand in (rh, lh):
        hands.append([(p, int(round(on * ticks_per_second)), int(round(off * ticks_per_second)), v)
                      for p, on, off, v in played(hand, qs, jitter_ms, rnd, legato)])
    if tracks == 1:
        mf.tracks.append(track_of(note_events(hands[0] + hands[1]) + [(0, 0, msg('program_change', program=0))],
                                  'Piano'))
    else:
        for i, hand in enumerate(hands):
            mf.tracks.append(track_of(note_events(hand) + [(0, 0, msg('program_change', program=0))],
                                      ('Right', 'Left')[i]))
    mf.save(path)


def raw_chunks(path, fmt, chunks):
    """A file from raw chunks: header fields and (id, body) pairs."""
    with open(path, 'wb') as f:
        ntrks = sum(1 for cid, _ in chunks if cid == b'MTrk')
        f.write(b'MThd' + struct.pack('>IHHH', 6, fmt, ntrks, DIVISION))
        for cid, body in chunks:
            f.write(cid + struct.pack('>I', len(body)) + body)


def track_body(track):
    """The bytes of a mido track without its chunk header."""
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    mf.tracks.append(track)
    import io
    b = io.BytesIO()
    mf.save(file=b)
    data = b.getvalue()
    return data[14 + 8:]


def scale_track(first, count, channel=0):
    return track_of(note_events([(first + i, i * DIVISION, (i + 1) * DIVISION - 10, 80) for i in range(count)],
                                channel))


def unknown_chunk(path):
    """Two tracks with a chunk of another kind between them."""
    raw_chunks(path, 1, [(b'MTrk', track_body(scale_track(60, 8))),
                         (b'XFIH', b'\x00\x01not a track, skip me\x00'),
                         (b'MTrk', track_body(scale_track(48, 8, 1)))])


def format0_two(path):
    """Format 0 with two track chunks of 8 notes each."""
    raw_chunks(path, 0, [(b'MTrk', track_body(scale_track(60, 8))),
                         (b'MTrk', track_body(scale_track(48, 8, 1)))])


SYLLABLES = ['Twin', 'kle ', 'twin', 'kle ', 'lit', 'tle ', 'star, ', '/How ', 'I ', 'won', 'der ', 'what ',
             'you ', 'are. ', '\\Up ', 'a', 'bove ', 'the ', 'world ', 'so ', 'high, ', '/Like ', 'a ',
             'dia', 'mond ', 'sky.']
MELODY = [60, 60, 67, 67, 69, 69, 67, 65, 65, 64, 64, 62, 62, 60, 67, 67, 65, 65, 64, 64, 62, 67, 67, 65, 65, 64]


def karaoke(path):
    """A .kar file: a general text in the first track, the karaoke track
    with its header texts and one text event per syllable, the melody."""
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    mf.tracks.append(track_of([(0, 0, meta('set_tempo', tempo=500000)),
                               (0, 1, meta('text', text='Testing Karaoke in .kar format.'))]))
    words = [(0, 0, meta('text', text='@KMIDI KARAOKE FILE')), (0, 1, meta('text', text='@V0100')),
             (0, 2, meta('text', text='@LENGL')), (0, 3, meta('text', text='@TTwinkle')),
             (0, 4, meta('text', text='@TTraditional'))]
    start = 4 * DIVISION  # one bar of count-in
    for i, s in enumerate(SYLLABLES):
        words.append((start + i * DIVISION, 10, meta('text', text=s)))
    mf.tracks.append(track_of(words, 'Words'))
    mf.tracks.append(track_of(note_events([(p, start + i * DIVISION, start + (i + 1) * DIVISION - 20, 90)
                                           for i, p in enumerate(MELODY)]), 'Melody'))
    mf.save(path)


def b_flat_minor(path):
    """B flat minor: five flats, minor mode."""
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    mf.tracks.append(track_of([(0, 0, meta('key_signature', key='Bbm'))]))
    mf.tracks.append(track_of(note_events([(p, i * DIVISION, (i + 1) * DIVISION, 80)
                                           for i, p in enumerate([70, 72, 73, 75, 77, 78, 80, 82])])))
    mf.save(path)


def drum_sounds(path):
    """Channel 10 stepping through every note number, each several times."""
    mf = mido.MidiFile(type=1, ticks_per_beat=DIVISION)
    notes = []
    t = 0
    for rep in range(3):
        for p in range(0, 128):
            notes.append((p, t, t + DIVISION // 4, 100))
            t += DIVISION // 4
    mf.tracks.append(track_of(note_events(notes, 9), 'GM sounds'))
    mf.save(path)


KINDS = {
    'played': lambda p, s: piano(p, s, 20.0, 1),
    'played2': lambda p, s: piano(p, s, 20.0, 2),
    'playedlegato': lambda p, s: piano(p, s, 20.0, 1, legato=1.05),
    'played24': lambda p, s: piano(p, s, 20.0, 1, (2, 4)),
    'played34': lambda p, s: piano(p, s, 20.0, 1, (3, 4)),
    'played68': lambda p, s: piano(p, s, 20.0, 1, (6, 8)),
    'playednosig': lambda p, s: piano(p, s, 20.0, 1, None),
    'written': lambda p, s: piano(p, s, 0.0, 1),
    'chorale': chorale,
    'unknownchunk': lambda p, s: unknown_chunk(p),
    'format0two': lambda p, s: format0_two(p),
    'karaoke': lambda p, s: karaoke(p),
    'bbminor': lambda p, s: b_flat_minor(p),
    'drums': lambda p, s: drum_sounds(p),
}


def notes(path):
    mf = mido.MidiFile(path)
    print('format %d tracks %d division %d' % (mf.type, len(mf.tracks), mf.ticks_per_beat))
    for i, track in enumerate(mf.tracks):
        tick = 0
        open_notes = {}
        for m in track:
            tick += m.time
            if m.type == 'note_on' and m.velocity > 0:
                open_notes.setdefault((m.channel, m.note), []).append(tick)
            elif m.type in ('note_off', 'note_on'):
                starts = open_notes.get((m.channel, m.note))
                if starts:
                    on = starts.pop(0)
                    print('%d %d %d %s %s' % (i, m.channel, m.note, Fraction(on, mf.ticks_per_beat),
                                              Fraction(tick - on, mf.ticks_per_beat)))


def programs(path):
    for i, track in enumerate(mido.MidiFile(path).tracks):
        for m in track:
            if m.type == 'program_change':
                print('%d %d %d' % (i, m.channel, m.program))


def timesigs(path):
    for track in mido.MidiFile(path).tracks:
        tick = 0
        for m in track:
            tick += m.time
            if m.type == 'time_signature':
                print('%d %d/%d' % (tick, m.numerator, m.denominator))


def piece():
    rh, lh = written_piece()
    for p, on, length in rh + lh:
        print('%d %s %s' % (p, on, length))


if __name__ == '__main__':
    if sys.argv[1] == 'write':
        KINDS[sys.argv[2]](sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    elif sys.argv[1] == 'notes':
        notes(sys.argv[2])
    elif sys.argv[1] == 'programs':
        programs(sys.argv[2])
    elif sys.argv[1] == 'timesig':
        timesigs(sys.argv[2])
    elif sys.argv[1] == 'piece':
        piece()
    elif sys.argv[1] == 'chorale':
        for p, on, length in sum(chorale_piece(), []):
            print('%d %s %s' % (p, on, length))
    else:
        raise SystemExit('unknown command ' + sys.argv[1])
