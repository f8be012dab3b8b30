# The tray icon through a StatusNotifierItem host, in a session bus of its own.
set -euo pipefail
inner() {
  export MV_SNI_DONE="$XDG_RUNTIME_DIR/sni-done"
  "$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests --gtest_filter='PlatformTraySni.DISABLED_Watcher' >/dev/null &
  local watcher=$!
  local rc=0
  "$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
    --gtest_filter='PlatformTraySni.DISABLED_Activation*' || rc=$?
  touch "$MV_SNI_DONE"
  wait "$watcher" || true
  return $rc
}
if [ "${1:-}" = inner ]; then
  inner
else
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
