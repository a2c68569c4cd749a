#!/bin/sh
# Runs a command on a D-Bus session of its own, with a Secret Service whose
# throw-away keyring is unlocked: the user's own keyring is never touched.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/run" "$home/data"
chmod 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" CANTOVIA_SECRET_SESSION=1
rc=0
dbus-run-session -- sh -c '
  printf "test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
  exec "$@"' sh "$@" || rc=$?
exit $rc
