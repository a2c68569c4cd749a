#!/usr/bin/env python3
"""Converts every MusicXML file of a folder (and its subfolders) to SVG on a
single processor, then twice on every processor the test may use, and
compares the written pages byte for byte with the first run's: neither the
program's threads nor where its memory lies may change what it writes. A
file the program refuses is refused every time.

    samebytes.py <program> <folder> [seconds per run]
"""

import filecmp
import json
import os
import subprocess
import sys
import tempfile

SUFFIXES = (".xml", ".musicxml", ".mxl")
# exit code ctest counts as skipped
SKIPPED = 77


def convert(program, env, files, out, cores, limit):
    """The program's exit status for one job converting every file into its own folder."""
    jobs = []
    for i, path in enumerate(files):
        folder = os.path.join(out, "f%d" % i)
        os.mkdir(folder)
        jobs.append({"in": path, "out": os.path.join(folder, "page.svg")})
    job_file = os.path.join(out, "jobs.json")
    with open(job_file, "w") as f:
        json.dump(jobs, f)
    run = subprocess.run([program, "-j", job_file], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, timeout=limit * max(1, len(files)),
                         preexec_fn=lambda: os.sched_setaffinity(0, cores))
    return run.returncode


def main():
    program, folder = sys.argv[1], sys.argv[2]
    limit = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    cores = sorted(os.sched_getaffinity(0))
    if len(cores) < 2:
        print("one processor only: nothing to compare")
        return SKIPPED
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        files += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(SUFFIXES)]
    failures = []
    pages = 0
    with tempfile.TemporaryDirectory() as one:
        status_one = convert(program, env, files, one, cores[:1], limit)
        for run in (1, 2):
            with tempfile.TemporaryDirectory() as many:
                status_many = convert(program, env, files, many, cores, limit)
                if status_one != status_many:
                    failures.append("exit status %d on one processor, %d on %d (run %d)"
                                    % (status_one, status_many, len(cores), run))
                for i, path in enumerate(files):
                    name = os.path.relpath(path, folder)
                    a, b = os.path.join(one, "f%d" % i), os.path.join(many, "f%d" % i)
                    written_a, written_b = sorted(os.listdir(a)), sorted(os.listdir(b))
                    if written_a != written_b:
                        failures.append("%s: %s on one processor, %s on many (run %d)"
                                        % (name, written_a, written_b, run))
                        continue
                    pages += len(written_a)
                    _, differ, errors = filecmp.cmpfiles(a, b, written_a, shallow=False)
                    for page in differ + errors:
                        failures.append("%s: %s differs (run %d)" % (name, page, run))
    print("%d files, %d pages compared on 1 and %d processors" % (len(files), pages, len(cores)))
    for f in failures:
        print("FAIL " + f)
    if pages == 0:
        print("FAIL no page written")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
