# Quit from the main window's button: Cancel changes nothing; OK ends the process with exit
# code 0, its tray entry goes, and the name is free at once. A killed instance leaves it free too,
# even for a start under a file-size limit.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

trap 'kill $TRAYER 2>/dev/null || true' EXIT
mv_start_tray

# Clicks the main window's quit button (client position 424,400, size 75 x 25), once the window
# is in front with the focus.
click_quit() {
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  mv_wait_until 30 "the main window to get the focus" mv_focused "$1"
  xdotool mousemove --window "$1" 461 412 click 1
}

mv_start
FIRST=$MV_PID
mv_wait_ready
MAIN=$(mv_wait_window "$FIRST" Mirovale) || fail "no main window"
[ "$(mv_tray_entries "$FIRST")" -ge 1 ] || fail "no tray entry"

click_quit "$MAIN"
BOX=$(mv_wait_window "$FIRST" 信息) || fail "no confirmation"
mv_shot confirmation
# Cancel by keyboard: Tab moves from OK to Cancel. (Esc would also hide the main window, as
# the program's global Esc does.)
mv_key "$BOX" Tab
xdotool key Return
no_box() { [ -z "$(mv_windows "$FIRST" 信息)" ]; }
mv_wait_until 30 "Cancel to close the confirmation" no_box
kill -0 "$FIRST" 2>/dev/null || fail "Cancel ended the program"
[ -z "$(mv_windows "$FIRST" 信息)" ] || fail "the confirmation stayed"
[ "$(mv_windows "$FIRST" Mirovale | wc -l)" -eq 1 ] || fail "Cancel changed the main window"

click_quit "$MAIN"
BOX=$(mv_wait_window "$FIRST" 信息) || fail "no confirmation the second time"
mv_key "$BOX" Return
mv_wait_exit "$FIRST"
if [ "$MV_RC" != 0 ]; then
  mv_shot quit-failed
  fail "quit ended with $MV_RC"
fi
[ "$(mv_tray_entries "$FIRST")" -eq 0 ] || fail "the tray entry stayed"

# The name is free at once: a new start is a first instance (its main window, not the box).
mv_start
NEXT=$MV_PID
mv_wait_ready
mv_wait_window "$NEXT" Mirovale >/dev/null || fail "the next start is not a first instance"
[ -z "$(mv_windows "$NEXT" 信息)" ] || fail "unexpected box"

# SIGKILL leaves the name free as well, also for a start that may write nothing (a file-size
# limit of 0): taking the name writes nothing.
kill -9 "$NEXT"
wait "$NEXT" 2>/dev/null || true
touch "$XDG_RUNTIME_DIR/mv-started"
mv_wait_until 5 "the clock to pass the start mark" mv_newer_than_mark
prlimit --fsize=0 "$MV_APPDIR/mirovale" /minimize &
AFTER=$!
MV_PID=$AFTER
mv_wait_ready
if [ -n "$(mv_windows "$AFTER")" ]; then
  mv_shot after-kill
  fail "after kill -9 the new start is a second instance: $(mv_windows "$AFTER" | xargs -n1 xdotool getwindowname)"
fi
mv_stop "$AFTER"
echo PASS
