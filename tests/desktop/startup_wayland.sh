# On a Wayland session the program asks for X11 (here: Xvfb) unless the user chose a platform.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

export WAYLAND_DISPLAY=wayland-mv-test XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
mv_start
PID=$MV_PID
mv_wait_ready
mv_wait_window "$PID" Mirovale >/dev/null || fail "no main window on X11 under a Wayland session"
mv_stop "$PID"

# The user's choice stands: on the offscreen platform no X window appears.
QT_QPA_PLATFORM=offscreen mv_start
PID=$MV_PID
mv_wait_ready
[ -z "$(mv_windows "$PID")" ] || fail "the user's Qt platform was overridden"
kill -0 "$PID" || fail "the program did not run on the chosen platform"
mv_stop "$PID"
echo PASS
