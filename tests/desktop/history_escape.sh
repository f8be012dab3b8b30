#!/usr/bin/env bash
# Esc in the history window closes that window alone, and Esc in its range list's popup the popup
# alone: the main window it was opened from stays on the screen (X map state), and the program
# goes on running.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
mv_start_shown
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! viewable "$1"; }

# The eye page's button 视力记录 (Ctrl+Tab turns to the page).
xdotool key --window "$WIN" ctrl+Tab
mv_wait_idle "$PID"
xdotool mousemove --sync --window "$WIN" 346 352 click 1
HISTORY=$(mv_wait_window "$PID" 视力记录) || fail "the history window did not open"
mv_wait_idle "$PID"

# Esc in the range list's popup (a window of its own) closes the popup alone.
shown() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l; }
BEFORE=$(shown)
xdotool windowactivate "$HISTORY" >/dev/null 2>&1 || true
mv_wait_until 30 "the history window to get the keyboard focus" mv_focused "$HISTORY"
xdotool mousemove --sync --window "$HISTORY" 620 54 click 1 # 时间范围
mv_wait_until 30 "the range list to open" eval '[ "$(shown)" -gt "$BEFORE" ]'
mv_wait_idle "$PID"
xdotool key Escape
mv_wait_until 30 "the range list to close" eval '[ "$(shown)" -eq "$BEFORE" ]'
mv_wait_idle "$PID"
viewable "$WIN" || fail "Esc in the range list hid the main window"
viewable "$HISTORY" || fail "Esc in the range list closed the history window"

mv_key "$HISTORY" Escape
# The main window would be hidden before the history window closes (the program's key filter
# sees the key first, and X carries out one client's requests in order).
mv_wait_until 30 "the history window to close" unmapped "$HISTORY"
mv_shot after-escape
viewable "$WIN" || fail "Esc in the history window hid the main window"
kill -0 "$PID" || fail "the program ended"
echo PASS
