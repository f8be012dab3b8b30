# The session bus the desktop tests start activates nothing: it knows no service but itself, and
# a name nobody owns stays unowned when asked for, however many services the machine has
# installed (a notification daemon, a tray host, a portal).
set -euo pipefail
if [ "${1:-}" != inner ]; then
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
names=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.ListActivatableNames | grep -o 'string "[^"]*"')
[ "$names" = 'string "org.freedesktop.DBus"' ] || fail "activatable on the test's bus: $names"
for name in org.freedesktop.Notifications org.kde.StatusNotifierWatcher \
  org.freedesktop.portal.Desktop org.a11y.Bus; do
  if out=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.StartServiceByName string:"$name" uint32:0 2>&1); then
    fail "$name was started: $out"
  fi
  case $out in
  *ServiceUnknown*) ;;
  *) fail "asking for $name: $out" ;;
  esac
done
echo PASS
