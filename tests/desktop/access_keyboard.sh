#!/usr/bin/env bash
# The eye test without a mouse: Right on the page tabs opens "视力测验", Tab reaches "开始测试",
# Space starts a colour test with the focus on the first panel, whose frame shows beside it; the
# twenty tasks are answered with the keys 1-4 and with the arrows and Space or Enter, one wrong
# key in the last task, and the page shows the score 95%. The odd panel is found in screenshots.
# The finished test leaves its one row in the history file.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
. "$(dirname "$0")/access_lib.bash"
cd "$MV_APPDIR"
mv_start_shown

xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the keyboard focus" mv_focused "$WIN"
mv_wait_until 30 "the focus on the page tabs" eval '[ "$($MV_ATSPI focused)" = 选项 ]'
xdotool key Right
mv_wait_until 30 "the eye test's page" eval '[ "$($MV_ATSPI focused)" = 视力测验 ]'
xdotool key Tab
mv_wait_until 30 "the focus on 开始测试" eval '[ "$($MV_ATSPI focused)" = 开始测试 ]'
xdotool key space
$MV_ATSPI panels-test
mv_shot end
HISTORY="$MV_APPDIR/history.sqlite"
rows() { sqlite3 "$HISTORY" "SELECT test_type, right_count, wrong_count, score, outcome FROM eye_tests" 2>/dev/null; }
mv_wait_until 30 "the test's row in the history" eval '[ -n "$(rows)" ]'
[ "$(rows)" = "0|20|1|95|completed" ] || fail "history rows: $(rows)"
