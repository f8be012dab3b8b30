# A Wayland session for real: headless sway with XWayland. The hook library, in the desktop
# suite's test program started inside the session as a user would start the program, must
# learn of wtype's typing from the compositor, and an idle start of the real main window must
# wait for the typing to end. sway refuses to run as root: as root, the session belongs to an
# unprivileged user made for it.
set -euo pipefail

# XWayland takes the first display number that has neither a lock file nor a socket. With
# many X servers of other tests up at once, the first 33 numbers can all be taken (some by
# servers whose lock files live elsewhere), and XWayland then fails to start. As root, the
# session gets network and mount namespaces of its own: its abstract sockets and its
# /tmp/.X11-unix meet no other server's.
if [ "$(id -u)" -eq 0 ] && [ -z "${MV_SWAY_PRIVATE:-}" ]; then
  export MV_SWAY_PRIVATE=1
  exec unshare --net --mount bash -c \
    'mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix && exec bash "$0" "$@"' "$0" "$@"
fi

USER_NAME=mvwayland
# In /tmp itself: the session's user must reach it, and the test's own TMPDIR is private.
W=$(mktemp -d /tmp/mv-wayland.XXXXXX)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$W"
}
trap cleanup EXIT

AS=()
if [ "$(id -u)" -eq 0 ]; then
  (
    flock 9
    id -u "$USER_NAME" >/dev/null 2>&1 ||
      useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$USER_NAME"
  ) 9>/tmp/mv-wayland-user.lock
  AS=(setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups)
fi

# Everything the session's user runs or reads lives in W.
chmod 0755 "$W"
mkdir -p "$W/home" "$W/run"
cp -a "$MV_APPDIR" "$W/Mirovale"
cp "$MV_TEST_DESKTOP" "$W/test_desktop"
chmod 0700 "$W/run"
[ ${#AS[@]} -gt 0 ] && chown -R "$USER_NAME:" "$W/home" "$W/run" "$W/Mirovale"
cat >"$W/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x1024
exec echo "\$DISPLAY" >"$W/home/display"
CONF

SESSION_ENV=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$W/home" XDG_RUNTIME_DIR="$W/run"
  "LANG=${LANG:-C.UTF-8}")
# The sanitizers' settings come along; a suppressions file is copied where the user can read it.
LSAN=${LSAN_OPTIONS:-}
if [[ $LSAN =~ suppressions=([^:]*) ]]; then
  cp "${BASH_REMATCH[1]}" "$W/lsan.supp"
  LSAN=${LSAN/${BASH_REMATCH[1]}/$W/lsan.supp}
fi
[ -n "${ASAN_OPTIONS:-}" ] && SESSION_ENV+=("ASAN_OPTIONS=$ASAN_OPTIONS")
[ -n "$LSAN" ] && SESSION_ENV+=("LSAN_OPTIONS=$LSAN")
[ -n "${UBSAN_OPTIONS:-}" ] && SESSION_ENV+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
"${AS[@]}" "${SESSION_ENV[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
  WLR_LIBINPUT_NO_DEVICES=1 sway -c "$W/sway.conf" >"$W/sway.log" 2>&1 &
SWAY_PID=$!
PIDS+=("$SWAY_PID")

for _ in $(seq 1 400); do
  [ -s "$W/home/display" ] && ls "$W/run"/wayland-* >/dev/null 2>&1 && break
  kill -0 "$SWAY_PID" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$W/home/display" ]; then
  echo "FAIL: sway did not come up" >&2
  cat "$W/sway.log" >&2
  exit 1
fi
SOCKET=$(basename "$(ls "$W/run"/wayland-* | grep -v '\.lock$' | head -n1)")

SESSION=("${AS[@]}" "${SESSION_ENV[@]}" WAYLAND_DISPLAY="$SOCKET"
  DISPLAY="$(cat "$W/home/display")" DBUS_SESSION_BUS_ADDRESS="unix:path=$W/no-bus")
TYPING="wtype -d 120 'the quick brown fox jumps'"

set +e
"${SESSION[@]}" QT_QPA_PLATFORM=xcb MV_SHOT_DIR="$W/home" MV_APPDIR="$W/Mirovale" \
  MV_EXPECT_SOURCE=org_kde_kwin_idle MV_INPUT_COMMAND="$TYPING" \
  "$W/test_desktop" --gtest_also_run_disabled_tests --gtest_filter='WaylandSession.*'
RC=$?
set -e
if [ -n "${MV_SHOTS:-}" ]; then
  mkdir -p "$MV_SHOTS"
  cp "$W/home"/*.png "$MV_SHOTS/" 2>/dev/null || true
fi
if [ $RC -ne 0 ]; then
  tail -n 30 "$W/sway.log" >&2
  exit $RC
fi

# The program itself, started in the session as a user starts it, idle priority and the
# shortest interval, with time running sixty times faster for it: the interval ends after 15 s
# and the activity sample comes every second. While wtype types, no window of a visualization
# maps on the session's X server; soon after the typing stops, one does.
printf '[Options]\r\nAutomation=1\r\nPriority=1\r\nStartInterval=0\r\n' >"$W/Mirovale/Options.ini"
"${SESSION[@]}" stdbuf -oL xev -root -event substructure >"$W/maps.log" 2>&1 &
PIDS+=($!)
FAKETIME_LIB=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n1)
# A sanitized build's runtime then is not the first library; the check is only about order.
"${SESSION[@]}" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="+0 x60" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$W/Mirovale/mirovale" /minimize &
PIDS+=($!)
"${SESSION[@]}" sh -c "for i in 1 2 3 4 5 6 7 8; do $TYPING || exit 1; done"
if grep -q MapNotify "$W/maps.log"; then
  echo "FAIL: a visualization started while the user typed" >&2
  exit 1
fi
for _ in $(seq 1 200); do
  grep -q MapNotify "$W/maps.log" && break
  sleep 0.1
done
grep -q MapNotify "$W/maps.log" || { echo "FAIL: no visualization after the typing stopped" >&2; exit 1; }
echo PASS
