#!/usr/bin/env bash
# Lists what of a folder bears the program's own names, one entry a line with
# its type, size and change time, sorted:
#   programfiles.sh [--depth N] FOLDER [LEFT-OUT-PATH...]
# Looked for N levels deep (4 unless given): files and folders named
# Cantovia*, cantovia* or canzo* (the program, its settings and data folders,
# the test programs' own), with everything inside them. What other programs keep beside them
# (a sound server's, a window manager's, a graphics driver's caches) is not
# listed, nor the paths left out (the compiler cache, the folder of a test
# run that lies inside FOLDER).
set -uo pipefail

depth=4
if [ "${1:-}" = "--depth" ]; then
  depth=${2:-}
  shift 2 || true
fi
if [ $# -lt 1 ]; then
  echo "programfiles.sh: no folder given" >&2
  exit 2
fi
folder=$1
shift
left_out=()
for p in "$@"; do
  left_out+=(-path "$p" -prune -o)
done

find "$folder" -mindepth 1 -maxdepth "$depth" "${left_out[@]}" \
  \( -name 'Cantovia*' -o -name 'cantovia*' -o -name 'canzo*' \) -prune -print0 2>/dev/null |
  while IFS= read -r -d '' found; do
    find "$found" "${left_out[@]}" -printf '%p %y %s %T@\n' 2>/dev/null
  done | sort
