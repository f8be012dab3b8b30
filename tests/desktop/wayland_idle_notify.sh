# ext-idle-notify-v1 as the hook library's activity source. No compositor of this system offers
# it yet (Debian 12's wlroots is 0.15), so a stand-in compositor serves it beside
# org_kde_kwin_idle: the library must prefer the newer protocol and report the input the
# stand-in is told of.
set -euo pipefail
W=$(mktemp -d "${TMPDIR:-/tmp}/mv-idle-notify.XXXXXX")
COMPOSITOR_PID=""
cleanup() {
  if [ -n "$COMPOSITOR_PID" ]; then
    kill "$COMPOSITOR_PID" 2>/dev/null || true
    wait "$COMPOSITOR_PID" 2>/dev/null || true
  fi
  rm -rf "$W"
}
trap cleanup EXIT

mkfifo "$W/input"
SOCKET="mv-idle-notify-$$"
"$MV_IDLE_NOTIFY_COMPOSITOR" "$SOCKET" "$W/input" &
COMPOSITOR_PID=$!
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break
  sleep 0.05
done

export WAYLAND_DISPLAY=$SOCKET
export MV_EXPECT_SOURCE=ext-idle-notify-v1
export MV_INPUT_COMMAND="for i in \$(seq 1 15); do echo input >'$W/input'; sleep 0.2; done"
"$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
  --gtest_filter='WaylandSession.DISABLED_InputInTheSession*'

# The same compositor slow to answer: each client waits four seconds, longer than any fixed
# limit a library could set for its answers.
kill "$COMPOSITOR_PID"
wait "$COMPOSITOR_PID" 2>/dev/null || true
SOCKET="mv-idle-notify-slow-$$"
"$MV_IDLE_NOTIFY_COMPOSITOR" "$SOCKET" "$W/input" 4000 >"$W/compositor.log" &
COMPOSITOR_PID=$!
for _ in $(seq 1 100); do
  [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break
  sleep 0.05
done
export WAYLAND_DISPLAY=$SOCKET
MV_COMPOSITOR_LOG="$W/compositor.log" "$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
  --gtest_filter='WaylandSession.DISABLED_ASlowCompositor*'
