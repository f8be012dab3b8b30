#!/usr/bin/env bash
# A whole visualization on the real program leaves its one row in the history file: in manual
# mode 启动视觉训练 plays a short script (every script file is replaced by it) to its end, and the
# row says it was started by hand and played to the end.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
for n in 1 2 3 4 5; do
  printf '[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n\n[Still]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\nColor=15761440\nSecondColor=3151880\nDirection=0\nTmSizeStep=1000\n' >"Script/Script$n.ini"
done
printf '[Options]\nAutomation=0\nManual=1\n' >Options.ini
mv_start_shown
xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the focus" mv_focused "$WIN"
xdotool mousemove --sync --window "$WIN" 310 248 click 1 # 启动视觉训练
rows() {
  sqlite3 history.sqlite "SELECT script BETWEEN 1 AND 5, start_reason, end_reason,
    played_seconds >= 1 FROM visualizations" 2>/dev/null
}
mv_wait_until 60 "the visualization's row in the history" eval '[ -n "$(rows)" ]'
[ "$(rows)" = "1|manual|finished|1" ] || fail "history rows: $(rows)"
echo PASS
