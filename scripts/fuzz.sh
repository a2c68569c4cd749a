#!/usr/bin/env bash
# Builds one libFuzzer program of the file readers with clang, AddressSanitizer
# and UBSan into a build folder of its own and runs it. By hand only.
#   scripts/fuzz.sh TARGET SECONDS
# TARGET: fuzz_score, fuzz_cvzip, fuzz_midifile, fuzz_soundfont (the SoundFont
# synthesizer's loader), fuzz_sfz (the SFZ sampler's loader), or
# fuzz_import_SUFFIX, an importer through to a laid out score: SUFFIX is one of
# xml mxl mid md mgu cap capx ove bww gp5 (Guitar Pro 3-5) gpx gp ptb.
# The corpus grows in BUILD_DIR/corpus/TARGET, seeded from the test fixtures,
# ../shared, the installed SoundFonts cut small and, when the tests are built
# in build/, the files the import tests write; inputs that fail land in
# BUILD_DIR/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET="${1:?target: fuzz_score, fuzz_cvzip, fuzz_midifile, fuzz_soundfont, fuzz_sfz or fuzz_import_SUFFIX}"
SECONDS_TO_RUN="${2:?seconds to run}"
case "$TARGET" in
  fuzz_score|fuzz_cvzip|fuzz_midifile|fuzz_soundfont|fuzz_sfz) ;;
  fuzz_import_xml|fuzz_import_mxl|fuzz_import_mid|fuzz_import_md|fuzz_import_mgu|fuzz_import_cap) ;;
  fuzz_import_capx|fuzz_import_ove|fuzz_import_bww|fuzz_import_gp5|fuzz_import_gpx|fuzz_import_gp|fuzz_import_ptb) ;;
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
SHARED="${CANTOVIA_SHARED_DIR:-../shared}"
# the files the import tests write, gathered once from the test program of a
# normal build
FIXTURES="$BUILD_DIR/fixtures"
TESTS="${CANTOVIA_TEST_BUILD_DIR:-build}/tests/canzo_import_export_tests"
if [[ "$TARGET" == fuzz_import_* && ! -d "$FIXTURES" && -x "$TESTS" ]]; then
  echo "gathering the files the import tests write into $FIXTURES"
  QT_QPA_PLATFORM=offscreen CANTOVIA_IMPORT_CORPUS_OUT="$(pwd)/$FIXTURES" "$TESTS" > /dev/null 2>&1 || true
fi
# seed SUFFIX FOLDER...: copies the files of the folders ending in .SUFFIX
seed() {
  local suffix="$1"
  shift
  local d
  for d in "$@"; do
    [ -d "$d" ] || continue
    find "$d" -maxdepth 1 -type f -iname "*.$suffix" -size -2M -exec cp -n {} "$CORPUS"/ \;
  done
}
IMPORT_DATA=tests/import_export/data
# the crafted inputs that once found a fault, each reader's by its suffix
HOSTILE="$SHARED/hostile"
DICT=()
case "$TARGET" in
  fuzz_score)
    cp -n "$DATA"/*.cvcx "$CORPUS"/
    seed cvcx "$HOSTILE" ;;
  fuzz_cvzip)
    # each fixture in a container as the program writes one
    python3 scripts/fuzzseeds.py cvcz "$CORPUS" "$DATA"/*.cvcx ;;
  fuzz_midifile)
    python3 scripts/fuzzseeds.py mid "$CORPUS" ;;
  fuzz_soundfont)
    mapfile -t fonts < <(find /usr/share/sounds/sf2 /usr/share/sounds/sf3 -maxdepth 1 -type f \( -name '*.sf2' -o -name '*.sf3' \) 2>/dev/null)
    python3 scripts/fuzzseeds.py sf2 "$CORPUS" "${fonts[@]}" ;;
  fuzz_sfz)
    python3 scripts/fuzzseeds.py sfz "$CORPUS" tests/audio/tst_sfz*.cpp tests/audio/tst_ziraduvu.cpp
    # the opcodes and headers the reader knows, the files of the program's
    # folder and numbers at the ends of their ranges, as words to splice in
    { grep -oh '"[#<>a-z_0-9][#<>a-z_0-9]*"' audio/ziraduvu/sfz.cpp | sort -u
      printf '"%s"\n' a.wav b.wav inc/more.sfz 2147483647 -2147483648 9223372036854775807 1e300 -1e300 nan inf; } \
      > "$BUILD_DIR/fuzz_sfz.dict"
    DICT=(-dict="$BUILD_DIR/fuzz_sfz.dict") ;;
  fuzz_import_xml)
    seed xml "$IMPORT_DATA/musicxml" "$SHARED/musicxml/testsuite" "$FIXTURES"
    seed musicxml "$HOSTILE" "$FIXTURES" ;;
  fuzz_import_mxl)
    # the fixtures in containers too
    python3 scripts/fuzzseeds.py mxl "$CORPUS" "$IMPORT_DATA"/musicxml/*.xml
    seed mxl "$SHARED/musicxml/testsuite" "$FIXTURES" ;;
  fuzz_import_mid)
    python3 scripts/fuzzseeds.py mid "$CORPUS"
    seed mid "$HOSTILE" "$FIXTURES"; seed midi "$FIXTURES"; seed kar "$FIXTURES" ;;
  fuzz_import_md)
    seed md "$SHARED/musicxml/testsuite" "$HOSTILE" "$FIXTURES" ;;
  fuzz_import_mgu)
    seed mgu "$FIXTURES"; seed sgu "$FIXTURES" ;;
  fuzz_import_bww)
    seed bww "$HOSTILE" "$FIXTURES"; seed bmw "$FIXTURES" ;;
  fuzz_import_ove)
    seed ove "$HOSTILE" "$FIXTURES"; seed scw "$FIXTURES" ;;
  fuzz_import_gp5)
    for v in 3 4 5; do seed "gp$v" "$SHARED/guitarpro/guitarpro$v" "$FIXTURES"; done
    seed gtp "$FIXTURES" ;;
  fuzz_import_gpx)
    seed gpx "$SHARED/guitarpro/guitarpro6" "$FIXTURES" ;;
  fuzz_import_gp)
    seed gp "$SHARED/guitarpro/guitarpro7" "$SHARED/guitarpro/guitarpro8" "$HOSTILE" "$FIXTURES" ;;
  fuzz_import_capx)
    python3 scripts/fuzzseeds.py capx "$CORPUS"
    seed capx "$FIXTURES" ;;
  fuzz_import_cap|fuzz_import_ptb)
    seed "${TARGET#fuzz_import_}" "$HOSTILE" "$FIXTURES" ;;
esac
if [ -z "$(ls -A "$CORPUS")" ]; then
  # libFuzzer starts from nothing; build the import tests in build/ for seeds
  echo "no seeds for $TARGET" >&2
fi

# every reader frees all it takes (tests/fuzz/lsan.supp lists what the
# libraries keep): leaks are an input's, the fuzzer checking after each input
# that leaves memory behind; at the process's end Qt's application is gone
# and the caches its fonts filled are left, which is no input's doing
export ASAN_OPTIONS="detect_leaks=1:leak_check_at_exit=0:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# rss_limit_mb and timeout: a file that takes more is a fault too. One worker
# process that goes on past a failing input, so that a run finds them all.
"$BUILD_DIR/tests/fuzz/$TARGET" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2048 -timeout=10 \
  -max_len=65536 -artifact_prefix="$CRASHES/" -print_final_stats=1 \
  -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "${DICT[@]}" "$CORPUS" || status=$?
echo "corpus: $CORPUS"
echo "failing inputs kept in: $CRASHES ($(find "$CRASHES" -type f | wc -l) files)"
exit "${status:-0}"
