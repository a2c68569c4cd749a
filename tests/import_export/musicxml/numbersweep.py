#!/usr/bin/env python3
"""Puts each bad value of a table in place of each number of the MusicXML
documents given (an element's text or an attribute's value), one at a time,
and has the program convert every such copy to MIDI and to a score file,
and that score file to MIDI again. What the score plays it still plays after
saving and reopening: both MIDI files, read with mido, hold the same events
at the same ticks. A copy the program refuses is counted, not failed; a copy
read whose score file does not give a MIDI file fails.

    numbersweep.py <program> <document>... [--list]

With --list every divergence is printed, not only the first few.
"""

import os
import re
import sys
import tempfile

import mido

# the shared module is read from beside this script, leaving no compiled copy in the source tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mxmlexports import convert  # noqa: E402

# what a number of a damaged or hand-made file may hold instead
BAD_VALUES = ("abc", "", "inf", "nan", "1e400", "0", "-1", "-3", "3.5", "99999", "2147483648")

# an element's text or an attribute's value that is a number, and where it stands
NUMBER = re.compile(r'(?:>\s*(?P<text>-?\d+(?:\.\d+)?)\s*</(?P<element>[\w-]+)>)'
                    r'|(?:\s(?P<attribute>[\w-]+)="(?P<value>-?\d+(?:\.\d+)?)")')

# one run of the program may take this long
RUN_LIMIT = 600


def numbers(text):
    """(start, end, name) of each number of the document's body, the root's version left alone."""
    body = text.index("<score-partwise")
    found = []
    for m in NUMBER.finditer(text, body):
        group = "text" if m.group("text") is not None else "value"
        name = m.group("element") or "@" + m.group("attribute")
        if name == "@version":
            continue
        found.append((m.start(group), m.end(group), name))
    return found


def played(path):
    """The events of a MIDI file that sound or shape the sound, by track and tick."""
    events = []
    for i, track in enumerate(mido.MidiFile(path).tracks):
        tick = 0
        for m in track:
            tick += m.time
            if m.is_meta and m.type not in ("set_tempo", "time_signature", "key_signature"):
                continue
            events.append((i, tick, str(m.copy(time=0))))
    return sorted(events)


def first_difference(a, b):
    for x, y in zip(a, b):
        if x != y:
            return "%s / %s" % (x, y)
    return "%d events / %d" % (len(a), len(b))


def run_all(program, env, folder, name, jobs):
    """Runs the jobs in as few runs as the program allows: a job it refuses ends a run,
    which goes on with the next. The job inputs refused."""
    refused = []
    rest = list(jobs)
    run = 0
    while rest:
        run += 1
        ended = convert(program, env, os.path.join(folder, "%s-%d.json" % (name, run)), rest, RUN_LIMIT)
        if ended is None:
            raise RuntimeError("no end within %d s" % RUN_LIMIT)
        code, log = ended
        if code == 0:
            break
        started = re.findall(r"^convert <(.*)>\.\.\.$", log, re.M)
        if not started:
            raise RuntimeError("ended with %d: %s" % (code, log[-300:]))
        at = [j["in"] for j in rest].index(started[-1])
        refused.append(rest[at]["in"])
        rest = rest[at + 1:]
    return refused


def sweep(program, env, folder, document):
    """The number of copies read, of copies refused, and the divergences."""
    with open(document, encoding="utf-8") as f:
        text = f.read()
    base = os.path.basename(document)
    copies = []
    for k, (start, end, name) in enumerate(numbers(text)):
        line = text.count("\n", 0, start) + 1
        for v, bad in enumerate(BAD_VALUES):
            if bad == text[start:end]:
                continue
            path = os.path.join(folder, "%s-%d-%d.musicxml" % (base, k, v))
            with open(path, "w", encoding="utf-8") as f:
                f.write(text[:start] + bad + text[end:])
            copies.append((path, "%s line %d: %s %s -> %r" % (base, line, name, text[start:end], bad)))
    first = [{"in": p, "out": [p + ".mid", p + ".cvcx"]} for p, _ in copies]
    refused = set(run_all(program, env, folder, base + "-first", first))
    read = [(p, what) for p, what in copies if p not in refused]
    again = [{"in": p + ".cvcx", "out": p + ".again.mid"} for p, _ in read]
    not_reopened = set(run_all(program, env, folder, base + "-again", again))
    divergences = []
    for p, what in read:
        if p + ".cvcx" in not_reopened or not os.path.isfile(p + ".again.mid"):
            divergences.append("%s: the score file written does not open again" % what)
            continue
        a, b = played(p + ".mid"), played(p + ".again.mid")
        if a != b:
            divergences.append("%s: %s" % (what, first_difference(a, b)))
    return len(read), len(refused), divergences


def main():
    args = sys.argv[1:]
    listed = "--list" in args
    args = [a for a in args if a != "--list"]
    program, documents = args[0], args[1:]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for document in documents:
            try:
                read, refused, divergences = sweep(program, env, folder, document)
            except RuntimeError as e:
                print("FAIL %s: %s" % (document, e))
                failed = True
                continue
            print("%s: %d copies read, %d refused, %d divergences"
                  % (os.path.basename(document), read, refused, len(divergences)))
            for d in divergences if listed else divergences[:20]:
                print("FAIL " + d)
            failed = failed or bool(divergences)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
