# Shared by the access_*.sh tests: a private session bus with the accessibility bus started on it
# and assistive technology switched on, as a screen reader switches it on, so that the program
# shows its accessibility tree. Sourced after startup-lib.bash; re-runs the calling script under
# private-bus, whose bus activates nothing: the test starts the accessibility bus itself.
if [ "${MV_ACCESS_BUS:-}" != 1 ]; then
  export MV_ACCESS_BUS=1
  exec "$(dirname "$0")/private-bus" bash "$0" "$@"
fi
# Started outside this shell's jobs, so that a test's closing `wait` does not wait for it: the
# launcher ends when the session bus does, taking its accessibility bus with it.
(/usr/libexec/at-spi-bus-launcher --launch-immediately >"$XDG_RUNTIME_DIR/at-spi.log" 2>&1 &)
mv_a11y_bus_up() {
  gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null 2>&1
}
mv_wait_until 30 "the accessibility bus" mv_a11y_bus_up
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
# The system's Python, which has the Debian modules pyatspi needs.
MV_ATSPI="/usr/bin/python3 $(cd "$(dirname "$0")" && pwd)/atspi.py"
