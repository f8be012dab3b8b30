# The tray entry in a real XEmbed tray (trayer): it shows the icon; a double click shows and
# hides the main window; a right click opens the menu at the cursor and a click elsewhere closes
# it. In the main window Enter acts as OK and Esc hides the window, then asks the quit question.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

cleanup() {
  [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"
  [ -n "${TRAYER:-}" ] && kill "$TRAYER" 2>/dev/null
  return 0
}
trap cleanup EXIT
mv_start_tray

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
  local end=$((SECONDS + $1))
  until [ -n "$("${@:2}")" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
wait_none() {
  local end=$((SECONDS + $1))
  until [ -z "$("${@:2}")" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}'; }

mv_start /minimize
mv_wait_ready
wait_for 30 windows_sized "$MV_PID" tray || fail "no tray entry"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "/minimize showed the main window"
ICON=$(windows_sized "$MV_PID" tray | head -n1)
read -r IX IY <<<"$(origin "$ICON")"
IW=$(xwininfo -id "$ICON" | awk '/Width:/{print $2}')
IH=$(xwininfo -id "$ICON" | awk '/Height:/{print $2}')
CX=$((IX + IW / 2))
CY=$((IY + IH / 2))

# The entry shows a picture: more than the tray's own background colours, once it has painted.
SHOT=$(mktemp --suffix=.png)
icon_colours() {
  import -window root "$SHOT"
  convert "$SHOT" -crop "${IW}x${IH}+${IX}+${IY}" +repage -format %k info:
}
icon_painted() { [ "$(icon_colours)" -gt 4 ]; }
mv_wait_until 30 "the tray entry to show its picture" icon_painted
mv_shot shell-tray

# The pointer is over the tray entry once the X server reports it there. (mousemove --sync
# would wait long when the pointer is there already.)
pointer_at() { [ "$(xdotool getmouselocation | awk '{print $1, $2}')" = "x:$1 y:$2" ]; }
move_to_icon() {
  xdotool mousemove "$CX" "$CY"
  mv_wait_until 30 "the pointer over the tray entry" pointer_at "$CX" "$CY"
}
# Clicks closer together than the double-click time (400 ms) would join the previous ones.
LAST_CLICK=0
now_ms() { echo $(($(date +%s%N) / 1000000)); }
past_double_click_time() { [ $(($(now_ms) - LAST_CLICK)) -gt 600 ]; }
click_icon() { # BUTTON REPEAT
  move_to_icon
  mv_wait_until 5 "the double-click time to pass" past_double_click_time
  xdotool click --repeat "$2" --delay 80 "$1"
  LAST_CLICK=$(now_ms)
}
double_click() { click_icon 1 2; }
double_click
wait_for 30 windows_sized "$MV_PID" main || fail "a double click did not show the main window"
MAIN=$(windows_sized "$MV_PID" main)
double_click
wait_none 30 windows_sized "$MV_PID" main || fail "a second double click did not hide the main window"

# Right click: a menu with its top left corner at the cursor; a click elsewhere closes it.
BEFORE=$(windows_sized "$MV_PID" all | sort)
click_icon 3 1
menu() { comm -13 <(echo "$BEFORE") <(windows_sized "$MV_PID" all | sort); }
wait_for 30 menu || fail "a right click opened no menu"
MENU=$(menu | head -n1)
read -r MX MY <<<"$(origin "$MENU")"
[ $((MX - CX)) -ge -2 ] && [ $((MX - CX)) -le 2 ] && [ $((MY - CY)) -ge -2 ] && [ $((MY - CY)) -le 2 ] ||
  fail "the menu is at $MX,$MY, the cursor at $CX,$CY"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "the right click showed the main window"
mv_shot shell-menu
xdotool mousemove --sync 700 700 click 1
LAST_CLICK=$(now_ms)
wait_none 30 menu || fail "a click outside did not close the menu"

# Whether a client of the X server holds the keyboard grab (as an open menu does).
keyboard_grabbed() {
  python3 - <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_int, ctypes.c_ulong]
x.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
d = x.XOpenDisplay(None)
result = x.XGrabKeyboard(d, x.XDefaultRootWindow(d), 0, 1, 1, 0)
if result == 0:
    x.XUngrabKeyboard(d, 0)
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
x.XCloseDisplay(d)
sys.exit(0 if result == 1 else 1)  # AlreadyGrabbed
PY
}
main_click() { # X Y within the main window
  xdotool mousemove --sync --window "$MAIN" "$1" "$2" click 1
  LAST_CLICK=$(now_ms)
}

# Esc in the menu closes it and does nothing else: the main window stays up.
double_click
wait_for 30 windows_sized "$MV_PID" main || fail "the main window did not come back"
BEFORE=$(windows_sized "$MV_PID" all | sort)
click_icon 3 1
wait_for 30 menu || fail "a right click opened no menu"
mv_wait_until 30 "the menu to take the keyboard" keyboard_grabbed
xdotool key Escape
wait_none 30 menu || fail "Esc did not close the menu"
[ -n "$(windows_sized "$MV_PID" main)" ] || fail "Esc in the menu hid the main window"

# Esc in the colour dialog cancels it and does nothing else. The colour buttons work once the
# default colours are unticked.
COLOUR_TITLE=选择颜色 # Qt's own title of the dialog
main_click 57 336 # "默认颜色"
main_click 87 368 # "第一颜色"
COLOUR=$(mv_wait_window "$MV_PID" "$COLOUR_TITLE") || fail "no colour dialog"
mv_key "$COLOUR" Escape
wait_none 30 mv_windows "$MV_PID" "$COLOUR_TITLE" || fail "Esc did not close the colour dialog"
[ -n "$(windows_sized "$MV_PID" main)" ] || fail "Esc in the colour dialog hid the main window"
main_click 57 336 # the default colours again
double_click
wait_none 30 windows_sized "$MV_PID" main || fail "a double click did not hide the main window"

# Enter in the main window is OK: the settings are saved and the window hides.
double_click
wait_for 30 windows_sized "$MV_PID" main || fail "the main window did not come back"
mv_key "$MAIN" Return
wait_none 30 windows_sized "$MV_PID" main || fail "Enter did not hide the main window"
grep -q '^Color1=16777215$' "$MV_APPDIR/Options.ini" || fail "Enter did not save the settings"

# Esc in the main window, once it holds the focus: the quit question comes up (in BOX).
esc_asks_to_quit() {
  mv_key "$MAIN" Escape
  BOX=$(mv_wait_window "$MV_PID" 信息)
}

# Esc hides the window, then asks whether to quit; Cancel keeps the program, OK ends it.
double_click
wait_for 30 windows_sized "$MV_PID" main || fail "the main window did not come back"
esc_asks_to_quit || fail "Esc did not ask the quit question"
[ -z "$(windows_sized "$MV_PID" main)" ] || fail "Esc left the main window up"
mv_shot shell-quit
mv_key "$BOX" Escape
wait_none 30 mv_windows "$MV_PID" 信息 || fail "Cancel did not close the quit question"
kill -0 "$MV_PID" || fail "Cancel ended the program"
[ -n "$(windows_sized "$MV_PID" tray)" ] || fail "Cancel removed the tray entry"

double_click
wait_for 30 windows_sized "$MV_PID" main || fail "the main window did not come back"
esc_asks_to_quit || fail "Esc did not ask the quit question"
mv_key "$BOX" Return
mv_wait_exit "$MV_PID"
[ "$MV_RC" = 0 ] || fail "OK did not end the program cleanly ($MV_RC)"
MV_PID=
echo PASS
