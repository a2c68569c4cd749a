#!/usr/bin/env bash
# Installs what is missing, configures and builds everything (program, libraries, tests, benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

# The compiler cache lives outside the clone so that it survives fresh clones on this machine.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/cantovia-ccache}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || { CCACHE_DIR="$HOME/.cache/cantovia-ccache"; mkdir -p "$CCACHE_DIR"; }
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_BASEDIR="$PWD"
# Debug info would otherwise tie every cached object to the clone's folder.
export CCACHE_NOHASHDIR=true

BUILD_DIR="${CANTOVIA_BUILD_DIR:-build}"
# The launcher carries the cache settings, so a plain "cmake --build" uses them too.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;CCACHE_BASEDIR=$CCACHE_BASEDIR;CCACHE_NOHASHDIR=true;CCACHE_SLOPPINESS=$CCACHE_SLOPPINESS;ccache"
fi
cmake --build "$BUILD_DIR" -j "${CANTOVIA_JOBS:-$(nproc)}"
