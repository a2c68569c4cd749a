#!/usr/bin/env bash
# Runs a command on the X server of $DISPLAY with a window manager (openbox,
# Debian's default configuration) managing the screen, as on a desktop:
# windows get frames, clicks activate and focus them through the window
# manager. The window manager is stopped afterwards; the exit status is the
# command's.
set -uo pipefail

if [ -z "${DISPLAY:-}" ]; then
  echo "windowmanager.sh: no X server (DISPLAY is not set)" >&2
  exit 1
fi

# the server answers a client before the window manager is started
answered=0
for _ in $(seq 600); do
  if xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1; then
    answered=1
    break
  fi
  sleep 0.1
done
if [ $answered -ne 1 ]; then
  echo "windowmanager.sh: the X server of $DISPLAY did not answer within 60 s" >&2
  exit 1
fi

# its log goes to a folder of its own, removed afterwards
wm_cache=$(mktemp -d)
wm=
start_wm() {
  XDG_CACHE_HOME="$wm_cache" openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml &
  wm=$!
}
stop_wm() {
  if [ -n "$wm" ] && kill -0 "$wm" 2>/dev/null; then
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  rm -rf "$wm_cache"
}
trap stop_wm EXIT
trap 'exit 130' INT TERM

# it manages the screen once the root window names its check window; a busy
# machine may take long to start it, and one that ends before (it could not
# open the display) is started again, three times at most
managed=0
starts=0
for _ in $(seq 600); do
  if [ -z "$wm" ] || ! kill -0 "$wm" 2>/dev/null; then
    if [ $starts -ge 3 ]; then
      break
    fi
    starts=$((starts + 1))
    start_wm
  fi
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    managed=1
    break
  fi
  sleep 0.1
done
if [ $managed -ne 1 ]; then
  echo "windowmanager.sh: openbox did not take the screen of $DISPLAY within 60 s ($starts starts)" >&2
  exit 1
fi

"$@"
