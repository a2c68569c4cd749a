#!/usr/bin/env bash
# Installs what is missing, configures and builds everything (program, libraries, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

source scripts/ccache.sh

BUILD_DIR="${CANTOVIA_BUILD_DIR:-build}"
# The launcher carries the cache settings, so a plain "cmake --build" uses them too.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;CCACHE_BASEDIR=$CCACHE_BASEDIR;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=$CCACHE_SLOPPINESS;ccache"
fi
cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-$(nproc)}"
