# A Wayland session for real: headless sway with XWayland. The hook library, in the desktop
# suite's test program started inside the session as a user would start the program, must
# learn of wtype's typing from the compositor, and an idle start of the real main window must
# wait for the typing to end. sway refuses to run as root: as root, the session belongs to an
# unprivileged user made for it.
set -euo pipefail

USER_NAME=mvwayland
W=$(mktemp -d "${TMPDIR:-/tmp}/mv-wayland.XXXXXX")
SWAY_PID=""
cleanup() {
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
  fi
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

for _ in $(seq 1 200); do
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

set +e
"${AS[@]}" "${SESSION_ENV[@]}" WAYLAND_DISPLAY="$SOCKET" DISPLAY="$(cat "$W/home/display")" \
  QT_QPA_PLATFORM=xcb MV_SHOT_DIR="$W/home" DBUS_SESSION_BUS_ADDRESS="unix:path=$W/no-bus" MV_APPDIR="$W/Mirovale" \
  MV_EXPECT_SOURCE=org_kde_kwin_idle MV_INPUT_COMMAND="wtype -d 120 'the quick brown fox jumps'" \
  "$W/test_desktop" --gtest_also_run_disabled_tests --gtest_filter='WaylandSession.*'
RC=$?
set -e
if [ -n "${MV_SHOTS:-}" ]; then
  mkdir -p "$MV_SHOTS"
  cp "$W/home"/*.png "$MV_SHOTS/" 2>/dev/null || true
fi
[ $RC -eq 0 ] || tail -n 30 "$W/sway.log" >&2
exit $RC
