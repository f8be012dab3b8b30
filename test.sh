#!/usr/bin/env bash
# Builds everything and runs every test: the fake-platform suites on Qt's offscreen platform and
# the desktop suites under Xvfb with openbox.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
if [ -x scripts/fuzz-smoke ]; then
  scripts/fuzz-smoke
fi
