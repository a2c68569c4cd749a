#!/usr/bin/env python3
"""Converts every MusicXML document of the folders given to MusicXML with the
program, and that again, in one run each, and checks that every bar lasts as
long in both as in the document: per bar the furthest point its notes,
backups and forwards reach in any part, a bar without notes lasting its time
signature. Documents the program is known to refuse are listed below with
the reason; such a document that is read fails too.

    roundtripbars.py <program> <folder>...
"""

import fractions
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

# Documents the program refuses, and why.
REFUSED = {
    "time-129-beats.musicxml": "a time signature of more beats than a score holds",
}

F = fractions.Fraction


def root_of(path):
    if path.endswith(".mxl"):
        with zipfile.ZipFile(path) as z:
            container = ET.fromstring(z.read("META-INF/container.xml"))
            return ET.fromstring(z.read(container.find(".//rootfile").get("full-path")))
    return ET.parse(path).getroot()


def bar_lengths(root):
    """Each bar's length in whole notes, the longest of its parts."""
    parts = []
    for part in root.findall("part"):
        divisions = 1
        signature = F(1)
        lengths = []
        for measure in part.findall("measure"):
            pos = F(0)
            length = F(0)
            for el in measure:
                if el.tag == "attributes":
                    if el.findtext("divisions"):
                        divisions = int(float(el.findtext("divisions")))
                    beats = el.findtext("time/beats")
                    if beats and beats.isdigit():
                        signature = F(int(beats), int(el.findtext("time/beat-type")))
                elif el.tag in ("backup", "forward"):
                    d = F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    pos = max(F(0), pos - d) if el.tag == "backup" else pos + d
                    length = max(length, pos)
                elif el.tag == "note":
                    if el.find("chord") is not None or el.find("grace") is not None:
                        continue
                    pos += F(int(float(el.findtext("duration", "0"))), 4 * divisions)
                    length = max(length, pos)
            lengths.append(length if length else signature)
        parts.append(lengths)
    return [max(bar) for bar in zip(*parts)] if parts else []


def main():
    program, folders = sys.argv[1], sys.argv[2:]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    files = []
    for folder in folders:
        files += [os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.endswith((".xml", ".mxl", ".musicxml"))]
    failures = []
    kept = 0
    refused = 0
    with tempfile.TemporaryDirectory() as out:
        for path in files:
            name = os.path.basename(path)
            base = os.path.join(out, name)
            once, twice = base + ".once.musicxml", base + ".twice.musicxml"
            job = base + ".json"
            with open(job, "w") as f:
                json.dump([{"in": path, "out": once}, {"in": once, "out": twice}], f)
            try:
                run = subprocess.run([program, "-j", job], env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, timeout=120)
            except subprocess.TimeoutExpired:
                failures.append("%s: no end within 120 s" % name)
                continue
            log = run.stdout.decode("utf-8", "replace")
            if name in REFUSED:
                if run.returncode == 1 and "Cannot read file" in log:
                    refused += 1
                else:
                    failures.append("%s: listed as refused, but read" % name)
                continue
            if run.returncode != 0 or not os.path.isfile(twice):
                failures.append("%s: ended with %d: %s" % (name, run.returncode, " ".join(log.split())[-200:]))
                continue
            theirs = bar_lengths(root_of(path))
            first, second = bar_lengths(root_of(once)), bar_lengths(root_of(twice))
            if theirs == first == second:
                kept += 1
                continue
            differing = [(i + 1, str(a), str(b), str(c)) for i, (a, b, c) in enumerate(zip(theirs, first, second))
                         if not a == b == c][:3]
            failures.append("%s: %d, %d and %d bars, first differing (bar, document, once, twice): %s"
                            % (name, len(theirs), len(first), len(second), differing))
    for f in failures:
        print("FAILED " + f)
    print("documents: %d, every bar kept written once and twice: %d, refused as listed: %d, failed: %d"
          % (len(files), kept, refused, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
