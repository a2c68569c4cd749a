#!/usr/bin/env python3
"""Seeds for the fuzz programs: scores in containers, small MIDI files.
  fuzzseeds.py cvcz OUTDIR SCORE.cvcx...
  fuzzseeds.py mxl OUTDIR SCORE.xml...
  fuzzseeds.py capx OUTDIR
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


# two systems of two staves: signatures, a tie, a lyric, a triplet, a second
# voice and a two-note chord
CAPX_SCORE = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<score xmlns="http://www.capella.de/CapXML/2.0"><layout><staves>'
    '<staffLayout description="V"><instrument name="Violin" abbrev="Vl."/><sound instr="40"/></staffLayout>'
    '<staffLayout description="B"/></staves></layout><systems><system><staves>'
    '<staff layout="V" defaultTime="3/4"><voices><voice><noteObjects><clefSign clef="treble"/>'
    '<keySign fifths="1"/><timeSign time="3/4"/><chord><duration base="1/4"/><heads><head pitch="F5">'
    '<alter step="1"/><tie begin="true"/></head></heads><lyric><verse i="0" hyphen="true">la</verse></lyric>'
    '</chord>' + ''.join('<chord><duration base="1/8"><tuplet count="3"/></duration><heads><head pitch="%s"/>'
                         '</heads></chord>' % p for p in ('F5', 'G5', 'A5')) +
    '<rest><duration base="1/4"/></rest><barline type="repEnd"/></noteObjects></voice><voice><noteObjects>'
    '<chord><duration base="1/2" dots="1"/><heads><head pitch="C5"/></heads></chord></noteObjects></voice>'
    '</voices></staff><staff layout="B" defaultTime="3/4"><voices><voice><noteObjects><clefSign clef="bass"/>'
    '<rest><duration base="1/1"/></rest></noteObjects></voice></voices></staff></staves></system>'
    '<system><staves><staff layout="V"><voices><voice><noteObjects><chord><duration base="1/2"/><heads>'
    '<head pitch="E4"/><head pitch="G4"/></heads></chord><chord><duration base="1/4"/><heads>'
    '<head pitch="B4"/></heads></chord></noteObjects></voice></voices></staff></staves></system></systems>'
    '</score>\n')


def capx(out):
    for name, method in (('deflated.capx', zipfile.ZIP_DEFLATED), ('stored.capx', zipfile.ZIP_STORED)):
        with zipfile.ZipFile(os.path.join(out, name), 'w', method) as z:
            z.writestr('score.xml', CAPX_SCORE)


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
    elif kind == 'capx':
        capx(outdir)
    else:
        mid(outdir)
