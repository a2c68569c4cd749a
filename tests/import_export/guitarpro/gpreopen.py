#!/usr/bin/env python3
"""Converts every Guitar Pro file of the folders given to a score file
(.cvcx) and to MusicXML with the program, the score and its part scores
(whose tablature gives each note's string and fret), then the score file
written to MusicXML again the same way, and compares the notes of the
MusicXML files: every note of every part the same (bar, onset, duration,
pitch, ties, string and fret).
A file that does not open, a score file that does not open again, and a
note that the saved score loses or changes fail. A few converter runs take
all the files, through job files.

    gpreopen.py <program> <folder>...
"""

import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mxlnotes  # noqa: E402

SUFFIXES = (".gtp", ".gp3", ".gp4", ".gp5", ".gpx", ".gp")
# a converter run of many files may take this long
RUN_LIMIT = 1800


def run_jobs(program, env, folder, name, jobs):
    """Runs the jobs through job files, going on after a job that fails:
    the log of each failed job by its index."""
    failed = {}
    start = 0
    while start < len(jobs):
        job_file = os.path.join(folder, "%s-%d.json" % (name, start))
        with open(job_file, "w") as f:
            json.dump(jobs[start:], f)
        try:
            run = subprocess.run([program, "-j", job_file], env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, timeout=RUN_LIMIT)
            log, status = run.stdout.decode("utf-8", "replace"), run.returncode
        except subprocess.TimeoutExpired:
            log, status = "no end within %d s" % RUN_LIMIT, -1
        os.remove(job_file)
        if status == 0:
            break
        # the jobs run in order: the first without all its files failed
        for i in range(start, len(jobs)):
            if not all(os.path.exists(o) for o in jobs[i]["out"] if isinstance(o, str)):
                break
        else:
            failed[len(jobs) - 1] = log
            break
        # the failed job's own lines
        failed[i] = " ".join(log[log.rfind("convert <"):].split())[:400]
        start = i + 1
    return failed


def check(program, env, folder, files):
    """Converts the files and the score files written from them: per file
    its failure, or None when its notes stayed the same."""
    written = []
    for i, path in enumerate(files):
        base = os.path.join(folder, "f%d" % i)
        written.append((base + ".cvcx", base + ".musicxml", base + "-again.musicxml"))
    first = [{"in": p, "out": [w[0], w[1], [w[1][:-9] + "-part-", ".musicxml"]]} for p, w in zip(files, written)]
    failed = run_jobs(program, env, folder, "import", first)
    opened = [i for i in range(len(files)) if i not in failed]
    again = [{"in": written[i][0], "out": [written[i][2], [written[i][2][:-9] + "-part-", ".musicxml"]]}
             for i in opened]
    failed_again = run_jobs(program, env, folder, "reopen", again)
    results = {}
    for i, log in failed.items():
        results[files[i]] = "does not open: " + log
    for k, log in failed_again.items():
        results[files[opened[k]]] = "its score file does not open again: " + log
    for i in opened:
        if files[i] in results:
            continue
        # the voices of a bar may come in another order
        before = sorted(mxlnotes.notes(written[i][1]) + part_notes(written[i][1]), key=repr)
        after = sorted(mxlnotes.notes(written[i][2]) + part_notes(written[i][2]), key=repr)
        results[files[i]] = None if before == after else differences(before, after)
    return results


def part_notes(score):
    """The notes of the part scores written beside a score's MusicXML file,
    each part score's as those of a part after the score's parts."""
    prefix = os.path.basename(score)[:-9] + "-part-"
    folder = os.path.dirname(score)
    names = sorted(n for n in os.listdir(folder) if n.startswith(prefix) and n.endswith(".musicxml"))
    notes = []
    for k, name in enumerate(names):
        notes += [(1000 + k,) + n[1:] for n in mxlnotes.notes(os.path.join(folder, name))]
    return notes


def differences(before, after):
    lost = list(before)
    added = []
    for n in after:
        if n in lost:
            lost.remove(n)
        else:
            added.append(n)
    shown = ["lost " + mxlnotes.describe(n) for n in lost[:3]] + ["new " + mxlnotes.describe(n) for n in added[:3]]
    return "%d notes before, %d after; %d lost, %d new: %s" % (len(before), len(after), len(lost), len(added),
                                                              "; ".join(shown))


def main():
    program, folders = sys.argv[1], sys.argv[2:]
    files = []
    for folder in folders:
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            files += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(SUFFIXES)]
    if not files:
        print("FAIL: no Guitar Pro files in %s" % ", ".join(folders))
        return 1
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    workers = max(1, min(2, os.cpu_count() or 1))
    with tempfile.TemporaryDirectory() as out:
        shares = [files[k::workers] for k in range(workers)]
        folders = []
        for k in range(workers):
            folders.append(os.path.join(out, "w%d" % k))
            os.mkdir(folders[-1])
        results = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            for r in pool.map(lambda k: check(program, env, folders[k], shares[k]), range(workers)):
                results.update(r)
    failures = sorted((f, why) for f, why in results.items() if why)
    print("%d files: %d with the same notes after the score is saved and opened again, %d not" % (
        len(files), len(files) - len(failures), len(failures)))
    for f, why in failures:
        print("FAIL %s: %s" % (f, why))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
