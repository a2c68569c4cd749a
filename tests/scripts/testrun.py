#!/usr/bin/env python3
"""The test run's own scripts, as scripts/test.sh and CTest use them:

- programfiles.sh lists what bears the program's names in a home (and at
  the top of a temporary folder), and nothing of what other programs keep
  there, so that a test run compares only the program's files before and
  after, while the user's other programs write beside them;
- testenv.sh runs an entry in a home and a temporary folder of its own,
  keeps the command's status, fails an entry that leaves files behind, and
  ends one that runs past its --seconds, with the test that was running
  named and what it started stopped.

    testrun.py <scripts folder> <test program with the RunningTest suite>
"""

import os
import subprocess
import sys
import tempfile
import time

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def write(path, text="x"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def listing(scripts, home, left_out, depth=None):
    options = ["--depth", str(depth)] if depth else []
    run = subprocess.run(["bash", os.path.join(scripts, "programfiles.sh")] + options + [home] + left_out,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
    check(run.returncode == 0, "programfiles.sh ended with %d: %s" % (run.returncode, run.stderr))
    return run.stdout.splitlines()


def paths_of(lines, home):
    return {os.path.relpath(line.rsplit(" ", 3)[0], home) for line in lines}


def program_files(scripts):
    with tempfile.TemporaryDirectory() as home:
        others = [".cache/mesa_shader_cache/index", ".cache/openbox/openbox.log", ".config/pulse/cookie",
                  ".npm/_logs/debug.log", ".local/share/recently-used.xbel"]
        own = [".config/Cantovia/Cantovia3.ini", ".local/share/Cantovia/Cantovia3/session",
               "Documents/Cantovia3/Scores/a.cvcz", ".cache/canzo_app_tests/qmlcache/a.qmlc",
               ".local/share/cantovia_testendpoints/b"]
        clone = os.path.join(home, "src", "cantovia")
        for p in others + own:
            write(os.path.join(home, p))
        write(os.path.join(clone, "build", "Testing", "LastTest.log"))
        before = listing(scripts, home, [clone])
        listed = paths_of(before, home)
        # each file of the program's and the folders that bear its names, nothing else
        expected = set(own) | {".config/Cantovia", ".local/share/Cantovia", ".local/share/Cantovia/Cantovia3",
                               "Documents/Cantovia3", "Documents/Cantovia3/Scores", ".cache/canzo_app_tests",
                               ".cache/canzo_app_tests/qmlcache", ".local/share/cantovia_testendpoints"}
        check(listed == expected, "listed %s, expected %s" % (sorted(listed), sorted(expected)))

        # what changes, and whether the listing says so (naming the path)
        later = time.time() + 10
        cases = [
            ("another program's file written again", lambda: os.utime(os.path.join(home, others[0]), (later, later)),
             None),
            ("another program's new folder", lambda: os.makedirs(os.path.join(home, ".cache", "newprogram", "d")),
             None),
            ("another program's new file", lambda: write(os.path.join(home, ".config", "pulse", "new")), None),
            ("the clone's build, left out", lambda: write(os.path.join(clone, "build", "more.log")), None),
            ("a file in the program's settings", lambda: write(os.path.join(home, ".config", "Cantovia", "x")),
             ".config/Cantovia/x"),
            ("the program's session removed",
             lambda: os.remove(os.path.join(home, ".local/share/Cantovia/Cantovia3/session")),
             ".local/share/Cantovia/Cantovia3/session"),
            ("a score written again", lambda: os.utime(os.path.join(home, own[2]), (later, later)), own[2]),
            ("a test program's folder", lambda: write(os.path.join(home, ".config", "canzo_view_tests", "y")),
             ".config/canzo_view_tests/y"),
        ]
        for what, change, named in cases:
            change()
            after = listing(scripts, home, [clone])
            changed = paths_of(set(before) ^ set(after), home)
            if named is None:
                check(not changed, "%s: listed as changed: %s" % (what, sorted(changed)))
            else:
                check(named in changed, "%s: %s not among the changes %s" % (what, named, sorted(changed)))
            before = after


def temporary_files(scripts):
    """In a temporary folder, only its own entries count: deeper down lie the homes of other
    sessions, and other runs of the tests."""
    with tempfile.TemporaryDirectory() as tmp:
        for p in ["other-session/home/.config/Cantovia/Cantovia3.ini", "cantovia-score.cvcz",
                  "canzo_app_tests-AbCdEf/settings.ini", "cantovia-test.XyZ123/home/x", "other.log"]:
            write(os.path.join(tmp, p))
        listed = paths_of(listing(scripts, tmp, [os.path.join(tmp, "cantovia-test.*")], depth=1), tmp)
        expected = {"cantovia-score.cvcz", "canzo_app_tests-AbCdEf", "canzo_app_tests-AbCdEf/settings.ini"}
        check(listed == expected, "in the temporary folder listed %s, expected %s" % (sorted(listed), sorted(expected)))


def testenv(scripts, args, seconds=None, timeout=120):
    """The status, standard error and duration of an entry run by testenv.sh."""
    command = ["bash", os.path.join(scripts, "testenv.sh")]
    if seconds:
        command += ["--seconds", str(seconds)]
    start = time.monotonic()
    run = subprocess.run(command + args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                         timeout=timeout)
    return run.returncode, run.stdout, time.monotonic() - start


def running(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            return "\nState:\tZ" not in f.read()
    except FileNotFoundError:
        return False


def test_entries(scripts, test_program):
    with tempfile.TemporaryDirectory() as out:
        env_file = os.path.join(out, "env")
        status, log, _ = testenv(scripts, ["sh", "-c", 'for v in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME '
                                           'XDG_STATE_HOME XDG_RUNTIME_DIR TMPDIR; do eval echo \\$$v; done >' + env_file])
        check(status == 0, "the folders: status %d: %s" % (status, log))
        folders = open(env_file).read().split()
        entry = os.path.dirname(folders[0]) if folders else ""
        check(len(set(folders)) == 7 and all(os.path.dirname(f) == entry for f in folders),
              "HOME, the XDG folders and TMPDIR not apart in one entry folder: %s" % folders)
        check(entry and not os.path.exists(entry), "the entry folder %s stayed" % entry)

        status, log, _ = testenv(scripts, ["sh", "-c", "exit 3"])
        check(status == 3, "the command's status 3 came back as %d" % status)

        status, log, _ = testenv(scripts, ["sh", "-c", 'mkdir "$TMPDIR/kept" && touch "$TMPDIR/kept/left.txt"'])
        check(status == 1 and "kept/left.txt" in log, "a file left behind: status %d: %s" % (status, log))

        # a command that outlives its limit, with a server of its own beside it
        pid_file = os.path.join(out, "server")
        status, log, took = testenv(scripts, ["sh", "-c", "sleep 1000 & echo $! >%s; exec sleep 1000" % pid_file],
                                    seconds=2)
        check(status == 1 and "no end within 2 s" in log, "past the limit: status %d: %s" % (status, log))
        check(took < 30, "past the limit: ended after %.0f s" % took)
        server = int(open(pid_file).read()) if os.path.exists(pid_file) else 0
        check(server and not running(server), "the server %d the command started still runs" % server)

        # a test program names the test it was running when it was told to end
        status, log, took = testenv(scripts, [test_program, "--gtest_filter=RunningTest.DISABLED_RunsPastItsEntrysLimit",
                                              "--gtest_also_run_disabled_tests"], seconds=5)
        check(status == 1 and "SIGTERM: ended while RunningTest.DISABLED_RunsPastItsEntrysLimit ran" in log
              and "no end within 5 s" in log, "the running test: status %d: %s" % (status, log))
        check(took < 40, "the running test: ended after %.0f s" % took)


def main():
    scripts, test_program = sys.argv[1], sys.argv[2]
    program_files(scripts)
    temporary_files(scripts)
    test_entries(scripts, test_program)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
