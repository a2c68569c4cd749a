#!/usr/bin/env python3
"""Every CTest entry of the build ends well inside the time a CI run has for
the build and all tests: each has a TIMEOUT of at most half an hour, and
each that runs under scripts/testenv.sh has a --seconds limit below its
TIMEOUT, so that the entry's own limit ends it first and the output names
what it waited for.

    entrylimits.py <build folder>
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

MOST_SECONDS = 1800


def entries(build):
    """CTest's list of the build's entries, read from a copy of its test files: CTest writes a
    log of each listing where it runs, which would take the place of the running suite's."""
    with tempfile.TemporaryDirectory() as copy:
        for root, dirs, names in os.walk(build):
            dirs[:] = [d for d in dirs if d not in ("CMakeFiles", "Testing")]
            if "CTestTestfile.cmake" in names:
                target = os.path.join(copy, os.path.relpath(root, build))
                os.makedirs(target, exist_ok=True)
                shutil.copy(os.path.join(root, "CTestTestfile.cmake"), target)
        return subprocess.run(["ctest", "--test-dir", copy, "--show-only=json-v1"], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=300)


def main():
    build = sys.argv[1]
    run = entries(build)
    if run.returncode != 0:
        print("FAIL ctest --show-only: %s" % run.stderr)
        return 1
    tests = json.loads(run.stdout)["tests"]
    failures = []
    for t in tests:
        properties = {p["name"]: p["value"] for p in t.get("properties", [])}
        timeout = float(properties.get("TIMEOUT", 0))
        command = t.get("command", [])
        if not 0 < timeout <= MOST_SECONDS:
            failures.append("%s: TIMEOUT %s" % (t["name"], properties.get("TIMEOUT", "none")))
        if any(c.endswith("/testenv.sh") for c in command):
            seconds = float(command[command.index("--seconds") + 1]) if "--seconds" in command else 0
            if not 0 < seconds < timeout:
                failures.append("%s: testenv.sh --seconds %s, TIMEOUT %s" % (t["name"], seconds or "none", timeout))
        elif not t["name"].endswith(("_NOT_BUILT", "_CANNOT_LIST")):
            failures.append("%s: not run by testenv.sh: %s" % (t["name"], " ".join(command)))
    print("%d entries" % len(tests))
    for f in failures:
        print("FAIL " + f)
    return 1 if failures or not tests else 0


if __name__ == "__main__":
    sys.exit(main())
