#!/usr/bin/env python3
"""Seeds for the fuzz programs: scores in containers, small MIDI files.
  fuzzseeds.py cvcz OUTDIR SCORE.cvcx...
  fuzzseeds.py mxl OUTDIR SCORE.xml...
  fuzzseeds.py mid OUTDIR"""
import os
import struct
import sys
import zipfile

CONTAINER = ('<?xml version="1.0" encoding="UTF-8"?>\n<container><rootfiles>'
             '<rootfile full-path="{}"/></rootfiles></container>')


def container(out, scores, suffix):
    for path in scores:
        name = os.path.basename(path)
        with zipfile.ZipFile(os.path.join(out, os.path.splitext(name)[0] + suffix), 'w', zipfile.ZIP_DEFLATED) as z:
            z.writestr('META-INF/container.xml', CONTAINER.format(name))
            z.write(path, name)


def track(events):
    data = b''.join(events) + b'\x00\xff\x2f\x00'
    return b'MTrk' + struct.pack('>I', len(data)) + data


def smf(fmt, division, tracks):
    return b'MThd' + struct.pack('>IHHH', 6, fmt, len(tracks), division) + b''.join(tracks)


def mid(out):
    tempo = b'\x00\xff\x51\x03\x07\xa1\x20'
    timesig = b'\x00\xff\x58\x04\x04\x02\x18\x08'
    name = b'\x00\xff\x03\x05Flute'
    notes = [b'\x00\x90\x3c\x40', b'\x83\x60\x80\x3c\x00',
             # running status, a pitch bend, a controller, a program change
             b'\x00\x90\x3e\x40', b'\x83\x60\x3e\x00', b'\x00\xe0\x00\x40', b'\x00\xb0\x07\x64', b'\x00\xc0\x49']
    sysex = b'\x00\xf0\x05\x7e\x7f\x09\x01\xf7'
    seeds = {
        'format0.mid': smf(0, 480, [track([tempo, timesig] + notes)]),
        'format1.mid': smf(1, 96, [track([tempo, timesig]), track([name, sysex] + notes),
                                   track([b'\x00\x99\x24\x64', b'\x60\x89\x24\x00'])]),
        'smpte.mid': smf(0, 0xe728, [track(notes)]),
    }
    for n, data in seeds.items():
        with open(os.path.join(out, n), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    kind, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    if kind in ('cvcz', 'mxl'):
        container(outdir, sys.argv[3:], '.' + kind)
    else:
        mid(outdir)
