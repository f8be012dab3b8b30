#!/usr/bin/env bash
# Builds what running needs (the program, its hook library and its data) and starts the program
# with the given arguments, e.g. ./run.sh /minimize
set -euo pipefail
cd "$(dirname "$0")"
# The program's --options (help, version, the script tools, the history export) need no display.
NEEDS_DISPLAY=1
for ARG in "$@"; do
  [[ $ARG == --* ]] && NEEDS_DISPLAY=0
done
if [ "$NEEDS_DISPLAY" = 1 ] && [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set); to run without a screen use: xvfb-run -a -s '-screen 0 1280x1024x24' ./run.sh $*" >&2
  exit 1
fi
scripts/bootstrap --run
# A fresh build folder leaves the tests and benchmarks out, whose tools only ./test.sh installs;
# one that ./test.sh configured keeps them.
CONFIGURE=()
[ -f build/CMakeCache.txt ] || CONFIGURE=(-DMIROVALE_TESTS=OFF -DMIROVALE_BENCH=OFF)
cmake --preset default "${CONFIGURE[@]}" >/dev/null
echo "run.sh: building the program (a few minutes the first time)"
cmake --build --preset default -j"$(nproc)" --target mirovale Tallowin mv_data mv_translations
exec build/Mirovale/mirovale "$@"
