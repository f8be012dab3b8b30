# A second start shows "已经运行", ends after OK, and brings up the first's hidden main window.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

mv_start /minimize
FIRST=$MV_PID
mv_wait_ready
[ -z "$(mv_windows "$FIRST")" ] || fail "/minimize showed a window"

mv_start
SECOND=$MV_PID
BOX=$(mv_wait_window "$SECOND" Mirovale) || fail "the second start showed no box"
mv_shot second-instance
[ "$(mv_windows "$SECOND" | wc -l)" -eq 1 ] || fail "the second process shows more than its box"

mv_key "$BOX" Return
mv_wait_exit "$SECOND"
[ "$MV_RC" = 0 ] || fail "the second process did not end cleanly: $MV_RC"
mv_wait_window "$FIRST" Mirovale >/dev/null || fail "the first's main window did not come up"

# A shown window stays as it is when yet another start comes.
mv_start
THIRD=$MV_PID
BOX=$(mv_wait_window "$THIRD" Mirovale) || fail "the third start showed no box"
mv_key "$BOX" Return
mv_wait_exit "$THIRD"
[ "$MV_RC" = 0 ] || fail "the third process did not end cleanly: $MV_RC"
[ "$(mv_windows "$FIRST" Mirovale | wc -l)" -eq 1 ] || fail "the first's window changed"
kill -0 "$FIRST" || fail "the first instance ended"
mv_stop "$FIRST"
echo PASS
