#!/usr/bin/env python3
"""Seeds for the fuzz programs: scores in containers, small MIDI files,
small SoundFonts cut from big ones, the SFZ texts of the sampler's tests.
  fuzzseeds.py cvcz OUTDIR SCORE.cvcx...
  fuzzseeds.py mxl OUTDIR SCORE.xml...
  fuzzseeds.py capx OUTDIR
  fuzzseeds.py mid OUTDIR
  fuzzseeds.py sf2 OUTDIR SOUNDFONT.sf2...
  fuzzseeds.py sfz OUTDIR TEST.cpp..."""
import ctypes
import ctypes.util
import os
import re
import struct
import sys
import tempfile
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


def riff_chunks(data, at, end):
    """(id, offset of the body, size) of the chunks in data[at:end]."""
    while at + 8 <= end:
        cid = data[at:at + 4]
        size = struct.unpack_from('<I', data, at + 4)[0]
        yield cid, at + 8, size
        at += 8 + size + (size & 1)


class SoundFont:
    """The hydra of a SoundFont and where its sample data lies."""

    RECORDS = {b'phdr': 38, b'pbag': 4, b'pmod': 10, b'pgen': 4, b'inst': 22, b'ibag': 4, b'imod': 10,
               b'igen': 4, b'shdr': 46}

    def __init__(self, path):
        with open(path, 'rb') as f:
            self.data = f.read()
        self.infos = []
        self.smpl = (0, 0)
        self.hydra = {}
        for cid, at, size in riff_chunks(self.data, 12, len(self.data)):
            if cid != b'LIST':
                continue
            kind = self.data[at:at + 4]
            for sub, sat, ssize in riff_chunks(self.data, at + 4, at + size):
                body = self.data[sat:sat + ssize]
                if kind == b'INFO' and sub in (b'ifil', b'isng', b'INAM'):
                    self.infos.append((sub, body))
                elif kind == b'sdta' and sub == b'smpl':
                    self.smpl = (sat, ssize)
                elif kind == b'pdta':
                    n = self.RECORDS[sub]
                    self.hydra[sub] = [body[i:i + n] for i in range(0, len(body), n)]

    def bags(self, headers, bags, at):
        """The (generator, modulator) index ranges of each bag of the header at."""
        where = 24 if len(headers[at]) == 38 else 20
        first = struct.unpack_from('<H', headers[at], where)[0]
        last = struct.unpack_from('<H', headers[at + 1], where)[0]
        out = []
        for b in range(first, last):
            g0, m0 = struct.unpack('<HH', bags[b])
            g1, m1 = struct.unpack('<HH', bags[b + 1])
            out.append((range(g0, g1), range(m0, m1)))
        return out


def ogg_vorbis(frames, rate):
    """frames (16-bit mono) as Ogg Vorbis, through libsndfile."""
    lib = ctypes.CDLL(ctypes.util.find_library('sndfile'))

    class Info(ctypes.Structure):
        _fields_ = [('frames', ctypes.c_int64), ('samplerate', ctypes.c_int), ('channels', ctypes.c_int),
                    ('format', ctypes.c_int), ('sections', ctypes.c_int), ('seekable', ctypes.c_int)]
    lib.sf_open.restype = ctypes.c_void_p
    lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
    lib.sf_write_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    lib.sf_close.argtypes = [ctypes.c_void_p]
    info = Info(0, rate, 1, 0x200000 | 0x0060, 0, 0)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 's.ogg')
        f = lib.sf_open(path.encode(), 0x20, ctypes.byref(info))
        if not f:
            return None
        buf = (ctypes.c_short * len(frames))(*frames)
        lib.sf_write_short(f, buf, len(frames))
        lib.sf_close(f)
        with open(path, 'rb') as g:
            return g.read()


def cut_soundfont(font, presets, max_frames, compress, max_samples):
    """A SoundFont of the presets (indices into the phdr records) with their
    instruments and samples, every sample cut to max_frames frames."""
    h = font.hydra
    inst_map, sample_map = {}, {}
    new = {k: [] for k in SoundFont.RECORDS}

    def copy_zones(bags, gen_records, mod_records, bag_out, gen_out, mod_out, ref_oper, ref_map, add_ref):
        for gens, mods in bags:
            bag_out.append(struct.pack('<HH', len(gen_out), len(mod_out)))
            for m in mods:
                mod_out.append(mod_records[m])
            for g in gens:
                oper, amount = struct.unpack('<HH', gen_records[g])
                if oper == ref_oper:
                    if amount not in ref_map:
                        if add_ref(amount) is None:
                            continue
                    amount = ref_map[amount]
                gen_out.append(struct.pack('<HH', oper, amount))

    def add_sample(i):
        if len(sample_map) >= max_samples:
            return None
        sample_map[i] = len(sample_map)
        return sample_map[i]

    def add_instrument(i):
        inst_map[i] = len(inst_map)
        rec = h[b'inst'][i]
        new[b'inst'].append(rec[:20] + struct.pack('<H', len(new[b'ibag'])))
        copy_zones(font.bags(h[b'inst'], h[b'ibag'], i), h[b'igen'], h[b'imod'], new[b'ibag'], new[b'igen'],
                   new[b'imod'], 53, sample_map, add_sample)
        return inst_map[i]

    for p in presets:
        rec = h[b'phdr'][p]
        new[b'phdr'].append(rec[:24] + struct.pack('<H', len(new[b'pbag'])) + rec[26:])
        copy_zones(font.bags(h[b'phdr'], h[b'pbag'], p), h[b'pgen'], h[b'pmod'], new[b'pbag'], new[b'pgen'],
                   new[b'pmod'], 41, inst_map, add_instrument)
    # the terminal records
    new[b'phdr'].append(b'EOP'.ljust(24, b'\0') + struct.pack('<H', len(new[b'pbag'])) + bytes(12))
    new[b'pbag'].append(struct.pack('<HH', len(new[b'pgen']), len(new[b'pmod'])))
    new[b'inst'].append(b'EOI'.ljust(20, b'\0') + struct.pack('<H', len(new[b'ibag'])))
    new[b'ibag'].append(struct.pack('<HH', len(new[b'igen']), len(new[b'imod'])))
    for k in (b'pmod', b'imod'):
        new[k].append(bytes(10))
    for k in (b'pgen', b'igen'):
        new[k].append(bytes(4))
    smpl = bytearray()
    start_of, smpl_at = {}, font.smpl[0]
    for old, _ in sorted(sample_map.items(), key=lambda kv: kv[1]):
        name, start, end, ls, le, rate, key, corr, link, kind = struct.unpack('<20sIIIIIBbHH', h[b'shdr'][old])
        n = max(0, min(end - start, max_frames))
        frames = list(struct.unpack_from('<%dh' % n, font.data, smpl_at + 2 * start))
        if ls < start or le > start + n or ls >= le:
            ls, le = start + n // 4, start + 3 * n // 4
        ls, le = ls - start, le - start
        link = sample_map.get(link, 0)
        if compress:
            ogg = ogg_vorbis(frames, rate) or b''
            s0, s1 = len(smpl), len(smpl) + len(ogg)
            smpl += ogg
            kind |= 0x10
        else:
            s0, s1 = len(smpl) // 2, len(smpl) // 2 + n
            smpl += struct.pack('<%dh' % n, *frames) + bytes(2 * 46)
            ls, le = ls + s0, le + s0
        new[b'shdr'].append(struct.pack('<20sIIIIIBbHH', name, s0, s1, ls, le, rate, key, corr, link, kind))
    new[b'shdr'].append(struct.pack('<20sIIIIIBbHH', b'EOS', 0, 0, 0, 0, 0, 0, 0, 0, 0))
    if len(smpl) & 1:
        smpl += b'\0'

    def chunk(cid, body):
        return cid + struct.pack('<I', len(body)) + body + (b'\0' if len(body) & 1 else b'')

    def lst(kind, body):
        return chunk(b'LIST', kind + body)
    infos = [(k, v) for k, v in font.infos if k != b'ifil']
    info = chunk(b'ifil', struct.pack('<HH', 3 if compress else 2, 0 if compress else 1))
    info += b''.join(chunk(k, v) for k, v in infos)
    pdta = b''.join(chunk(k, b''.join(new[k])) for k in SoundFont.RECORDS)
    return chunk(b'RIFF', b'sfbk' + lst(b'INFO', info) + lst(b'sdta', chunk(b'smpl', bytes(smpl))) + lst(b'pdta', pdta))


def sf2(out, fonts):
    """Fonts of one preset, and of a few, cut from each SoundFont: uncompressed
    and, for the first few, with Ogg Vorbis samples."""
    for path in fonts:
        font = SoundFont(path)
        count = len(font.hydra.get(b'phdr', [])) - 1
        if count <= 0:
            continue
        base = os.path.splitext(os.path.basename(path))[0]
        picks = sorted(set(range(0, count, max(1, count // 12))))
        for p in picks:
            seed = cut_soundfont(font, [p], 96, False, 64)
            if len(seed) < 60000:
                with open(os.path.join(out, '%s-%d.sf2' % (base, p)), 'wb') as f:
                    f.write(seed)
        with open(os.path.join(out, '%s-few.sf2' % base), 'wb') as f:
            f.write(cut_soundfont(font, picks[:3], 32, False, 24))
        for p in picks[:3]:
            with open(os.path.join(out, '%s-%d.sf3' % (base, p)), 'wb') as f:
                f.write(cut_soundfont(font, [p], 400, True, 4))


def sfz(out, sources):
    """The SFZ texts the sampler's tests load, with the samples the fuzz
    program's folder holds."""
    literal = re.compile(r'"((?:[^"\\]|\\.)*)"')
    call = re.compile(r'(?:load|instrument|text)\(\s*"[^"]*\.sfz",\s*((?:QString\()?(?:\s*"(?:[^"\\]|\\.)*")+)')
    n = 0
    for path in sources:
        with open(path) as f:
            code = f.read()
        for m in call.finditer(code):
            text = ''.join(literal.findall(m.group(1)))
            text = bytes(text, 'utf-8').decode('unicode_escape')
            text = re.sub(r'sample=[^\n<]*?\.(wav|flac|SFZ)', lambda s: 'sample=' + 'ab'[n % 2] + '.wav', text)
            with open(os.path.join(out, 'test%03d.sfz' % n), 'w') as g:
                g.write(text.replace('%1', '100'))
            n += 1


if __name__ == '__main__':
    kind, outdir = sys.argv[1], sys.argv[2]
    os.makedirs(outdir, exist_ok=True)
    if kind in ('cvcz', 'mxl'):
        container(outdir, sys.argv[3:], '.' + kind)
    elif kind == 'capx':
        capx(outdir)
    elif kind == 'sf2':
        sf2(outdir, sys.argv[3:])
    elif kind == 'sfz':
        sfz(outdir, sys.argv[3:])
    else:
        mid(outdir)
