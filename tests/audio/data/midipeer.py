"""Reads and writes MIDI files with mido for the MIDI file tests.

dump FILE         prints "format F division D", then per message
                  "TRACK TICK HEXBYTES" (absolute tick, full status, no end of track)
write KIND FILE   writes a small file of KIND: format0, format1 or sysex
"""
import sys

import mido


def dump(path):
    mf = mido.MidiFile(path)
    print('format %d division %d' % (mf.type, mf.ticks_per_beat))
    for i, track in enumerate(mf.tracks):
        tick = 0
        for msg in track:
            tick += msg.time
            if msg.is_meta and msg.type == 'end_of_track':
                continue
            print('%d %d %s' % (i, tick, bytes(msg.bytes()).hex()))


def msg(kind, time=0, **kw):
    return mido.Message(kind, time=time, **kw)


def meta(kind, time=0, **kw):
    return mido.MetaMessage(kind, time=time, **kw)


def write(kind, path):
    if kind == 'format0':
        mf = mido.MidiFile(type=0, ticks_per_beat=96)
        t = mido.MidiTrack([
            meta('track_name', name='Solo'),
            meta('set_tempo', tempo=600000),
            meta('time_signature', numerator=6, denominator=8),
            meta('key_signature', key='Eb'),
            msg('program_change', channel=2, program=40),
            msg('control_change', channel=2, control=7, value=90),
            msg('note_on', channel=2, note=67, velocity=80),
            msg('note_on', 48, channel=2, note=69, velocity=81),
            msg('note_off', 48, channel=2, note=67, velocity=0),
            msg('note_on', 0, channel=2, note=69, velocity=0),
            msg('pitchwheel', 10, channel=2, pitch=-8192),
            msg('aftertouch', 5, channel=2, value=33),
            msg('note_on', 200, channel=9, note=36, velocity=100),
            msg('note_on', 30, channel=9, note=36, velocity=0),
        ])
        mf.tracks.append(t)
    elif kind == 'format1':
        mf = mido.MidiFile(type=1, ticks_per_beat=480)
        mf.tracks.append(mido.MidiTrack([
            meta('set_tempo', tempo=500000),
            meta('time_signature', numerator=3, denominator=4),
            meta('set_tempo', 1440, tempo=400000),
            meta('marker', 0, text='B'),
        ]))
        for ch, base in ((0, 60), (1, 48)):
            t = mido.MidiTrack([meta('track_name', name='Part %d' % ch)])
            # consecutive note-ons share one status byte (running status)
            t.append(msg('note_on', channel=ch, note=base, velocity=64))
            t.append(msg('note_on', channel=ch, note=base + 2, velocity=64))
            t.append(msg('note_on', 480, channel=ch, note=base, velocity=0))
            t.append(msg('note_on', 0, channel=ch, note=base + 2, velocity=0))
            t.append(msg('control_change', 0, channel=ch, control=64, value=127))
            t.append(msg('control_change', 960, channel=ch, control=64, value=0))
            mf.tracks.append(t)
    elif kind == 'sysex':
        mf = mido.MidiFile(type=1, ticks_per_beat=480)
        mf.tracks.append(mido.MidiTrack([
            msg('sysex', data=[0x7e, 0x7f, 0x09, 0x01]),
            msg('note_on', 0, channel=0, note=60, velocity=100),
            msg('sysex', 240, data=[0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7f, 0x00, 0x41]),
            msg('note_on', 0, note=60, velocity=0),
            msg('sysex', 10, data=list(range(0x00, 0x7f)) * 3),
        ]))
    else:
        raise SystemExit('unknown kind ' + kind)
    mf.save(path)


if __name__ == '__main__':
    if sys.argv[1] == 'dump':
        dump(sys.argv[2])
    elif sys.argv[1] == 'write':
        write(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
