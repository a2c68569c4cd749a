#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb) with a window manager
# managing its screen (scripts/windowmanager.sh), as on a desktop:
#   xserver.sh [-s "SERVER ARGUMENTS"] COMMAND [ARGUMENTS...]
# The server chooses its display number itself and reports it once it takes
# connections, so that servers started side by side never share one. Clients
# need the cookie of its authority file. The server and its files go when the
# command ends; the exit status is the command's.
set -uo pipefail

server_args=(-screen 0 1280x1024x24)
if [ "${1:-}" = "-s" ]; then
  read -r -a server_args <<<"${2:-}"
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "xserver.sh: no command given" >&2
  exit 2
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/xserver.XXXXXX")
server=
stop_server() {
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
    kill "$server" 2>/dev/null
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 130' INT TERM

# the server reads every cookie of its authority file; the clients' entry
# names the display, known only once the server runs
: >"$folder/display"
cookie=$(mcookie)
export XAUTHORITY="$folder/authority"
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
# its drawing library's shader cache goes to the server's folder, not to the home
mkdir "$folder/cache"
XDG_CACHE_HOME="$folder/cache" Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp "${server_args[@]}" 3>"$folder/display" \
  </dev/null >"$folder/log" 2>&1 &
server=$!

display=
for _ in $(seq 600); do
  display=$(tr -dc '0-9' <"$folder/display")
  if [ -n "$display" ] || ! kill -0 "$server" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "xserver.sh: Xvfb did not start within 60 s:" >&2
  cat "$folder/log" >&2
  exit 1
fi
xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie"
export DISPLAY=":$display"

bash "$(dirname "$0")/windowmanager.sh" "$@"
