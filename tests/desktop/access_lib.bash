# Shared by the access_*.sh tests: a private session bus with assistive technology switched on,
# as a screen reader switches it on, so that the program shows its accessibility tree.
# Sourced after startup-lib.bash; re-runs the calling script under dbus-run-session.
if [ "${MV_ACCESS_BUS:-}" != 1 ]; then
  export MV_ACCESS_BUS=1
  exec dbus-run-session -- bash "$0" "$@"
fi
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
# The system's Python, which has the Debian modules pyatspi needs.
MV_ATSPI="/usr/bin/python3 $(cd "$(dirname "$0")" && pwd)/atspi.py"
