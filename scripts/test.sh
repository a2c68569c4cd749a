#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Fails when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR="${CANTOVIA_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
# Tests that need a real window get one from a virtual X server.
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${CANTOVIA_JOBS:-$(nproc)}" --no-tests=error
