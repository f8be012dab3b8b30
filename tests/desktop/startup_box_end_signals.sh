#!/usr/bin/env bash
# An end signal (a logout, kill) that comes while a start-up box waits for its OK ends the
# program with the box still open: the box of a missing file, and the second start's "已经运行"
# box, which then sends the first no request to show its window.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
# KILL: on a fault the program ignores a plain kill with its box open.
trap 'kill -KILL $MV_PID $FIRST 2>/dev/null || true; wait 2>/dev/null || true' EXIT
FIRST=

# Sends the signal to pid while its box is open; fails unless it ends with code 0 unanswered.
end_during_box() {
  local signal=$1 pid=$2 what=$3
  mv_wait_window "$pid" Mirovale >/dev/null || fail "$what: no box"
  kill "-$signal" "$pid"
  mv_wait_exit "$pid"
  [ "$MV_RC" = 0 ] || fail "$what: after SIG$signal with the box open the program is $MV_RC"
}

mv Icon.ico Icon.ico.away
for signal in TERM HUP; do
  mv_start /minimize
  end_during_box "$signal" "$MV_PID" "a missing Icon.ico"
done
mv Icon.ico.away Icon.ico

mv_start /minimize
FIRST=$MV_PID
mv_wait_ready
mv_start
end_during_box TERM "$MV_PID" "the second start"
mv_wait_idle "$FIRST"
[ -z "$(mv_windows "$FIRST")" ] || fail "the first instance showed a window for an ended start"
mv_stop "$FIRST"
echo PASS
