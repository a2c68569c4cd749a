#!/usr/bin/env bash
# Runs one CTest entry many times, several side by side, while stress-ng loads
# the processors, memory and disk, as a crowded machine does:
#   loadedruns.sh ENTRY [RUNS] [SIDE_BY_SIDE] [STRESSORS]
# Each run has a home, a temporary folder and an X server of its own, as in
# scripts/test.sh. The count of passed and failed runs is printed at the end;
# the logs of failed runs stay in the output folder it names.
set -uo pipefail
cd "$(dirname "$0")/.."
entry=${1:?"loadedruns.sh ENTRY [RUNS] [SIDE_BY_SIDE] [STRESSORS]"}
runs=${2:-100}
side=${3:-3}
stressors=${4:-4}
build=${CANTOVIA_BUILD_DIR:-build}
out=$(mktemp -d "${TMPDIR:-/tmp}/loadedruns.XXXXXX")
# open to every user as in scripts/test.sh: some tests run as "nobody"
chmod 755 "$out"
command -v stress-ng >/dev/null || bash scripts/deps.sh
stress-ng --cpu "$stressors" --vm 1 --vm-bytes 1G --io 1 --timeout 6h --quiet &
load=$!
trap 'kill $load 2>/dev/null; wait $load 2>/dev/null' EXIT
one() {
  local i=$1 run
  run=$(mktemp -d "$out/run-$i.XXXX")
  mkdir -p "$run"/{home,config,data,cache,state,runtime,tmp}
  chmod 755 "$run"
  chmod 700 "$run/runtime"
  chmod 1777 "$run/tmp"
  (QT_QPA_PLATFORM=offscreen HOME=$run/home XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data \
     XDG_CACHE_HOME=$run/cache XDG_STATE_HOME=$run/state XDG_RUNTIME_DIR=$run/runtime TMPDIR=$run/tmp \
     env -u DBUS_SESSION_BUS_ADDRESS bash scripts/xserver.sh \
     ctest --test-dir "$build" --output-on-failure -R "^${entry}\$" >"$run/log" 2>&1)
  if [ $? -eq 0 ]; then
    echo pass >>"$out/results"
    rm -rf "$run"
  else
    echo "fail $run" >>"$out/results"
  fi
}
export -f one
export out entry build
seq "$runs" | xargs -P "$side" -I{} bash -c 'one {}'
passed=$(grep -c '^pass' "$out/results")
failed=$(grep -c '^fail' "$out/results")
echo "$entry: $passed of $runs loaded runs passed, $failed failed (logs in $out)"
[ "$failed" -eq 0 ]
