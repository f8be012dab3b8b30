#!/usr/bin/env bash
# The program in a real GNOME Shell session: headless, on a virtual monitor, with XWayland and
# the AppIndicator extension as the tray. As a user sees it: the tray entry and its menu, the
# idle monitor as activity source (typing into a native Wayland window holds back a start at
# "用户无操作时启动"), the notice before the start through the Shell's own notification server,
# the backdrop over the top bar, the About box from the menu (naming the idle monitor), the main
# window brought up by a second start, a start held back by an X window in full screen (the
# Shell tells no other program a native Wayland window's state) and by a screen cast through
# Mutter, whose stream goes through a PipeWire of the session's own. The program's clock runs
# sixty times faster: its 15-minute interval ends after 15 s.
set -euo pipefail
. "$(dirname "$0")/session-lib.bash"
mv_session_private "$@"
mv_session_setup
# The Shell's settings without dconf: AppIndicator on, no screen blanking or lock.
cat >"$W/home/.config/glib-2.0/settings/keyfile" <<'KEYS'
[org/gnome/shell]
enabled-extensions=['ubuntu-appindicators@ubuntu.com']
[org/gnome/desktop/session]
idle-delay=uint32 0
[org/gnome/desktop/screensaver]
lock-enabled=false
KEYS
# The session's PipeWire (media-server.sh, its files where the session's user reaches them),
# which Mutter's screen casts go through, and a client that takes a cast's video.
HERE=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$W/media" "$W/bin"
cp -r "$HERE/media-server.sh" "$HERE/bus" "$HERE/pipewire" "$W/media/"
cp "$MV_VIDEO_STREAM" "$W/bin/video-stream"
chown -R "$MV_SESSION_USER:" "$W/home" "$W/media"
SESSION_EXTRA=(MV_DESKTOP=gnome XDG_CURRENT_DESKTOP=GNOME)
mv_session_spawn media bash "$W/media/media-server.sh"
mv_wait_until 60 "the session's PipeWire" grep -q ready "$W/run/media.log"
mv_session_spawn shell gnome-shell --headless --wayland --virtual-monitor 1920x1080
SHELL=$LAST_PID
shell_ready() {
  kill -0 "$SHELL" 2>/dev/null || fail "gnome-shell ended"
  [ -S "$W/run/wayland-0" ] && [ -n "$(mv_xwayland_display)" ] &&
    mv_in_session gdbus call --session --dest org.freedesktop.DBus \
      --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner \
      org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}
mv_wait_until 60 "GNOME Shell with its tray" shell_ready
XAUTH=$(ls "$W"/run/.mutter-Xwaylandauth.* | head -n1)
SESSION_EXTRA+=(WAYLAND_DISPLAY=wayland-0 "DISPLAY=$(mv_xwayland_display)" "XAUTHORITY=$XAUTH")
# The Shell's notification service, which the bus would have started for the first notice: it
# owns org.freedesktop.Notifications and shows the notices in the Shell's banners.
mv_session_spawn shell-notifications gjs /usr/share/gnome-shell/org.gnome.Shell.Notifications
SHELL_PID=$LAST_PID
notices_served() {
  mv_in_session gdbus call --session --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner \
    org.freedesktop.Notifications 2>/dev/null | grep -q true
}
mv_wait_until 30 "the Shell's notification service" notices_served
# The Shell starts in its overview; Escape leaves it for the desktop.
mv_session_py key 0xff1b
# A pixel of the top bar, clear of its texts.
PANEL_X=400
PANEL_Y=6
SPEED=60
SOURCE=org.gnome.Mutter.IdleMonitor
FULL_BACKEND=x11
SCREEN_CAST=1
mv_type() { mv_session_py type "$1" "$2"; }
source "$(dirname "$0")/session-checks.bash"
