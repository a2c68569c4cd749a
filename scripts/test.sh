#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Fails when the build fails,
# when a test fails, when the tests leave anything in the run's own home and temporary folder,
# and when they change the program's own files in the home of the user who runs them or in the
# system's temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR="${CANTOVIA_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen

# The run's own home, XDG folders, runtime folder and temporary folder, so that no test reaches
# the user's by any variable. The temporary folder is open to every user as /tmp is (some tests
# run as "nobody"); every test entry makes its own inside it (scripts/testenv.sh).
tmp_root="${TMPDIR:-/tmp}"
RUN_DIR="$(mktemp -d "$tmp_root/cantovia-tests.XXXXXX")"
before_dir="$(mktemp -d)"
trap 'rm -rf "$RUN_DIR" "$before_dir"' EXIT
chmod 755 "$RUN_DIR"
mkdir -p "$RUN_DIR"/{home,config,data,cache,state,runtime,tmp}
chmod 700 "$RUN_DIR/runtime"
chmod 1777 "$RUN_DIR/tmp"

# A test may still reach the user's real home (from the password database) or the system's
# temporary folder (a path written out): what bears the program's names there is compared
# before and after, and nothing else, since other programs of the user keep writing there.
# Left out: this clone, its build and the compiler cache, and the folders of test runs and test
# entries (this run's and those of other runs on the machine).
real_home="$(getent passwd "$(id -u)" | cut -d: -f6)"
compiler_cache="$(source scripts/ccache.sh && echo "$CCACHE_DIR")"
compared=("$real_home" /tmp)
[ "$(realpath -m "$tmp_root")" != /tmp ] && compared+=("$tmp_root")
left_out=("$PWD" "$(realpath -m "$BUILD_DIR")" "$compiler_cache")
for t in "${compared[@]:1}"; do
  left_out+=("$t/cantovia-tests.*" "$t/cantovia-test.*")
done
# in a temporary folder only its own entries count: deeper down lie other programs' folders, the
# homes of other sessions among them
own_files() {
  local depth=4
  [ "$1" != "$real_home" ] && depth=1
  bash scripts/programfiles.sh --depth "$depth" "$1" "${left_out[@]}"
}
for i in "${!compared[@]}"; do
  own_files "${compared[$i]}" >"$before_dir/$i"
done

status=0
# Tests that need a real window get one from a virtual X server of their own, with a window
# manager on it as on a desktop.
HOME="$RUN_DIR/home" XDG_CONFIG_HOME="$RUN_DIR/config" XDG_DATA_HOME="$RUN_DIR/data" \
  XDG_CACHE_HOME="$RUN_DIR/cache" XDG_STATE_HOME="$RUN_DIR/state" XDG_RUNTIME_DIR="$RUN_DIR/runtime" \
  TMPDIR="$RUN_DIR/tmp" env -u DBUS_SESSION_BUS_ADDRESS bash scripts/xserver.sh \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CANTOVIA_JOBS:-$(nproc)}" --no-tests=error \
  || status=$?

# Qt makes a runtime folder for a user whose session has none, and keeps it: only an empty
# one is no test's.
find "$RUN_DIR/tmp" -mindepth 1 -maxdepth 1 -type d -name 'runtime-*' -empty -delete
left="$(find "$RUN_DIR" -mindepth 2 | sed "s|^$RUN_DIR/||" | sort)"
if [ -n "$left" ]; then
  echo "The tests left $(printf '%s\n' "$left" | wc -l) files and folders in the run's home and temporary folder ($RUN_DIR):" >&2
  printf '%s\n' "$left" | head -n 200 >&2
  status=1
fi
for i in "${!compared[@]}"; do
  changed="$(own_files "${compared[$i]}" | diff "$before_dir/$i" - | grep '^[<>]' || true)"
  if [ -n "$changed" ]; then
    echo "The tests changed the program's files in ${compared[$i]} (< before, > after):" >&2
    printf '%s\n' "$changed" | head -n 200 >&2
    status=1
  fi
done
exit "$status"
