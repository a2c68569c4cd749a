#!/usr/bin/env bash
# Builds a test program (the engine's by default) with AddressSanitizer and
# UBSan into a build folder of its own and runs it, one process per suite;
# for the engine's, then a longer run of the command soak
# (CANTOVIA_SOAK_STEPS steps, 24 by default, from CANTOVIA_SOAK_SEED).
# By hand only. Prints the suites that reported and fails when any did.
# CANTOVIA_ASAN_LEAKS=1 adds LeakSanitizer (tests/lsan.supp lists the leaks
# inside Qt and the libraries it loads); the argument "soak" runs the soak alone.
#   scripts/asan.sh [gtest filter | soak]
#   CANTOVIA_ASAN_TARGET=canzo_import_export_tests scripts/asan.sh 'Midi*'
#   CANTOVIA_ASAN_TARGET=canzo_app_tests CANTOVIA_ASAN_LEAKS=1 scripts/asan.sh 'Plugin*:QmlHosting*'
set -euo pipefail
cd "$(dirname "$0")/.."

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
TARGET="${CANTOVIA_ASAN_TARGET:-canzo_engine_tests}"
FILTER="${1:-*}"
if [ "$FILTER" = soak ]; then
  TARGET=canzo_engine_tests
  cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-3}" --target canzo_soak_tests
elif [ "$TARGET" = canzo_engine_tests ]; then
  cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-3}" --target canzo_engine_tests canzo_soak_tests
else
  cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-3}" --target "$TARGET"
fi

BIN="$BUILD_DIR/tests/$TARGET"
# the soak alone keeps its own logs: it may run beside another target's suites
LOGS="$BUILD_DIR/asan-logs/$([ "$FILTER" = soak ] && echo soak || echo "$TARGET")"
rm -rf "$LOGS" && mkdir -p "$LOGS"
# Qt's own leaks are not ours to judge; every other report stops the suite.
# An allocation larger than memory fails as it does without the sanitizer
# (a null result), so that the program's own check of it is what runs.
export ASAN_OPTIONS="detect_leaks=0 halt_on_error=1 abort_on_error=0 allocator_may_return_null=1"
if [ "${CANTOVIA_ASAN_LEAKS:-0}" = 1 ]; then
  ASAN_OPTIONS="detect_leaks=1 halt_on_error=1 abort_on_error=0 allocator_may_return_null=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0"
fi
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
# Suites whose library leaks a suppression can only match by frames of
# libraries built without frame pointers: their blocks are recorded with the
# slower unwinder that reads the unwind tables. PortAudio's device probe has
# ALSA load plugin modules, unloaded again before the report.
full_stacks() {
  [ "${CANTOVIA_ASAN_LEAKS:-0}" = 1 ] && [ "$TARGET:$1" = canzo_audio_tests:PortAudioDriver ]
}

SUITES=()
if [ "$FILTER" != soak ]; then
  mapfile -t SUITES < <("$BIN" --gtest_list_tests --gtest_filter="$FILTER" | grep -v '^ ' | sed 's/\.$//')
fi
failed=()
for s in "${SUITES[@]}"; do
  log="$LOGS/${s//\//_}.log"   # parameterized suites are named Prefix/Suite
  unwind=""
  if full_stacks "$s"; then
    unwind=" fast_unwind_on_malloc=0"
  fi
  if ! ASAN_OPTIONS="$ASAN_OPTIONS$unwind" "$BIN" --gtest_filter="$s.*" --gtest_brief=1 > "$log" 2>&1; then
    failed+=("$s")
    echo "REPORT $s: $(grep -m1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error|\[  FAILED  \]' "$log" || echo 'exited non-zero')"
  fi
done
soak=""
if { [ "$FILTER" = "*" ] || [ "$FILTER" = soak ]; } && [ "$TARGET" = canzo_engine_tests ]; then
  soak=" and the soak"
  log="$LOGS/CommandSoak.log"
  if ! CANTOVIA_SOAK_STEPS="${CANTOVIA_SOAK_STEPS:-24}" "$BUILD_DIR/tests/canzo_soak_tests" --gtest_brief=1 > "$log" 2>&1; then
    failed+=("CommandSoak")
    echo "REPORT CommandSoak: $(grep -m1 -E 'ERROR: AddressSanitizer|runtime error|\[  FAILED  \]' "$log" || echo 'exited non-zero')"
  fi
fi
echo "suites run: ${#SUITES[@]}$soak, suites reporting: ${#failed[@]} (logs in $LOGS)"
[ "${#failed[@]}" -eq 0 ]
