#!/usr/bin/env bash
# The eye break on two monitors made with xrandr --setmonitor on one wide screen (xrun gives this
# test a 3840x1024 screen): a window on each, the keyboard left with the window the user types in.
set -euo pipefail
for name in $(xrandr --listmonitors | awk 'NR > 1 && $2 !~ /^\+/ { sub(/^\*/, "", $2); print $2 }'); do
  xrandr --delmonitor "$name" >/dev/null
done
xrandr --setmonitor '*left' 1280/338x1024/270+0+0 screen
xrandr --setmonitor right 2560/677x1024/270+1280+0 none
"$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
  --gtest_filter=EyeBreakOnScreen.DISABLED_OnEveryMonitorWithoutTheKeyboard
