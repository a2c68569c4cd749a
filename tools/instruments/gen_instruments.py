#!/usr/bin/env python3
"""Writes the shipped instrument list and score orders.

Usage: gen_instruments.py <instruments.txt> <output folder>

Reads the data file (its header describes the lines) and writes
instruments.xml and orders.xml into the output folder, in the forms read by
loadInstrumentTemplates and loadScoreOrders. A fretted instrument with a
tablature preset also gets a tablature template "<id>-tablature". The
articulations are the list's own, which every template without articulations
of its own plays.
"""

import os
import re
import shlex
import sys
from xml.sax.saxutils import escape, quoteattr

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
BRACKETS = {"normal": 0, "brace": 1, "square": 2, "line": 3, "none": -1}
STEMS = {"auto": 0, "up": 1, "down": 2}
TAB_LINES = {"tab4StrCommon": 4, "tab5StrCommon": 5, "tab6StrCommon": 6, "tabUkulele": 4}
KEYS = {"id", "name", "short", "fam", "gen", "clef", "brace", "range", "tr", "ch", "strings",
        "frets", "tab", "drums", "perc", "xml", "snd"}


class DataError(Exception):
    pass


def pitch(note):
    """MIDI pitch of a note name such as C4, F#3 or Bb1 (C4 is 60)."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", note)
    if not m:
        raise DataError("bad note name %r" % note)
    p = NOTE_STEPS[m.group(1)] + 12 * (int(m.group(3)) + 1)
    p += {"#": 1, "b": -1, "": 0}[m.group(2)]
    if not 0 <= p <= 127:
        raise DataError("note %r out of MIDI range" % note)
    return p


def note_range(text):
    lo, hi = text.split("-")
    a, b = pitch(lo), pitch(hi)
    if a > b:
        raise DataError("range %r runs downwards" % text)
    return a, b


def channels(text):
    """[(name, program)]: a bare program is one unnamed channel."""
    if re.fullmatch(r"\d+", text):
        return [("", int(text))]
    result = []
    for item in text.split(","):
        name, _, prog = item.rpartition(":")
        if not name or not prog.isdigit() or int(prog) > 127:
            raise DataError("bad channel %r" % item)
        result.append((name, int(prog)))
    return result


def drums(text):
    result = []
    for item in text.split(";"):
        f = item.split(":")
        if len(f) != 7:
            raise DataError("bad drum %r" % item)
        p, name, head, line, stem, voice, key = f
        result.append({"pitch": int(p), "name": name, "head": head, "line": int(line),
                       "stem": STEMS[stem], "voice": int(voice), "shortcut": key})
    return result


class Instrument:
    def __init__(self, fields, group):
        unknown = set(fields) - KEYS
        if unknown:
            raise DataError("unknown keys %s" % ", ".join(sorted(unknown)))
        for key in ("id", "name", "short", "fam", "gen", "clef", "ch"):
            if key not in fields:
                raise DataError("missing %s" % key)
        self.group = group
        self.id = fields["id"]
        self.name = fields["name"]
        self.short = fields["short"]
        self.family = fields["fam"]
        self.genres = list(fields["gen"])
        self.clefs = [c.split("/") for c in fields["clef"].split(",")]
        self.staves = len(self.clefs)
        brace = fields.get("brace")
        self.brace = 0 if brace is None else (self.staves if brace == "" else int(brace))
        self.perc = int(fields.get("perc", 0))
        self.arange = self.prange = None
        if "range" in fields:
            a, p = fields["range"].split("/")
            self.arange, self.prange = note_range(a), note_range(p)
        self.transpose = tuple(int(x) for x in fields["tr"].split(",")) if "tr" in fields else None
        self.channels = channels(fields["ch"])
        self.strings = []
        for s in fields.get("strings", "").split(",") if "strings" in fields else []:
            note, _, start = s.partition("@")
            self.strings.append((pitch(note), int(start or 0)))
        self.frets = int(fields.get("frets", 0))
        self.tab = fields.get("tab")
        self.drums = fields.get("drums")
        self.xml = fields.get("xml")
        self.snd = fields.get("snd", "1") != "0"
        self.staff_type = None
        self.lines = None

    def tablature(self):
        """The tablature template of this fretted instrument."""
        if not self.strings or not self.frets:
            raise DataError("%s: a tablature template needs strings and frets" % self.id)
        if TAB_LINES.get(self.tab) != len(self.strings):
            raise DataError("%s: preset %s does not fit %d strings" % (self.id, self.tab, len(self.strings)))
        t = Instrument.__new__(Instrument)
        t.__dict__.update(self.__dict__)
        t.id = self.id + "-tablature"
        t.name = self.name + " (Tablature)"
        t.clefs = [["TAB"]]
        t.staves = 1
        t.brace = 0
        t.transpose = None
        t.staff_type = self.tab
        t.lines = len(self.strings)
        t.tab = None
        return t

    def write(self, out):
        w = out.append
        w('    <Instrument id=%s>' % quoteattr(self.id))
        w('      <family>%s</family>' % escape(self.family))
        w('      <trackName>%s</trackName>' % escape(self.name))
        w('      <longName>%s</longName>' % escape(self.name))
        w('      <shortName>%s</shortName>' % escape(self.short))
        if self.xml:
            w('      <musicXMLid>%s</musicXMLid>' % escape(self.xml))
        for g in self.genres:
            w('      <genre>%s</genre>' % g)
        if self.staves > 1:
            w('      <staves>%d</staves>' % self.staves)
        for i, clef in enumerate(self.clefs):
            staff = ' staff="%d"' % (i + 1) if self.staves > 1 else ""
            if len(clef) == 1:
                w('      <clef%s>%s</clef>' % (staff, clef[0]))
            else:
                w('      <concertClef%s>%s</concertClef>' % (staff, clef[0]))
                w('      <transposingClef%s>%s</transposingClef>' % (staff, clef[1]))
        if self.perc:
            preset = {1: "perc1Line", 3: "perc3Line", 5: "perc5Line"}[self.perc]
            w('      <stafflines>%d</stafflines>' % self.perc)
            w('      <staffType>%s</staffType>' % preset)
        if self.staff_type:
            w('      <stafflines>%d</stafflines>' % self.lines)
            w('      <staffType>%s</staffType>' % self.staff_type)
        if self.brace:
            w('      <bracket level="0">%d</bracket>' % BRACKETS["brace"])
            w('      <bracketSpan level="0">%d</bracketSpan>' % self.brace)
            for i in range(self.staves - 1):
                w('      <barlineSpan staff="%d">1</barlineSpan>' % (i + 1))
        if self.arange:
            w('      <aPitchRange>%d-%d</aPitchRange>' % self.arange)
            w('      <pPitchRange>%d-%d</pPitchRange>' % self.prange)
        if self.transpose:
            w('      <transposeDiatonic>%d</transposeDiatonic>' % self.transpose[0])
            w('      <transposeChromatic>%d</transposeChromatic>' % self.transpose[1])
        if self.drums:
            w('      <drumset>1</drumset>')
            if self.drums != "std":
                for d in drums(self.drums):
                    w('      <Drum pitch="%d">' % d["pitch"])
                    w('        <head>%s</head>' % d["head"])
                    w('        <line>%d</line>' % d["line"])
                    w('        <voice>%d</voice>' % d["voice"])
                    w('        <name>%s</name>' % escape(d["name"]))
                    w('        <stem>%d</stem>' % d["stem"])
                    if d["shortcut"]:
                        w('        <shortcut>%s</shortcut>' % d["shortcut"])
                    w('      </Drum>')
        if self.strings:
            # the data file gives sounding pitches; the engine keeps written ones
            shift = self.transpose[1] if self.transpose else 0
            w('      <frets>%d</frets>' % self.frets)
            for p, start in self.strings:
                attr = ' startFret="%d"' % start if start else ""
                w('      <string%s>%d</string>' % (attr, p - shift))
        if not self.snd:
            w('      <singleNoteDynamics>0</singleNoteDynamics>')
        for name, prog in self.channels:
            attr = ' name=%s' % quoteattr(name) if name else ""
            w('      <Channel%s>' % attr)
            w('        <program value="%d"/>' % prog)
            w('      </Channel>')
        w('    </Instrument>')


def parse(path):
    data = {"genres": [], "families": [], "articulations": [], "groups": [], "orders": []}
    letters = {}
    ids = set()
    group = order = None
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            try:
                words = shlex.split(line)
                kind = words[0]
                if kind == "genre":
                    _, gid, letter, name = words
                    letters[letter] = gid
                    data["genres"].append((gid, name))
                elif kind == "family":
                    data["families"].append((words[1], words[2]))
                elif kind == "articulation":
                    _, name, velocity, gate = words
                    if name in (a[0] for a in data["articulations"]):
                        raise DataError("duplicate articulation %r" % name)
                    velocity, gate = int(velocity), int(gate)
                    if not 1 <= velocity <= 1000 or not 1 <= gate <= 1000:
                        raise DataError("articulation %r: per cent out of range" % name)
                    data["articulations"].append((name, velocity, gate))
                elif kind == "group":
                    group = {"id": words[1], "name": words[2], "instruments": []}
                    data["groups"].append(group)
                    order = None
                elif kind == "order":
                    order = {"id": words[1], "name": words[2], "groups": []}
                    data["orders"].append(order)
                    group = None
                elif kind in ("soloists", "unsorted") and order:
                    order["groups"].append((kind, None))
                elif kind == "section" and order:
                    head, _, families = line.partition(":")
                    hw = shlex.split(head)
                    attrs = dict(w.split("=", 1) for w in hw[2:])
                    order["groups"].append(("section", {
                        "id": hw[1], "bracket": BRACKETS[attrs.get("bracket", "none")],
                        "barlines": attrs.get("barlines", "0") == "1", "families": families.split()}))
                elif kind.startswith("id=") and group:
                    fields = dict((w.split("=", 1) + [""])[:2] for w in words)
                    ins = Instrument(fields, group["id"])
                    ins.genres = [letters[g] for g in ins.genres]
                    made = [ins] + ([ins.tablature()] if ins.tab else [])
                    for t in made:
                        if t.id in ids:
                            raise DataError("duplicate id %s" % t.id)
                        ids.add(t.id)
                        group["instruments"].append(t)
                else:
                    raise DataError("unexpected line")
            except (DataError, KeyError, ValueError) as e:
                sys.stderr.write("%s:%d: error: %s\n" % (path, n, e))
                sys.exit(1)
    families = {f for f, _ in data["families"]}
    for g in data["groups"]:
        for t in g["instruments"]:
            if t.family not in families:
                sys.stderr.write("%s: error: %s names the unknown family %s\n" % (path, t.id, t.family))
                sys.exit(1)
    return data


def write_instruments(data):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by tools/instruments/gen_instruments.py from instruments.txt; do not edit. -->",
           '<cantoVia version="3.02">']
    for gid, name in data["genres"]:
        out.append('  <Genre id=%s><name>%s</name></Genre>' % (quoteattr(gid), escape(name)))
    for fid, name in data["families"]:
        out.append('  <Family id=%s><name>%s</name></Family>' % (quoteattr(fid), escape(name)))
    for name, velocity, gate in data["articulations"]:
        out.append('  <Articulation name=%s><velocity>%d</velocity><gateTime>%d</gateTime></Articulation>'
                   % (quoteattr(name), velocity, gate))
    for g in data["groups"]:
        out.append('  <InstrumentGroup id=%s name=%s extended="0">' % (quoteattr(g["id"]), quoteattr(g["name"])))
        for t in g["instruments"]:
            t.write(out)
        out.append('  </InstrumentGroup>')
    out.append('</cantoVia>')
    return "\n".join(out) + "\n"


def write_orders(data):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Generated by tools/instruments/gen_instruments.py from instruments.txt; do not edit. -->",
           '<cantoVia version="3.02">']
    for o in data["orders"]:
        out.append('  <Order id=%s>' % quoteattr(o["id"]))
        out.append('    <name>%s</name>' % escape(o["name"]))
        for kind, s in o["groups"]:
            if kind != "section":
                out.append('    <%s/>' % kind)
                continue
            attrs = ' bracket="1"' if s["bracket"] >= 0 else ""
            attrs += ' barLineSpan="1"' if s["barlines"] else ""
            out.append('    <section id=%s%s>' % (quoteattr(s["id"]), attrs))
            for f in s["families"]:
                out.append('      <family>%s</family>' % f)
            out.append('    </section>')
        out.append('  </Order>')
    out.append('</cantoVia>')
    return "\n".join(out) + "\n"


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__)
        sys.exit(2)
    data = parse(sys.argv[1])
    os.makedirs(sys.argv[2], exist_ok=True)
    write_if_changed(os.path.join(sys.argv[2], "instruments.xml"), write_instruments(data))
    write_if_changed(os.path.join(sys.argv[2], "orders.xml"), write_orders(data))


if __name__ == "__main__":
    main()
