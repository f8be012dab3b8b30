#!/usr/bin/env bash
# A whole visualization of training script 1 on the X server of this test (see xrun).
set -euo pipefail
exec "$(dirname "$MV_APPDIR_SOURCE")/tests/desktop/test_desktop" --gtest_also_run_disabled_tests \
  --gtest_filter=VisualizationOnScreen.DISABLED_Script1
