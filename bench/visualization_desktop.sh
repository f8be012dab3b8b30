#!/usr/bin/env bash
# Plays each shipped training script on the desktop implementation under Xvfb (1280 x 1024,
# openbox), one after another so that they do not disturb each other, and prints per script the
# seconds played, the CPU time it cost per second of visualization and the p50 / p99 / max of
# the gaps between two 30 ms ticks. Usage: bench/visualization_desktop.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
export MV_APPDIR_SOURCE="$build/Mirovale"
for n in 1 2 3 4 5; do
  "$root/tests/desktop/xrun" "$build/tests/desktop/test_desktop" --gtest_also_run_disabled_tests \
    --gtest_filter="VisualizationOnScreen.DISABLED_Script$n" 2>/dev/null | grep "^Script$n:" ||
    echo "Script$n: failed"
done
