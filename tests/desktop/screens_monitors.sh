#!/usr/bin/env bash
# A visualization over several monitors made with xrandr --setmonitor on one wide screen (xrun
# gives this test a 3840x1024 screen): two monitors, three with the primary in the middle (with
# and without a backdrop), and a monitor removed and added again while a figure plays.
set -euo pipefail
covered() { # [env...]
  env "$@" "$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
    --gtest_filter=ScreensOnScreen.DISABLED_EveryMonitorCovered
}
monitors() {
  # The automatic monitor of the screen's output goes by itself when another takes the output.
  for name in $(xrandr --listmonitors | awk 'NR > 1 && $2 !~ /^\+/ { sub(/^\*/, "", $2); print $2 }'); do
    xrandr --delmonitor "$name" >/dev/null
  done
  for layout in "$@"; do
    # shellcheck disable=SC2086
    xrandr --setmonitor $layout
  done
}
monitors "*left 1280/338x1024/270+0+0 screen" "right 2560/677x1024/270+1280+0 none"
covered
monitors "left 1280/338x1024/270+0+0 screen" "*mid 1280/338x1024/270+1280+0 none" \
  "right 1280/338x1024/270+2560+0 none"
covered
covered MV_BACKDROP=0
covered MV_REMOVE_MONITOR=right MV_READD_MONITOR="right 1280/338x1024/270+2560+0 none"
