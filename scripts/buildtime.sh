#!/usr/bin/env bash
# Builds a clean clone of the committed tree (or of REV) in a temporary folder, with the
# compiler cache off, and prints the wall and CPU time of the whole build (program, libraries,
# tests, benchmarks), then where the time went: the slowest translation units, the link steps
# and what each test program costs. With --tests it also runs every test as scripts/test.sh
# does and lists the test entries that take more than 10 s.
# With --cores N the build (and the tests) run pinned to N cores with N jobs, as on a small
# machine; JOBS alone sets the jobs without pinning.
# Usage: scripts/buildtime.sh [--cores N] [--tests] [REV] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

cores=""
run_tests=0
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --tests) run_tests=1; shift ;;
    *) positional+=("$1"); shift ;;
  esac
done
rev="${positional[0]:-HEAD}"
jobs="${positional[1]:-${cores:-$(nproc)}}"
pin=()
if [ -n "$cores" ]; then
  last=$(($(nproc) - 1))
  pin=(taskset -c "$((last - cores + 1))-$last")
fi

TIMEFORMAT='%R %U %S'
{ time bash scripts/deps.sh >/dev/null; } 2>"/tmp/buildtime-deps.$$"
read -r deps_wall _ <"/tmp/buildtime-deps.$$"
rm -f "/tmp/buildtime-deps.$$"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
git clone --quiet --no-checkout "$repo" "$tmp/src"
git -C "$tmp/src" checkout --quiet "$rev"

{ time "${pin[@]}" cmake -S "$tmp/src" -B "$tmp/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCANTOVIA_SHARED_DIR=$(cd "$repo/.." && pwd)/shared" \
  "-DCANTOVIA_NPM_DIR=$repo/.deps/npm/node_modules" >/dev/null; } 2>"$tmp/configure-time"

echo "building $(git -C "$tmp/src" rev-parse --short HEAD) with $jobs jobs${cores:+ on $cores cores}, no compiler cache"
{ time CCACHE_DISABLE=1 "${pin[@]}" cmake --build "$tmp/build" -j "$jobs" >"$tmp/build.log" 2>&1; } 2>"$tmp/time" || {
  tail -40 "$tmp/build.log"
  exit 1
}
read -r wall user sys <"$tmp/time"
read -r conf_wall _ <"$tmp/configure-time"
awk -v w="$wall" -v u="$user" -v s="$sys" -v c="$conf_wall" -v d="$deps_wall" 'BEGIN {
  printf "packages checked in %.1f s, configured in %.1f s\n", d, c
  printf "wall %.1f min, CPU %.1f min (user %.1f, system %.1f)\n", w / 60, (u + s) / 60, u / 60, s / 60 }'

# .ninja_log: start and end (ms) of every step, its output
python3 - "$tmp/build/.ninja_log" <<'EOF'
import collections, re, sys
steps = {}
for line in open(sys.argv[1]):
    if line.startswith("#"):
        continue
    start, end, _, out, _ = line.rstrip("\n").split("\t")
    steps[out] = (int(end) - int(start)) / 1000.0
compiles = {o: t for o, t in steps.items() if o.endswith(".o")}
pch = {o: t for o, t in steps.items() if o.endswith((".gch", ".pch"))}
links = {o: t for o, t in steps.items() if o not in compiles and o not in pch
         and not o.endswith((".cpp", ".h", ".cxx", ".stamp", ".qrc", ".json")) and "autogen" not in o
         and "/" in o and not o.startswith("CMakeFiles")}
def show(title, items, n):
    print(f"\n{title}")
    for o, t in sorted(items.items(), key=lambda kv: -kv[1])[:n]:
        print(f"  {t:7.1f} s  {o}")
show("slowest translation units", compiles, 15)
print(f"  all {len(compiles)}: {sum(compiles.values()) / 60:.1f} CPU-min; precompiled headers {sum(pch.values()):.0f} s")
show("link steps", links, 15)
print(f"  all {len(links)}: {sum(links.values()):.0f} s")
# per test program: its objects, its precompiled header and its link
per = collections.defaultdict(float)
for o, t in steps.items():
    m = re.match(r"tests/CMakeFiles/([A-Za-z0-9_]+)\.dir/", o) or re.match(r"tests/([A-Za-z0-9_]+)$", o)
    if m:
        per[m.group(1)] += t
print("\ntest programs (compile and link)")
for name, t in sorted(per.items(), key=lambda kv: -kv[1]):
    print(f"  {t / 60:7.1f} CPU-min  {name}")
EOF

if [ "$run_tests" = 1 ]; then
  echo
  { time QT_QPA_PLATFORM=offscreen "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir "$tmp/build" -j "$jobs" --no-tests=error >"$tmp/test.log" 2>&1; } 2>"$tmp/test-time" || true
  read -r twall _ <"$tmp/test-time"
  grep -E "tests passed|tests failed" "$tmp/test.log" || true
  awk -v w="$twall" 'BEGIN { printf "tests: wall %.1f min\n", w / 60 }'
  echo "test entries over 10 s"
  sed -n 's/.*Test *#[0-9]*: \([^ ]*\) [ .*]*\([A-Za-z*]*\) *\([0-9.]*\) sec$/\3 \1 \2/p' "$tmp/test.log" |
    awk '$1 > 10 { printf "  %7.1f s  %s %s\n", $1, $2, $3 }' | sort -rn
fi
