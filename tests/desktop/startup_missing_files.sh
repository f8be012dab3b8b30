# Without Icon.ico, or without the hook library, start-up reports the file once and goes on.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

# Starts hidden with a file of the program folder moved away: one box, then the program runs on
# with its tray entry and no more boxes.
check_missing() {
  local file=$1
  mv "$MV_APPDIR/$file" "$MV_APPDIR/$file.away"
  mv_start /minimize
  local pid=$MV_PID box
  box=$(mv_wait_window "$pid" Mirovale) || fail "no box for a missing $file"
  mv_shot "missing-$file"
  mv_key "$box" Return
  # Start-up goes on after the box: the broadcast socket comes, then the program settles.
  mv_wait_ready
  kill -0 "$pid" 2>/dev/null || fail "the program ended after a missing $file"
  [ -z "$(mv_windows "$pid")" ] || fail "more than one box for a missing $file"
  [ -S "$XDG_RUNTIME_DIR/Mirovale/broadcast" ] || fail "start-up did not go on after a missing $file"
  mv_stop "$pid"
  mv "$MV_APPDIR/$file.away" "$MV_APPDIR/$file"
}

check_missing Icon.ico
check_missing libTallowin.so
echo PASS
