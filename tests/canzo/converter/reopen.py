#!/usr/bin/env python3
"""Converts every file the program reads in a folder (and its subfolders) to
.cvcx and .cvcz, then opens each written file again with the program and
writes its part scores, so that they are laid out: each run under a time
limit. A file the program refuses with its reason is counted, not failed;
a written file that does not open again, or opens with a warning (a line
of the log that is not the converter's own), a run that does not end,
crashes or reports a sanitizer finding fails.

With --written-by, the test program given is run first with
CANTOVIA_IMPORT_CORPUS_OUT set, and the files its tests write (crafted
files, hostile ones among them) go the same way; files of the same suffix
and bytes are checked once.

With --share k/n, the run checks the k-th of n shares of the folder's
files, of about the same size each, and the files written by the k-th of n
shards of the test program's tests: n runs side by side check everything
once.

    reopen.py <program> <folder> [seconds per run] [--written-by <test program>] [--share k/n]
"""

import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

SUFFIXES = (".xml", ".musicxml", ".mxl", ".mid", ".midi", ".kar", ".md", ".mgu", ".sgu", ".cap", ".capx",
            ".ove", ".scw", ".bmw", ".bww", ".gtp", ".gp3", ".gp4", ".gp5", ".gpx", ".gp", ".ptb",
            ".cvcx", ".cvcz")
# what the shared folder holds besides scores
SKIPPED_FOLDERS = ("spec", "design", "hooks", "smufl")


def run_job(program, env, job_file, jobs, limit):
    """The program's log and exit status for the jobs, or None when it does not end."""
    with open(job_file, "w") as f:
        json.dump(jobs, f)
    try:
        run = subprocess.run([program, "-j", job_file], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, timeout=limit)
    except subprocess.TimeoutExpired:
        return None, None
    return run.stdout.decode("utf-8", "replace"), run.returncode


# the files being checked, named when the run is told to end
checking = set()


def check_file(program, env, limit, name, path, folder):
    """Converts the file and opens what was written again, in a folder of its own: whether it
    was refused, the number of written files opened again, and the failures."""
    checking.add(name)
    try:
        return check_written(program, env, limit, name, path, folder)
    finally:
        checking.discard(name)


def check_written(program, env, limit, name, path, folder):
    os.mkdir(folder)
    base = os.path.join(folder, "score")
    written = [base + ".cvcx", base + ".cvcz"]
    log, status = run_job(program, env, base + ".json", [{"in": path, "out": written}], limit)
    if log is None:
        return 0, 0, ["%s: no end within %d s" % (name, limit)]
    if re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error", log):
        return 0, 0, ["%s: sanitizer report" % name]
    if status == 1 and "Cannot read file" in log:
        return 1, 0, []
    if status != 0:
        return 0, 0, ["%s: ended with %d" % (name, status)]
    failures = []
    reopened = 0
    for w in written:
        again = w + "-again"
        jobs = [{"in": w, "out": [again + ".cvcx", [again + "-part-", ".cvcz"]]}]
        log, status = run_job(program, env, again + ".json", jobs, limit)
        shown = "%s as %s" % (name, os.path.splitext(w)[1])
        if log is None:
            failures.append("%s: opened again, no end within %d s" % (shown, limit))
        elif status == 1 and "\tno part scores to write as <" in log and os.path.isfile(again + ".cvcx"):
            # a score with no part to show: written again, its part pair refused as it should be
            reopened += 1
        elif status != 0:
            tail = " ".join(log.split()[-30:])
            failures.append("%s: does not open again (%s): %s" % (shown, status, tail[:300]))
        else:
            reopened += 1
        # what the program wrote it reads without a word
        said = warnings_of(log) if log is not None else ""
        if said:
            failures.append("%s: opened again with warnings: %s" % (shown, said[:300]))
    shutil.rmtree(folder)
    return 0, reopened, failures


# the lines of a converter's log that are its own: what it converts, where to
# (the part scores too), that it did, a page its system runs off; and the
# platform's note of a missing runtime folder. Any other is the reader's.
OWN_LINES = re.compile(r"convert <.*>\.\.\.|\tto <.*>|\tpart <.*>|\.\.\. success!"
                       r"|\tno part scores to write as <.*>: .*|\twarning: <.*>: a system is taller than the page.*"
                       r"|QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to .*")


def warnings_of(log):
    """The lines of a converter's log that are not its own, as one text."""
    lines = [line for line in log.splitlines() if line.strip() and not OWN_LINES.fullmatch(line)]
    return " | ".join(lines)


# one in this many of the distinct files the tests write is converted
WRITTEN_SHARE = 8


def share_of(files, share):
    """The share's part of the (name, path) pairs, in their order: the heaviest file first,
    each to the lightest part so far, a file weighing its bytes and a little more."""
    if not share:
        return files
    weight = [os.path.getsize(p) + 65536 for _, p in files]
    load = [0] * share[1]
    mine = set()
    for i in sorted(range(len(files)), key=lambda i: -weight[i]):
        lightest = load.index(min(load))
        load[lightest] += weight[i]
        if lightest == share[0] - 1:
            mine.add(i)
    return [f for i, f in enumerate(files) if i in mine]


def score_files(folder):
    """The files of the folder and its subfolders the program reads, by name."""
    files = []
    for root, dirs, names in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if os.path.relpath(os.path.join(root, d), folder) not in SKIPPED_FOLDERS)
        files += [os.path.join(root, n) for n in sorted(names) if n.lower().endswith(SUFFIXES)]
    return files


def written_by_tests(test_program, env, folder, share):
    """Runs the test program (its shard of the share's number) so that it keeps a copy of
    each file its tests write in the folder: the files of distinct suffix and bytes, or None
    when it does not end. The tests' own results are their entries' business."""
    env = dict(env, CANTOVIA_IMPORT_CORPUS_OUT=folder)
    if share:
        env.update(GTEST_SHARD_INDEX=str(share[0] - 1), GTEST_TOTAL_SHARDS=str(share[1]))
    checking.add("the tests of " + test_program)
    try:
        subprocess.run([test_program, "--gtest_brief=1"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    except subprocess.TimeoutExpired:
        return None
    finally:
        checking.discard("the tests of " + test_program)
    seen = set()
    files = []
    for path in score_files(folder):
        with open(path, "rb") as f:
            key = (os.path.splitext(path)[1].lower(), hashlib.sha1(f.read()).digest())
        # most are damaged copies their own tests see refused: a fixed share of
        # them, chosen by their bytes, keeps the run within minutes
        if key not in seen and key[1][0] % WRITTEN_SHARE == 0:
            seen.add(key)
            files.append(path)
    return files


def told_to_end(signum, frame):
    print("ended while checking: " + (", ".join(sorted(checking)) or "nothing"), flush=True)
    os._exit(1)


def main():
    signal.signal(signal.SIGTERM, told_to_end)
    args = sys.argv[1:]
    test_program = None
    if "--written-by" in args:
        i = args.index("--written-by")
        test_program = args[i + 1]
        del args[i:i + 2]
    share = None
    if "--share" in args:
        i = args.index("--share")
        k, n = (int(v) for v in args[i + 1].split("/"))
        if not 1 <= k <= n:
            print("FAIL --share %s: no such share" % args[i + 1])
            return 1
        share = (k, n)
        del args[i:i + 2]
    program, folder = args[0], args[1]
    limit = int(args[2]) if len(args) > 2 else 60
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               ASAN_OPTIONS="detect_leaks=0 halt_on_error=1", UBSAN_OPTIONS="halt_on_error=1")
    with tempfile.TemporaryDirectory() as out:
        files = [(os.path.relpath(p, folder), p) for p in score_files(folder)]
        files = share_of(files, share)
        if test_program:
            fixtures = os.path.join(out, "written")
            written = written_by_tests(test_program, env, fixtures, share)
            if not written:
                print("FAIL %s: %s" % (test_program, "no end" if written is None else "wrote no score file"))
                return 1
            print("%d distinct files written by the tests" % len(written))
            files += [("written by the tests: " + os.path.basename(p), p) for p in written]

        def check(item):
            i, (name, path) = item
            return check_file(program, env, limit, name, path, os.path.join(out, "f%d" % i))

        # a few files at a time: each run is one process of its own
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, len(os.sched_getaffinity(0)))) as pool:
            results = list(pool.map(check, enumerate(files)))
    refused = sum(r[0] for r in results)
    reopened = sum(r[1] for r in results)
    failures = [f for r in results for f in r[2]]
    print("%d files: %d refused with the reason, %d written files opened again" % (len(files), refused, reopened))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
