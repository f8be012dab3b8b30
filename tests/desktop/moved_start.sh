# The interval counting from a start the user moved, with the stand-in notification server of
# tests/desktop/standins/ in a session bus of its own.
set -euo pipefail
if [ "${1:-}" != inner ]; then
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
"$MV_TEST_DESKTOP" --gtest_filter='MovedStartOnScreen.*'
