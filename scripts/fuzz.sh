#!/usr/bin/env bash
# Builds one libFuzzer program of the file readers with clang, AddressSanitizer
# and UBSan into a build folder of its own and runs it. By hand only.
#   scripts/fuzz.sh fuzz_score|fuzz_cvzip|fuzz_midifile SECONDS
# The corpus grows in BUILD_DIR/corpus/TARGET (seeded from the test fixtures);
# inputs that fail land in BUILD_DIR/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET="${1:?target: fuzz_score, fuzz_cvzip or fuzz_midifile}"
SECONDS_TO_RUN="${2:?seconds to run}"
case "$TARGET" in
  fuzz_score|fuzz_cvzip|fuzz_midifile) ;;
  *) echo "unknown target $TARGET" >&2; exit 2 ;;
esac

bash scripts/deps.sh
# clang and its fuzzer runtime
need=()
command -v clang++ >/dev/null || need+=(clang)
CLANG_MAJOR=$( (clang++ --version 2>/dev/null || echo "version 14") | sed -n 's/.*version \([0-9]*\).*/\1/p' | head -1)
dpkg -s "libclang-rt-$CLANG_MAJOR-dev" >/dev/null 2>&1 || need+=("libclang-rt-$CLANG_MAJOR-dev")
if [ "${#need[@]}" -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get install -y --no-install-recommends "${need[@]}"
fi
source scripts/ccache.sh

BUILD_DIR="${CANTOVIA_FUZZ_BUILD_DIR:-build-fuzz}"
LIB_SAN="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
LINK_SAN="-fsanitize=address,undefined"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCANTOVIA_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_DEBUG="$LIB_SAN" -DCMAKE_C_FLAGS_DEBUG="$LIB_SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="$LINK_SAN" -DCMAKE_SHARED_LINKER_FLAGS="$LINK_SAN" \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;CCACHE_BASEDIR=$CCACHE_BASEDIR;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=$CCACHE_SLOPPINESS;ccache"
fi
cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-6}" --target "$TARGET"

CORPUS="$BUILD_DIR/corpus/$TARGET"
CRASHES="$BUILD_DIR/crashes/$TARGET"
mkdir -p "$CORPUS" "$CRASHES"
DATA=tests/libcanzo/data
case "$TARGET" in
  fuzz_score)
    cp -n "$DATA"/*.cvcx "$CORPUS"/ ;;
  fuzz_cvzip)
    # each fixture in a container as the program writes one
    python3 scripts/fuzzseeds.py cvcz "$CORPUS" "$DATA"/*.cvcx ;;
  fuzz_midifile)
    python3 scripts/fuzzseeds.py mid "$CORPUS" ;;
esac

export ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# rss_limit_mb and timeout: a file that takes more is a fault too
"$BUILD_DIR/tests/fuzz/$TARGET" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2048 -timeout=10 \
  -max_len=65536 -artifact_prefix="$CRASHES/" -print_final_stats=1 "$CORPUS" || status=$?
echo "corpus: $CORPUS"
echo "failing inputs kept in: $CRASHES ($(find "$CRASHES" -type f | wc -l) files)"
exit "${status:-0}"
