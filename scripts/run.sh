#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh >&2
exec "${CANTOVIA_BUILD_DIR:-build}/canzo/cantovia" "$@"
