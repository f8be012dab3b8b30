#!/usr/bin/env bash
# Builds the program and starts it with the given arguments, e.g. ./run.sh /minimize
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set); to run without a screen use: xvfb-run -a -s '-screen 0 1280x1024x24' ./run.sh $*" >&2
  exit 1
fi
scripts/bootstrap
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" >/dev/null
exec build/Mirovale/mirovale "$@"
