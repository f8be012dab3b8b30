#!/usr/bin/env bash
# The eye examination in the running program: open its page, start a colour test, find the odd
# panel in a screenshot and click it with xdotool; the next task's lighter grey then shows. Then
# a line test, whose cross the window's paint handler draws, leaves the program idle.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
SHOTS=${MV_EYE_SHOTS:-$(mktemp -d)}
cd "$MV_APPDIR"
mv_start_shown

# Every click and key changes what the screen shows; the next step waits for that change.
screen_hash() { import -window root rgb:- | md5sum; }
changed_from() { [ "$(screen_hash)" != "$1" ]; }
act() { # WHAT COMMAND...: runs the command and waits until the screen shows its effect
  local what=$1 before
  shift
  before=$(screen_hash)
  "$@"
  mv_wait_until 30 "$what to change the screen" changed_from "$before"
}
click() { # X Y within the main window
  act "a click at $1,$2" xdotool mousemove --sync --window "$WIN" "$1" "$2" click 1
}
shot() {
  import -window root "$SHOTS/$1.png"
  echo "$SHOTS/$1.png"
}
# The block of pixels of grey level $2 in picture $1, as WxH+X+Y; thin runs such as the grey
# edges of letters are eroded away.
block() {
  convert "$1" -fill black +opaque "rgb($2,$2,$2)" -fill white -opaque "rgb($2,$2,$2)" \
    -morphology Erode Square:2 -format '%@' info: 2>/dev/null || true
}
# The block must be about a panel's size (113 x 97 less the bevel and the erosion).
panel_sized() {
  local W=${1%%x*} REST=${1#*x}
  local H=${REST%%+*}
  [ "$W" -ge 100 ] && [ "$W" -le 113 ] && [ "$H" -ge 84 ] && [ "$H" -le 97 ]
}

click 120 20 # the page tab "视力测验"
click 146 70 # "开始测试"

# Task 1 at the default difficulty on black panels: the odd panel is grey 102, once painted.
odd_panel_shown() { panel_sized "$(block "$(shot "$1")" "$2")"; }
mv_wait_until 30 "task 1's odd panel" odd_panel_shown eye_program_1 102
FIRST=$(block "$SHOTS/eye_program_1.png" 102)
echo "task 1: odd panel at $FIRST"
panel_sized "$FIRST" || { echo "no panel of grey 102 in task 1" >&2; exit 1; }

IFS='x+' read -r W H X Y <<<"$FIRST"
xdotool mousemove --sync $((X + W / 2)) $((Y + H / 2)) click 1

# Task 2: grey 98.
mv_wait_until 30 "task 2's odd panel" odd_panel_shown eye_program_2 98
SECOND=$(block "$SHOTS/eye_program_2.png" 98)
echo "task 2: odd panel at $SECOND"
panel_sized "$SECOND" || { echo "the click did not advance to task 2" >&2; exit 1; }
if panel_sized "$(block "$SHOTS/eye_program_2.png" 102)"; then
  echo "task 1's stimulus is still shown" >&2
  exit 1
fi

click 258 70 # "停止测试"
click 118 132 # "测试类型:" list; pick "线条"
act "choosing the line test" xdotool key Down Return
click 146 70
shot eye_program_lines >/dev/null
mv_wait_idle "$PID"
# Drawing the cross must not make the window paint itself over and over: the CPU time of two
# seconds is measured.
T0=$(awk '{print $14 + $15}' "/proc/$PID/stat")
sleep 2
T1=$(awk '{print $14 + $15}' "/proc/$PID/stat")
echo "line test: $((T1 - T0)) CPU ticks in 2 s"
[ $((T1 - T0)) -lt 20 ] || { echo "the program is busy during a line test" >&2; exit 1; }
echo "ok"
