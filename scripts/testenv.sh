#!/usr/bin/env bash
# Runs one test entry in a folder of its own:
#   testenv.sh [--seconds N] COMMAND [ARGUMENTS...]
# HOME, the XDG folders, the runtime folder and TMPDIR lie in that folder, so
# that no test reads or writes the home of the user who runs the suite and no
# entry finds what another left. With --seconds, a command that has not ended
# after N seconds is told to end (SIGTERM, to it and to what it started; the
# test programs then name the test that was running) and the entry fails,
# saying so. When the command ends, every process that still runs with the
# entry's environment (servers the test started: X, window manager,
# PulseAudio, D-Bus, the program) is stopped and the folder removed. A
# watcher outside the entry's process group does the same when the entry
# itself is killed, as ctest kills an entry that runs out of time. The exit
# status is the command's; an entry that passed but left files in its
# temporary folder fails, naming them.
set -uo pipefail

# Whether the process runs (a zombie has ended).
running() {
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}

# Stops the processes that run with the folder's mark, then removes the
# folder; prints what had to be stopped.
clean_up() {
  local folder=$1 pids=() p
  for p in $(grep -lzxF "CANTOVIA_TEST_ENTRY=$folder" /proc/[0-9]*/environ 2>/dev/null); do
    p=${p#/proc/}
    p=${p%/environ}
    [ "$p" = "$$" ] || pids+=("$p")
  done
  if [ ${#pids[@]} -gt 0 ]; then
    for p in "${pids[@]}"; do
      echo "testenv.sh: stopped what the test left running: $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)" >&2
    done
    kill "${pids[@]}" 2>/dev/null
    for _ in $(seq 50); do
      local alive=0
      for p in "${pids[@]}"; do
        # a zombie waits only for its parent
        running "$p" && alive=1
      done
      [ $alive -eq 0 ] && break
      sleep 0.1
    done
    kill -9 "${pids[@]}" 2>/dev/null
  fi
}

if [ "${1:-}" = "--watch" ]; then
  # the watcher: waits for the entry's shell to end
  entry=$2
  folder=$3
  while kill -0 "$entry" 2>/dev/null; do
    sleep 1
  done
  if [ -d "$folder" ]; then
    clean_up "$folder"
    rm -rf "$folder"
  fi
  exit 0
fi

seconds=
if [ "${1:-}" = "--seconds" ]; then
  seconds=${2:-}
  shift 2 || true
  if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "testenv.sh: --seconds needs a whole number of seconds" >&2
    exit 2
  fi
fi
if [ $# -eq 0 ]; then
  echo "testenv.sh: no command given" >&2
  exit 2
fi
limit=()
if [ -n "$seconds" ]; then
  # the command and what it starts form a process group of their own, told
  # to end together; what still runs 20 s later is killed
  limit=(timeout --kill-after=20 "$seconds")
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/cantovia-test.XXXXXX")
# open to the unprivileged user some tests run as, as /tmp is
chmod 755 "$folder"
mkdir -p "$folder/home" "$folder/config" "$folder/data" "$folder/cache" "$folder/state" "$folder/runtime" "$folder/tmp"
chmod 700 "$folder/runtime"
chmod 1777 "$folder/tmp"

env -u CANTOVIA_TEST_ENTRY setsid -f bash "$0" --watch "$$" "$folder" </dev/null >/dev/null 2>&1

status=0
started=$SECONDS
CANTOVIA_TEST_ENTRY="$folder" HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
  XDG_CACHE_HOME="$folder/cache" XDG_STATE_HOME="$folder/state" XDG_RUNTIME_DIR="$folder/runtime" \
  TMPDIR="$folder/tmp" "${limit[@]}" env -u DBUS_SESSION_BUS_ADDRESS "$@" || status=$?
# timeout's own statuses, once the time is up
if [ -n "$seconds" ] && [ $((SECONDS - started)) -ge "$seconds" ] && { [ $status -eq 124 ] || [ $status -eq 137 ]; }; then
  echo "testenv.sh: no end within $seconds s, stopped: $*" >&2
  status=1
fi

clean_up "$folder"
# Qt makes a runtime folder for a user whose session has none, and keeps it:
# only an empty one is no test's
find "$folder/tmp" -mindepth 1 -maxdepth 1 -type d -name 'runtime-*' -empty -delete
left="$(find "$folder/tmp" -mindepth 1 | sed "s|^$folder/tmp/||" | sort)"
if [ -n "$left" ]; then
  echo "testenv.sh: the test left $(printf '%s\n' "$left" | wc -l) files and folders in its temporary folder:" >&2
  printf '%s\n' "$left" | head -n 200 >&2
  [ $status -eq 0 ] && status=1
fi
rm -rf "$folder"
exit "$status"
