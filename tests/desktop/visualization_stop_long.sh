#!/usr/bin/env bash
# Esc during a script of as many sections as a script may have uncovers the screen at once: the
# backdrop is unmapped long before the figures left could have gone one by one (a tick each), and
# the visualization's row says Esc ended it.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
# 999 figures of a minute each after the settings section.
for n in 1 2 3 4 5; do
  {
    printf '[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n'
    for i in $(seq 1 999); do
      printf '\n[Still%d]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\nColor=15761440\nTmSizeStep=60000\n' "$i"
    done
  } >"Script/Script$n.ini"
done
printf '[Options]\nAutomation=0\nManual=1\n' >Options.ini
mv_start_shown
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! viewable "$1"; }

xdotool windowactivate "$WIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the focus" mv_focused "$WIN"
xdotool mousemove --sync --window "$WIN" 310 248 click 1 # 启动视觉训练
BACKDROP=$(mv_wait_window "$PID" FmBackGround) || fail "the visualization did not start"
mv_wait_until 30 "the backdrop to show" viewable "$BACKDROP"
mv_shot playing
xdotool key Escape
# Figure by figure the 999 would take half a minute.
mv_wait_until 10 "Esc to unmap the backdrop" unmapped "$BACKDROP"
mv_wait_idle "$PID"
rows() { sqlite3 history.sqlite "SELECT start_reason, end_reason FROM visualizations" 2>/dev/null; }
[ "$(rows)" = "manual|escape" ] || fail "history rows after Esc: $(rows)"
echo PASS
