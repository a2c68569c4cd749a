#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Fails when the build fails,
# when a test fails, when the tests leave anything in their temporary folder, and when they
# change the home of the user who runs them.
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
# What the tests might change of the home of the user who runs them: its dot
# folders three levels deep, with the times their entries were changed.
home_listing() {
  find "$HOME" -mindepth 1 -maxdepth 3 -path "$HOME/.*" -printf '%p %y %T@\n' 2>/dev/null | sort
}
home_before="$(mktemp)"
trap 'rm -rf "$TEST_TMPDIR" "$home_before"' EXIT
home_listing >"$home_before"
status=0
# Tests that need a real window get one from a virtual X server of their own, with a window
# manager on it as on a desktop; every test entry runs in a home and a temporary folder of its
# own (scripts/testenv.sh), inside this run's.
TMPDIR="$TEST_TMPDIR" bash scripts/xserver.sh \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CANTOVIA_JOBS:-$(nproc)}" --no-tests=error \
  || status=$?
changed="$(home_listing | diff "$home_before" - | grep '^[<>]' || true)"
if [ -n "$changed" ]; then
  echo "The tests changed the home of the user who ran them ($HOME):" >&2
  printf '%s\n' "$changed" | head -n 200 >&2
  status=1
fi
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
