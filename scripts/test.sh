#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Fails when the build fails,
# when a test fails, and when the tests leave anything in their temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR="${CANTOVIA_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
# The tests' temporary folder is one of this run's own, open to every user as /tmp is (some
# tests run as "nobody"), so that what they leave is theirs alone, whatever else the machine
# writes to /tmp.
TEST_TMPDIR="$(mktemp -d "${TMPDIR:-/tmp}/cantovia-tests.XXXXXX")"
trap 'rm -rf "$TEST_TMPDIR"' EXIT
chmod 1777 "$TEST_TMPDIR"
status=0
# Tests that need a real window get one from a virtual X server, whose own files stay where
# xvfb-run keeps them, with a window manager on it as on a desktop.
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/windowmanager.sh \
  env TMPDIR="$TEST_TMPDIR" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CANTOVIA_JOBS:-$(nproc)}" --no-tests=error \
  || status=$?
# Qt makes a runtime folder for a user whose session has none, and keeps it: only an empty
# one is no test's.
find "$TEST_TMPDIR" -mindepth 1 -maxdepth 1 -type d -name 'runtime-*' -empty -delete
left="$(find "$TEST_TMPDIR" -mindepth 1 | sed "s|^$TEST_TMPDIR/||" | sort)"
if [ -n "$left" ]; then
  echo "The tests left $(printf '%s\n' "$left" | wc -l) files and folders in their temporary folder:" >&2
  printf '%s\n' "$left" | head -n 200 >&2
  status=1
fi
exit "$status"
