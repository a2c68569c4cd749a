#!/usr/bin/env bash
# Builds the audio and the application tests with ThreadSanitizer into
# build-tsan and runs the suites that play on a second thread and the play
# panel's tests, whose transport calls come from another thread. Fails on
# any report. By hand only.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/cantovia-ccache}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || { CCACHE_DIR="$HOME/.cache/cantovia-ccache"; mkdir -p "$CCACHE_DIR"; }
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

BUILD_DIR="${CANTOVIA_TSAN_BUILD_DIR:-build-tsan}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCANTOVIA_DEBUG_INFO=-g \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-3}" --target canzo_audio_tests canzo_app_tests

# Qt is not instrumented: what happens inside its libraries is not ours to judge.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$PWD/tests/audio/tsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
"$BUILD_DIR/tests/canzo_audio_tests" --gtest_filter='SeqPlayback.*:SeqMsgQueue.*:PulseAudioDriver.*' || status=1
"$BUILD_DIR/tests/canzo_app_tests" --gtest_filter='PlayPanelTest.*' || status=1
exit "$status"
