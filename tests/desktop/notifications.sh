# Desktop notices and the screen saver's state in a session bus of their own: the platform's
# contracts and the notice on screen, with the stand-ins of tests/desktop/standins/.
set -euo pipefail
if [ "${1:-}" != inner ]; then
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
"$MV_TEST_DESKTOP" --gtest_filter='Desktop/NotificationContract.*:Desktop/SessionStateContract.*:NoticeOnScreen.*'
