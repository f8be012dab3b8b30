#!/usr/bin/env bash
# A logout or kill ends the program as its quit does: SIGTERM ends it with exit code 0, its tray
# entry goes and the name is free at once (the next start is a first instance); SIGHUP during a
# visualization ends it too, and the visualization's row says the program quit.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
# Every script plays for a minute: long enough to be cut short.
for n in 1 2 3 4 5; do
  printf '[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n\n[Still]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\nColor=15761440\nTmSizeStep=60000\n' >"Script/Script$n.ini"
done
printf '[Options]\nAutomation=0\nManual=1\n' >Options.ini
cp Options.ini "$XDG_RUNTIME_DIR/options-before"

trap 'kill $TRAYER 2>/dev/null || true; kill $MV_PID 2>/dev/null || true; wait 2>/dev/null || true' EXIT
mv_start_tray

# Ends pid with the signal; fails unless it exits with code 0 and leaves no tray entry.
end_with() {
  local signal=$1 pid=$2
  kill "-$signal" "$pid"
  mv_wait_exit "$pid"
  [ "$MV_RC" = 0 ] || fail "SIG$signal: the program ended with $MV_RC"
  [ "$(mv_tray_entries "$pid")" -eq 0 ] || fail "SIG$signal: the tray entry stayed"
}

mv_start
FIRST=$MV_PID
mv_wait_ready
mv_wait_window "$FIRST" Mirovale >/dev/null || fail "no main window"
[ "$(mv_tray_entries "$FIRST")" -ge 1 ] || fail "no tray entry"
end_with TERM "$FIRST"
# The end saves nothing.
cmp -s Options.ini "$XDG_RUNTIME_DIR/options-before" || fail "the settings file changed"

# The name is free at once: the next start shows its own main window, not "已经运行".
mv_start
NEXT=$MV_PID
mv_wait_ready
WIN=$(mv_wait_window "$NEXT" Mirovale) || fail "the start after SIGTERM is not a first instance"
[ -z "$(mv_windows "$NEXT" 信息)" ] || fail "unexpected box after SIGTERM"

# A visualization playing when the signal comes is recorded as ended by the quit.
xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the focus" mv_focused "$WIN"
xdotool mousemove --sync --window "$WIN" 310 248 click 1 # 启动视觉训练
mv_wait_window "$NEXT" FmBackGround >/dev/null || fail "the visualization did not start"
end_with HUP "$NEXT"
rows() {
  sqlite3 history.sqlite "SELECT start_reason, end_reason FROM visualizations" 2>/dev/null
}
[ "$(rows)" = "manual|quit" ] || fail "history rows after SIGHUP: $(rows)"
echo PASS
