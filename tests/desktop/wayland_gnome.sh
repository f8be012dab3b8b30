# GNOME's idle monitor as the hook library's activity source, against a stand-in on a private
# session bus (GNOME Shell cannot run headless here). WAYLAND_DISPLAY names no compositor, so the
# Wayland protocols do not answer and the library must turn to the bus.
set -euo pipefail
HERE=$(dirname "$0")
W=$(mktemp -d "${TMPDIR:-/tmp}/mv-gnome.XXXXXX")
BUS_PID=""
MONITOR_PID=""
cleanup() {
  for pid in $MONITOR_PID $BUS_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$W"
}
trap cleanup EXIT

dbus-daemon --config-file="$HERE/bus/private.conf" --nofork --address="unix:path=$W/bus" --print-address=3 3>"$W/address" \
  2>"$W/bus.log" &
BUS_PID=$!
for _ in $(seq 1 100); do
  [ -s "$W/address" ] && break
  sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$W/address")
export DBUS_SESSION_BUS_ADDRESS
# The Debian python, which has the dbus and gi modules.
/usr/bin/python3 "$HERE/standins/mutter-idle-monitor.py" &
MONITOR_PID=$!
for _ in $(seq 1 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.gnome.Mutter.IdleMonitor 2>/dev/null |
    grep -q true && break
  kill -0 "$MONITOR_PID" 2>/dev/null || break
  sleep 0.05
done

export WAYLAND_DISPLAY=mv-no-compositor
export MV_EXPECT_SOURCE=org.gnome.Mutter.IdleMonitor
export MV_INPUT_COMMAND='for i in $(seq 1 15); do
  dbus-send --session --type=method_call --dest=org.gnome.Mutter.IdleMonitor \
    /org/gnome/Mutter/IdleMonitor/Core \
    test.IdleMonitorStandIn.Input || exit 1; sleep 0.2; done'
"$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
  --gtest_filter='WaylandSession.DISABLED_InputInTheSession*:GnomeSession.*'
