# Desktop notices in a session bus of their own: the platform's contract with a stand-in
# notification server (tests/desktop/standins/notification-server.py).
set -euo pipefail
if [ "${1:-}" != inner ]; then
  exec dbus-run-session -- bash "$0" inner
fi
"$MV_TEST_DESKTOP" --gtest_filter='Desktop/NotificationContract.*:NoticeOnScreen.*'
