# The checks of session_gnome.sh and session_kde.sh, once the session is up. They set SPEED (how
# much faster the program's clock runs), PANEL_X/PANEL_Y (a pixel of the desktop's panel),
# SHELL_PID (the process that shows notices), SOURCE (the activity source the About box names),
# FULL_BACKEND (the GDK backend of a full-screen window whose state the desktop lets the program
# see), SCREEN_CAST (1 where the session can cast its screen) and mv_type COUNT MS (COUNT key
# presses, one every MS milliseconds, as a keyboard gives them).

# The backdrop's colour: #2A5F30, as the script's BGR number.
BACK=2A5F30
BACK_NUMBER=$((0x305F2A))
shoot() { mv_session_py shoot "$W/run/$1.png"; }
# The backdrop fills the screen: its colour in a corner and amid the screen (the disc is gone).
backdrop_shows() {
  shoot visualization
  [ "$(mv_pixel "$W/run/visualization.png" 1910 1070)" = "$BACK" ] &&
    [ "$(mv_pixel "$W/run/visualization.png" 960 800)" = "$BACK" ]
}
backdrop_gone() {
  shoot after
  [ "$(mv_pixel "$W/run/after.png" 1910 1070)" != "$BACK" ]
}

shoot desktop
DESK_PANEL=$(mv_pixel "$W/run/desktop.png" "$PANEL_X" "$PANEL_Y")
[ "$DESK_PANEL" != "$BACK" ] || fail "the panel already has the backdrop's colour"

# Every script rests on the backdrop alone for ten seconds of real time. The start waits for an
# idle user; the notice comes a minute (of the program's clock) before it.
mv_session_scripts "$BACK_NUMBER" $((10000 * SPEED))
# Starts wait while a full-screen window is in front, and while a call or a screen cast goes on.
printf '[Options]\r\nAutomation=1\r\nPriority=1\r\nStartInterval=0\r\n\r\n[Reminders]\r\nNotice=60\r\nDefer=1\r\nDeferInCall=%s\r\n' \
  "$SCREEN_CAST" >"$W/Mirovale/Options.ini"
chown -R "$MV_SESSION_USER:" "$W/Mirovale"

mv_session_spawn window GDK_BACKEND=wayland /usr/bin/python3 "$W/session.py" window
mv_wait_until 30 "the native Wayland window" grep -q shown "$W/run/window.log"
mv_session_spawn notices dbus-monitor --session \
  "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" "type='error'" \
  "type='signal',interface='org.freedesktop.Notifications'"
mv_session_spawn maps xev -root -event substructure
# Assistive technology on, as a screen reader turns it on, so that the About box can be read.
mv_session_spawn a11y /usr/libexec/at-spi-bus-launcher --launch-immediately
a11y_up() {
  mv_in_session gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null 2>&1
}
mv_wait_until 30 "the accessibility bus" a11y_up
mv_in_session gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
FAKETIME_LIB=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n1)
# A sanitized build's runtime then is not the first library; the check is only about order.
mv_session_spawn program LD_PRELOAD="$FAKETIME_LIB" FAKETIME="+0 x$SPEED" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$W/Mirovale/mirovale" /minimize
PROGRAM=$LAST_PID

# The tray entry and its menu: the items in the popup menu's order.
tray_item() { mv_session_py item 2>/dev/null | grep -m1 .; }
mv_wait_until 30 "the tray entry" tray_item
ITEM=$(tray_item)
MENU=$(mv_session_py menu "$ITEM")
echo "menu: $MENU"
ORDER='选项 视力测试 视力记录 - 视觉训练 自动 - 开始 停止 - 帮助 关于 - 离开'
in_order() { # in_order WANTED HAVE: the words of WANTED come in HAVE in that order
  local have=" $2 " word
  for word in $1; do
    [[ $have == *" $word "* ]] || return 1
    have=${have#*" $word "}
    have=" $have"
  done
}
in_order "$ORDER" "$MENU" || fail "the menu's items are not in the popup menu's order: $MENU"

# Typing into the native window past the interval's end: the hook must see it through the
# compositor, so the backdrop (every test script has one) does not map meanwhile; the program's
# notice of a held-back start may.
TYPE_S=$((900 / SPEED + 8))
mv_type $((TYPE_S * 10)) 100
MAPPED=$(sed -n 's/^ *event 0x[0-9a-f]*, window \(0x[0-9a-f]*\).*/\1/p' "$W/run/maps.log")
for id in $MAPPED; do
  ! mv_in_session xprop -id "$id" WM_NAME 2>/dev/null | grep -q FmBackGround ||
    fail "a visualization started while the user typed"
done
grep -q 'member=Notify' "$W/run/notices.log" || fail "no notice before the start"
NOTIFIER=$(mv_session_py notifier)
[ "$NOTIFIER" = "$SHELL_PID" ] || fail "the notice went to pid $NOTIFIER, not the desktop's shell"

# Soon after the typing stops the visualization starts; its backdrop covers the panel too.
mv_wait_until 120 "the backdrop over the whole screen" backdrop_shows
PANEL=$(mv_pixel "$W/run/visualization.png" "$PANEL_X" "$PANEL_Y")
[ "$PANEL" = "$BACK" ] || fail "the panel shows through the backdrop: $PANEL, not $BACK"
mv_wait_until 120 "the visualization to end" backdrop_gone

# 关于 in the tray menu shows the About box.
mv_session_py click "$ITEM" 关于
about_shows() { mv_in_session xdotool search --onlyvisible --pid "$PROGRAM" --name '^关于$' >/dev/null; }
mv_wait_until 30 "the About box" about_shows
ABOUT_SOURCE=$(mv_session_py about-source)
[ "$ABOUT_SOURCE" = "活动来源: $SOURCE" ] ||
  fail "the About box says \"$ABOUT_SOURCE\", not the source $SOURCE"
# Enter in a window of ours, made active as a pager or task bar makes it, through XWayland.
press_enter_in() { # press_enter_in XDOTOOL-SEARCH-ARGS...
  local id
  id=$(mv_in_session xdotool search --onlyvisible "$@" | head -n1)
  [ -n "$id" ] && mv_in_session timeout 10 xdotool windowactivate --sync "$id" key Return
}
about_gone() { ! about_shows; }
press_enter_in --pid "$PROGRAM" --name '^关于$' || fail "no About box to press Enter in"
mv_wait_until 30 "Enter to close the About box" about_gone

# A second start says 已经运行; once its box is closed, the running program's main window shows.
mv_session_spawn second "$W/Mirovale/mirovale"
SECOND=$LAST_PID
second_box_shows() { mv_in_session xdotool search --onlyvisible --pid "$SECOND" >/dev/null; }
mv_wait_until 30 "the second start's box" second_box_shows
press_enter_in --pid "$SECOND" || fail "no box of the second start to press Enter in"
second_ended() { ! kill -0 "$SECOND" 2>/dev/null; }
mv_wait_until 30 "the second start to end" second_ended
main_shows() {
  local id
  for id in $(mv_in_session xdotool search --onlyvisible --pid "$PROGRAM" --name '^Mirovale$'); do
    mv_in_session xwininfo -id "$id" | grep -q 'Width: 504' && return 0
  done
  return 1
}
mv_wait_until 30 "the main window" main_shows
shoot main-window

tip_says() { mv_session_py tip "$ITEM" 2>/dev/null | grep -q "$1"; }
# backdrop_mapped_since LINE: a backdrop was mapped after that line of the map log.
backdrop_mapped_since() {
  local id
  for id in $(tail -n +"$(($1 + 1))" "$W/run/maps.log" |
    sed -n 's/^ *event 0x[0-9a-f]*, window \(0x[0-9a-f]*\).*/\1/p'); do
    mv_in_session xprop -id "$id" WM_NAME 2>/dev/null | grep -q FmBackGround && return 0
  done
  return 1
}
# held_while WHAT TIP: the next start waits, as the tip says, and no backdrop mapped meanwhile.
held_while() {
  local end=$((SECONDS + 900 / SPEED + 60))
  until tip_says "$2"; do
    [ "$SECONDS" -lt "$end" ] ||
      fail "the start did not wait while $1; the tip says: $(mv_session_py tip "$ITEM" | tr '\n' ' ')"
    sleep 0.05
  done
  ! backdrop_mapped_since "$MAPS_BEFORE" || fail "a visualization started while $1"
}

# A full-screen window in front at the next start holds it back; once the window leaves full
# screen, the start comes.
MAPS_BEFORE=$(wc -l <"$W/run/maps.log")
mv_session_spawn fullscreen GDK_BACKEND="$FULL_BACKEND" /usr/bin/python3 "$W/session.py" fullscreen
FULLSCREEN=$LAST_PID
mv_wait_until 30 "the full-screen window" grep -qx full "$W/run/fullscreen.log"
held_while "a window was full screen" 等待全屏或锁屏结束
kill -USR1 "$FULLSCREEN"
mv_wait_until 30 "the window to leave full screen" grep -qx windowed "$W/run/fullscreen.log"
mv_wait_until 120 "the start once no window is full screen" backdrop_shows
mv_wait_until 120 "the visualization to end" backdrop_gone
kill "$FULLSCREEN"

# The screen cast through the compositor: a real PipeWire stream, taken as a screen sharing
# call takes it, holds the next start back until the cast ends.
if [ "$SCREEN_CAST" = 1 ]; then
  MAPS_BEFORE=$(wc -l <"$W/run/maps.log")
  mv_session_spawn cast /usr/bin/python3 "$W/session.py" cast
  CAST=$LAST_PID
  cast_node() { sed -n 's/^node //p' "$W/run/cast.log" | grep -m1 .; }
  mv_wait_until 30 "the screen cast's stream" cast_node
  mv_session_spawn cast-capture "$W/bin/video-stream" capture "$(cast_node)"
  CAPTURE=$LAST_PID
  held_while "the screen was cast" 等待通话结束
  kill "$CAPTURE" "$CAST"
  mv_wait_until 120 "the start once the cast ended" backdrop_shows
fi
echo PASS
