# Sourced by the build scripts: the compiler cache lives outside the clone so
# that it survives fresh clones on this machine.
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/cantovia-ccache}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || { CCACHE_DIR="$HOME/.cache/cantovia-ccache"; mkdir -p "$CCACHE_DIR"; }
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
export CCACHE_BASEDIR="$PWD"
# Debug info would otherwise tie every cached object to the clone's folder.
export CCACHE_NOHASHDIR=true
