# The tray entry in a real XEmbed tray (trayer): it shows the icon; a double click shows and
# hides the main window; a right click opens the menu at the cursor and a click elsewhere closes
# it. In the main window Enter acts as OK and Esc hides the window, then asks the quit question.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
  >/dev/null 2>&1 &
TRAYER=$!
cleanup() {
  [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"
  kill "$TRAYER" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

# Visible windows of the process whose size is WxH (the main window), or smaller than 64 pixels
# both ways (the tray entry), or every visible window.
windows_sized() {
  local pid=$1 what=$2 w size
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    size=$(xwininfo -id "$w" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    case $what in
    main) [ "$size" = 504x438 ] && echo "$w" ;;
    tray) [ "${size%x*}" -lt 64 ] && [ "${size#*x}" -lt 64 ] && echo "$w" ;;
    *) echo "$w" ;;
    esac
  done
  return 0
}
wait_for() { # wait_for SECONDS COMMAND...: until the command prints something
  local i
  for i in $(seq 1 $(($1 * 10))); do
    [ -n "$("${@:2}")" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_none() {
  local i
  for i in $(seq 1 $(($1 * 10))); do
    [ -z "$("${@:2}")" ] && return 0
    sleep 0.1
  done
  return 1
}
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}'; }

mv_start /minimize
mv_wait_ready
wait_for 10 windows_sized "$MV_PID" tray || fail "no tray entry"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "/minimize showed the main window"
ICON=$(windows_sized "$MV_PID" tray | head -n1)
read -r IX IY <<<"$(origin "$ICON")"
IW=$(xwininfo -id "$ICON" | awk '/Width:/{print $2}')
IH=$(xwininfo -id "$ICON" | awk '/Height:/{print $2}')
CX=$((IX + IW / 2))
CY=$((IY + IH / 2))

# The entry shows a picture: more than the tray's own background colours.
sleep 0.5
SHOT=$(mktemp --suffix=.png)
import -window root "$SHOT"
mv_shot shell-tray
COLOURS=$(convert "$SHOT" -crop "${IW}x${IH}+${IX}+${IY}" +repage -format %k info:)
[ "$COLOURS" -gt 4 ] || fail "the tray entry shows no picture ($COLOURS colours)"

# (mousemove --sync would wait long when the pointer is there already.)
double_click() {
  xdotool mousemove "$CX" "$CY"
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}
double_click
wait_for 5 windows_sized "$MV_PID" main || fail "a double click did not show the main window"
MAIN=$(windows_sized "$MV_PID" main)
sleep 0.8
double_click
wait_none 5 windows_sized "$MV_PID" main || fail "a second double click did not hide the main window"

# Right click: a menu with its top left corner at the cursor; a click elsewhere closes it.
sleep 0.8
BEFORE=$(windows_sized "$MV_PID" all | sort)
xdotool mousemove "$CX" "$CY" sleep 0.2 click 3
menu() { comm -13 <(echo "$BEFORE") <(windows_sized "$MV_PID" all | sort); }
wait_for 5 menu || fail "a right click opened no menu"
MENU=$(menu | head -n1)
read -r MX MY <<<"$(origin "$MENU")"
[ $((MX - CX)) -ge -2 ] && [ $((MX - CX)) -le 2 ] && [ $((MY - CY)) -ge -2 ] && [ $((MY - CY)) -le 2 ] ||
  fail "the menu is at $MX,$MY, the cursor at $CX,$CY"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "the right click showed the main window"
mv_shot shell-menu
xdotool mousemove --sync 700 700 click 1
wait_none 5 menu || fail "a click outside did not close the menu"

# Enter in the main window is OK: the settings are saved and the window hides.
sleep 0.5
double_click
wait_for 5 windows_sized "$MV_PID" main || fail "the main window did not come back"
sleep 0.5
mv_key "$MAIN" Return
wait_none 5 windows_sized "$MV_PID" main || fail "Enter did not hide the main window"
grep -q '^Color1=16777215$' "$MV_APPDIR/Options.ini" || fail "Enter did not save the settings"

# Esc in the main window, until the quit question is up (in BOX). A key can be lost while the
# window manager is still giving a just-shown window the focus: then the window is still up and
# Esc is sent again; a hidden window without the question is a failure.
esc_asks_to_quit() {
  local try
  for try in 1 2 3; do
    mv_key "$MAIN" Escape
    BOX=$(mv_wait_window "$MV_PID" 信息) && return 0
    [ -n "$(windows_sized "$MV_PID" main)" ] || return 1
  done
  return 1
}

# Esc hides the window, then asks whether to quit; Cancel keeps the program, OK ends it.
sleep 0.5
double_click
wait_for 5 windows_sized "$MV_PID" main || fail "the main window did not come back"
sleep 0.5
esc_asks_to_quit || fail "Esc did not ask the quit question"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "Esc left the main window up"
mv_shot shell-quit
mv_key "$BOX" Escape
sleep 1
kill -0 "$MV_PID" || fail "Cancel ended the program"
[ -n "$(windows_sized "$MV_PID" tray)" ] || fail "Cancel removed the tray entry"

double_click
wait_for 5 windows_sized "$MV_PID" main || fail "the main window did not come back"
sleep 0.5
esc_asks_to_quit || fail "Esc did not ask the quit question"
mv_key "$BOX" Return
mv_wait_exit "$MV_PID"
[ "$MV_RC" = 0 ] || fail "OK did not end the program cleanly ($MV_RC)"
MV_PID=
echo PASS
