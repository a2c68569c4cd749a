"""What the MusicXML scripts share: a document's root, plain or from its
compressed container; one converter run of a job file under a time limit;
and the round that writes every document of some folders as MusicXML, and
that export again, in one run each."""

import json
import os
import subprocess
import tempfile
import xml.etree.ElementTree as ET
import zipfile

SUFFIXES = (".xml", ".mxl", ".musicxml")

# Documents the program refuses, and why.
REFUSED = {
    "time-129-beats.musicxml": "a time signature of more beats than a score holds",
    "note-129-quarters.musicxml": "a note making its measure last more beats than a time signature holds",
}

# a document written twice may take this long
TWICE_LIMIT = 120


def root_of(path):
    """The score-partwise root of a document or of a compressed container."""
    if path.endswith(".mxl"):
        with zipfile.ZipFile(path) as z:
            container = ET.fromstring(z.read("META-INF/container.xml"))
            return ET.fromstring(z.read(container.find(".//rootfile").get("full-path")))
    return ET.parse(path).getroot()


def convert(program, env, job, jobs, limit=None):
    """Writes the jobs to the job file and runs the program on it: its exit
    code and its log (output and errors), or None when it has not ended
    within the limit in seconds."""
    with open(job, "w") as f:
        json.dump(jobs, f)
    try:
        run = subprocess.run([program, "-j", job], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, timeout=limit)
    except subprocess.TimeoutExpired:
        return None
    return run.returncode, run.stdout.decode("utf-8", "replace")


class TwiceExported:
    """Every document of the folders (in name order a folder), written as
    MusicXML and that export again. Iterating runs the program once a
    document and gives (name, document, first export, second export) for each
    written twice; a run that does not end, a listed document that is read
    and any other that is not written twice go to `failures`, a listed
    document refused counts in `refused`. The exports live until the
    iteration ends."""

    def __init__(self, program, folders):
        self.program = program
        self.files = []
        for folder in folders:
            self.files += [os.path.join(folder, f) for f in sorted(os.listdir(folder)) if f.endswith(SUFFIXES)]
        self.failures = []
        self.refused = 0

    def __iter__(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        with tempfile.TemporaryDirectory() as out:
            for path in self.files:
                name = os.path.basename(path)
                base = os.path.join(out, name)
                once, twice = base + ".once.musicxml", base + ".twice.musicxml"
                ended = convert(self.program, env, base + ".json",
                                [{"in": path, "out": once}, {"in": once, "out": twice}], TWICE_LIMIT)
                if ended is None:
                    self.failures.append("%s: no end within %d s" % (name, TWICE_LIMIT))
                    continue
                code, log = ended
                if name in REFUSED:
                    if code == 1 and "Cannot read file" in log:
                        self.refused += 1
                    else:
                        self.failures.append("%s: listed as refused, but read" % name)
                    continue
                if code != 0 or not os.path.isfile(twice):
                    self.failures.append("%s: ended with %d: %s" % (name, code, " ".join(log.split())[-200:]))
                    continue
                yield name, path, once, twice
