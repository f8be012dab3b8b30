#!/usr/bin/env bash
# The eye-test trend on the real program, with a history of one kind's scores planted in its file:
# a colour test taken by keys to 85 % (three wrong keys in its last task) brings the box
# "近来的结果比以往低…" when the kind's results had been falling (ten at 100, then two at 85), and
# no box when they had been steady (twelve at 100): one low result is no fall.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
. "$(dirname "$0")/access_lib.bash"
cd "$MV_APPDIR"
HISTORY="$MV_APPDIR/history.sqlite"
MESSAGE="近来的结果比以往低, 如果持续, 建议请验光师检查"

rows() { sqlite3 "$HISTORY" "SELECT count(*) FROM eye_tests" 2>/dev/null || echo 0; }
# Starts the program over an empty history file, which it fills with its tables, then plants one
# completed colour test of the default difficulty for each score given, a day apart, oldest first.
start_with_scores() {
  rm -f "$HISTORY" "$HISTORY"-*
  sqlite3 "$HISTORY" "PRAGMA journal_mode = WAL" >/dev/null
  mv_start_shown
  local day=1 score values=""
  for score in "$@"; do
    values+="${values:+,}('2026-12-$(printf %02d $day)T09:00:00.000Z',"
    values+="'2026-12-$(printf %02d $day)T09:02:00.000Z',0,0,0,$((score / 5)),$((20 - score / 5)),$score,'completed')"
    day=$((day + 1))
  done
  sqlite3 "$HISTORY" ".timeout 10000" "INSERT INTO eye_tests (started, ended, test_type, difficulty,
    inverted, right_count, wrong_count, score, outcome) VALUES $values"
  [ "$(rows)" = $# ] || fail "the planted rows: $(rows)"
}
# The colour test from the keyboard, as a user without a mouse takes it, to 85 %.
take_test() {
  xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
  mv_wait_until 30 "the main window to get the keyboard focus" mv_focused "$WIN"
  mv_wait_until 30 "the focus on the page tabs" eval '[ "$($MV_ATSPI focused)" = 选项 ]'
  xdotool key Right
  mv_wait_until 30 "the eye test's page" eval '[ "$($MV_ATSPI focused)" = 视力测验 ]'
  xdotool key Tab
  mv_wait_until 30 "the focus on 开始测试" eval '[ "$($MV_ATSPI focused)" = 开始测试 ]'
  xdotool key space
  $MV_ATSPI panels-test 3
  mv_wait_until 30 "the test's row in the history" eval "[ \"\$(rows)\" = $1 ]"
  local last
  last=$(sqlite3 "$HISTORY" "SELECT test_type, difficulty, score FROM eye_tests ORDER BY started DESC LIMIT 1")
  [ "$last" = "0|0|85" ] || fail "the test's row: $last"
}
main_windows() { mv_windows "$PID" Mirovale | wc -l; }

echo "== falling"
start_with_scores 100 100 100 100 100 100 100 100 100 100 85 85
take_test 13
TEXT=$($MV_ATSPI box-text)
mv_shot falling
[ "$TEXT" = "$MESSAGE" ] || fail "the box says: $TEXT"
mv_wait_until 30 "the box on the screen" eval '[ "$(main_windows)" = 2 ]'
mv_stop "$PID"

echo "== steady"
start_with_scores 100 100 100 100 100 100 100 100 100 100 100 100
take_test 13
mv_wait_idle "$PID"
mv_shot steady
[ "$(main_windows)" = 1 ] || fail "a box after a steady history"
echo PASS
