#!/usr/bin/env bash
# The program in a real KDE Plasma session: KWin headless on a virtual output with XWayland,
# plasmashell with its panel, tray and notification server. The same checks as in GNOME
# (session-checks.bash), with a native Wayland window in full screen seen through KWin's window
# list, no screen cast, ext-idle-notify-v1 as the activity source and the program's clock
# ten times faster, at which KWin's first answers take longer than any fixed limit of a few
# seconds shrunk by the speed-up: its 15-minute interval ends after 90 s.
set -euo pipefail
. "$(dirname "$0")/session-lib.bash"
mv_session_private "$@"
mv_session_setup
# kwin_wayland carries the file capability cap_sys_resource, which a container's bounding set
# may lack ("Operation not permitted"): a copy runs without it. It must keep its name.
mkdir -p "$W/bin"
cp /usr/bin/kwin_wayland "$W/bin/kwin_wayland"
cp "$MV_FAKE_INPUT" "$W/bin/fake-input"
SESSION_EXTRA=(MV_DESKTOP=kde XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
  KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
mv_session_spawn kwin "$W/bin/kwin_wayland" --virtual --width 1920 --height 1080 --xwayland \
  --no-lockscreen --socket wayland-0
KWIN=$LAST_PID
has_owner() {
  mv_in_session gdbus call --session --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner "$1" \
    2>/dev/null | grep -q true
}
kwin_ready() {
  kill -0 "$KWIN" 2>/dev/null || fail "kwin_wayland ended"
  [ -S "$W/run/wayland-0" ] && [ -n "$(mv_xwayland_display)" ] && has_owner org.kde.KWin
}
mv_wait_until 60 "KWin with XWayland" kwin_ready
SESSION_EXTRA+=(WAYLAND_DISPLAY=wayland-0 "DISPLAY=$(mv_xwayland_display)")
# What the bus would have started for plasmashell: the activity manager, and kded, whose module
# is the tray's StatusNotifierWatcher.
ACTIVITIES=$(dpkg -L kactivitymanagerd | grep '/libexec/kactivitymanagerd$' | head -n1)
mv_session_spawn activities QT_QPA_PLATFORM=wayland "$ACTIVITIES"
mv_session_spawn kded QT_QPA_PLATFORM=wayland kded5
kded_ready() { has_owner org.kde.ActivityManager && has_owner org.kde.StatusNotifierWatcher; }
mv_wait_until 60 "the activity manager and kded" kded_ready
mv_session_spawn plasmashell QT_QPA_PLATFORM=wayland plasmashell
SHELL_PID=$LAST_PID
plasma_ready() {
  kill -0 "$SHELL_PID" 2>/dev/null || fail "plasmashell ended"
  has_owner org.freedesktop.Notifications && has_owner org.kde.StatusNotifierHost-"$SHELL_PID"
}
mv_wait_until 60 "plasmashell with its tray and notices" plasma_ready
# A pixel of the panel along the bottom edge, clear of its buttons.
PANEL_X=1000
PANEL_Y=1070
SPEED=10
SOURCE=ext-idle-notify-v1
FULL_BACKEND=wayland
SCREEN_CAST=0
mv_type() { printf 'type %s %s\n' "$1" "$2" | mv_in_session "$W/bin/fake-input" >/dev/null; }
source "$(dirname "$0")/session-checks.bash"
