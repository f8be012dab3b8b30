#!/usr/bin/env bash
# What a screen reader finds: over AT-SPI, every control of the main window's pages and of the
# About box and every button of the quit question has a name and a description; the eye
# test's panels are "面板 1" ... "面板 4" and the swatches say their colour.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
. "$(dirname "$0")/access_lib.bash"
cd "$MV_APPDIR"
mv_start_shown

$MV_ATSPI names Mirovale
$MV_ATSPI swatches

# The About box, opened from the keyboard: Tab until "关于" has the focus, then Space.
xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the keyboard focus" mv_focused "$WIN"
for _ in $(seq 1 40); do
  FOCUS=$($MV_ATSPI focused)
  [ "$FOCUS" = 关于 ] && break
  xdotool key Tab
  mv_wait_until 30 "Tab to move the focus from $FOCUS" eval '[ "$($MV_ATSPI focused)" != "$FOCUS" ]'
done
[ "$($MV_ATSPI focused)" = 关于 ] || fail "Tab never reached the button 关于"
xdotool key space
mv_wait_window "$PID" 关于 >/dev/null || fail "the About box did not open"
mv_shot about
$MV_ATSPI names 关于
xdotool key Return
mv_wait_until 30 "the About box to close" eval '[ -z "$(mv_windows "$PID" 关于)" ]'

# The quit question (Esc hides the window and asks).
mv_key "$WIN" Escape
mv_wait_window "$PID" 信息 >/dev/null || fail "the quit question did not show"
mv_shot quit
$MV_ATSPI names 信息
xdotool key Escape
mv_wait_until 30 "the quit question to close" eval '[ -z "$(mv_windows "$PID" 信息)" ]'
kill -0 "$PID" || fail "the program ended although the question was cancelled"
