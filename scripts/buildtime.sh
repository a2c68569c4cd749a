#!/usr/bin/env bash
# Builds a clean clone of the committed tree (or of REV) in a temporary folder, with the
# compiler cache off, and prints the wall and CPU time of the whole build (program, libraries,
# tests, benchmarks).
# Usage: scripts/buildtime.sh [REV] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
rev="${1:-HEAD}"
jobs="${2:-$(nproc)}"

bash scripts/deps.sh >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
git clone --quiet --no-checkout "$repo" "$tmp/src"
git -C "$tmp/src" checkout --quiet "$rev"

cmake -S "$tmp/src" -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCANTOVIA_SHARED_DIR=$(cd "$repo/.." && pwd)/shared" \
  "-DCANTOVIA_NPM_DIR=$repo/.deps/npm/node_modules" >/dev/null

echo "building $(git -C "$tmp/src" rev-parse --short HEAD) with $jobs jobs, no compiler cache"
TIMEFORMAT='%R %U %S'
{ time CCACHE_DISABLE=1 cmake --build "$tmp/build" -j "$jobs" >"$tmp/build.log" 2>&1; } 2>"$tmp/time" || {
  tail -40 "$tmp/build.log"
  exit 1
}
read -r wall user sys <"$tmp/time"
awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN {
  printf "wall %.1f min, CPU %.1f min (user %.1f, system %.1f)\n", w / 60, (u + s) / 60, u / 60, s / 60 }'
