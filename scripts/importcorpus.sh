#!/usr/bin/env bash
# Converts every file of a folder to .cvcx with the program built with
# AddressSanitizer and UBSan (the build folder of scripts/asan.sh), each under
# a time limit, and sums up: files converted, files refused with the reason
# the program gave, crashes, hangs and sanitizer reports; a file read but
# not written (a full disk) counts with the failures. The folder is read
# in place; the .cvcx files and logs go to a scratch folder.
# By hand only. Fails when any file crashed, hung, made a sanitizer report or
# was not written.
#   scripts/importcorpus.sh <folder> [seconds per file, 60 by default]
set -euo pipefail
cd "$(dirname "$0")/.."

CORPUS="$(cd "${1:?usage: scripts/importcorpus.sh <folder> [seconds]}" && pwd)"
LIMIT="${2:-60}"

bash scripts/deps.sh
source scripts/ccache.sh

BUILD_DIR="${CANTOVIA_ASAN_BUILD_DIR:-build-asan}"
SAN="-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="$SAN" -DCMAKE_C_FLAGS_DEBUG="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;CCACHE_BASEDIR=$CCACHE_BASEDIR;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=$CCACHE_SLOPPINESS;ccache"
fi
cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-3}" --target cantovia
BIN="$BUILD_DIR/canzo/cantovia"

OUT="$(mktemp -d "${TMPDIR:-/tmp}/importcorpus.XXXXXX")"
export ASAN_OPTIONS="detect_leaks=0 halt_on_error=1 abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

converted=0
refused=0
bad=()
while IFS= read -r -d '' f; do
  name="$(basename "$f")"
  log="$OUT/$name.log"
  rc=0
  timeout "$LIMIT" "$BIN" -o "$OUT/$name.cvcx" "$f" > "$log" 2>&1 || rc=$?
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error' "$log"; then
    bad+=("$name: sanitizer report: $(grep -m1 -E 'ERROR: |runtime error' "$log")")
  elif [ "$rc" -eq 124 ]; then
    bad+=("$name: no end within $LIMIT s")
  elif [ "$rc" -eq 0 ] && [ -s "$OUT/$name.cvcx" ]; then
    converted=$((converted + 1))
  elif [ "$rc" -eq 1 ] && grep -q 'Cannot read file' "$log"; then
    refused=$((refused + 1))
    # the reason follows the "Cannot read file" line
    echo "refused $name: $(grep -A2 'Cannot read file' "$log" | tail -n +2 | tr '\n' ' ')"
  elif [ "$rc" -eq 1 ]; then
    # read but not written (a full disk, say): the lines before "... failed!"
    bad+=("$name: not written: $(grep -v -e '^QStandardPaths' -e '^\.\.\. failed!' "$log" | tail -n 2 | tr '\n' ' ')")
  else
    bad+=("$name: ended with $rc")
  fi
done < <(find "$CORPUS" -maxdepth 1 -type f -print0 | sort -z)

echo "converted: $converted, refused: $refused, crashed, hung or reported: ${#bad[@]} (output in $OUT)"
for b in "${bad[@]}"; do
  echo "FAILED $b"
done
[ "${#bad[@]}" -eq 0 ]
