#!/usr/bin/env bash
# The program's popup menu through a StatusNotifierItem host, in a session bus of its own: the
# item names its exported menu, and GetLayout over com.canonical.dbusmenu lists our items in
# order, the submenu's 自动 as a check item; a click through the Event method runs its handler and
# the exported states follow. Activate, sent for each click, shows the main window.
set -euo pipefail
inner() {
  export MV_SNI_DONE="$XDG_RUNTIME_DIR/sni-done"
  local log="$XDG_RUNTIME_DIR/watcher.log"
  "$MV_TEST_DESKTOP" --gtest_also_run_disabled_tests \
    --gtest_filter='PlatformTraySni.DISABLED_Watcher' >"$log" 2>&1 &
  local watcher=$!
  for _ in $(seq 1 200); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null |
      grep -q true && break
    sleep 0.05
  done
  "$MV_APPDIR/mirovale" /minimize &
  local program=$!
  local item=""
  for _ in $(seq 1 200); do
    item=$(sed -n 's/^item=//p' "$log" | head -n1)
    [ -n "$item" ] && break
    sleep 0.05
  done
  local rc=0
  local service=${item%%/*}
  local menu
  menu=$(gdbus call --session --dest "$service" --object-path /StatusNotifierItem --method \
    org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu)
  echo "Menu: $menu"
  [[ "$menu" == *"'/MenuBar'"* ]] || { echo "no menu exported" >&2; rc=1; }
  local layout labels
  layout=$(gdbus call --session --dest "$service" --object-path /MenuBar \
    --method com.canonical.dbusmenu.GetLayout 0 -- -1 '@as []')
  labels=$(grep -o "'label': <'[^']*'>\|'type': <'separator'>" <<<"$layout" |
    sed "s/'label': <'\(.*\)'>/\1/; s/'type': <'separator'>/-/" | tr '\n' ' ')
  echo "Items: $labels"
  [ "$labels" = "选项 视力测试 视力记录 - 视觉训练 自动 - 开始 停止 - 帮助 关于 - 离开 - 现在休息 暂停提醒 1 小时 直到明天 - 恢复 " ] ||
    { echo "items not as in the popup menu" >&2; rc=1; }
  grep -q "'toggle-type': <'checkmark'>" <<<"$layout" || { echo "自动 is no check item" >&2; rc=1; }
  # 自动 clicked through the Event method runs its handler: manual mode, 开始 and 停止 enabled.
  # The system's Python, which has python3-dbus.
  /usr/bin/python3 - "$service" <<'PY' || rc=1
import sys, time
import dbus
menu = dbus.Interface(dbus.SessionBus().get_object(sys.argv[1], "/MenuBar"), "com.canonical.dbusmenu")
def items():
    found = {}
    def walk(children):
        for child in children:
            ident, props, sub = child
            if "label" in props:
                found[str(props["label"])] = (int(ident), bool(props.get("enabled", True)),
                                              int(props.get("toggle-state", -1)))
            walk(sub)
    walk(menu.GetLayout(0, -1, [])[1][2])
    return found
before = items()
print("before:", {k: before[k][1:] for k in ("自动", "开始", "停止")})
assert before["自动"][2] == 1 and not before["开始"][1] and not before["停止"][1], before
menu.Event(before["自动"][0], "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0))
for _ in range(100):
    after = items()
    if after["自动"][2] == 0:
        break
    time.sleep(0.05)
print("after:", {k: after[k][1:] for k in ("自动", "开始", "停止")})
assert after["自动"][2] == 0 and after["开始"][1] and after["停止"][1], after
PY
  # The host sends Activate for each click, two for a double click: the main window shows, as X
  # maps it, and stays shown.
  main_shown() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
      xwininfo -id "$w" | grep -q 'Map State: IsViewable' &&
        [ "$(xwininfo -id "$w" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" = 504x438 ] &&
        return 0
    done
    return 1
  }
  main_shown && { echo "/minimize showed the main window" >&2; rc=1; }
  for _ in 1 2; do
    gdbus call --session --dest "$service" --object-path /StatusNotifierItem \
      --method org.kde.StatusNotifierItem.Activate 10 10 >/dev/null
  done
  local shown=0
  for _ in $(seq 1 300); do
    main_shown && { shown=1; break; }
    sleep 0.05
  done
  [ "$shown" = 1 ] || { echo "Activate did not show the main window" >&2; rc=1; }
  # The item answers on the program's UI thread: once two more calls are answered, both clicks'
  # messages have been handled. The window is still mapped.
  for _ in 1 2; do
    gdbus call --session --dest "$service" --object-path /StatusNotifierItem --method \
      org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Status >/dev/null
  done
  main_shown || { echo "the second click hid the main window" >&2; rc=1; }
  kill "$program" 2>/dev/null || true
  touch "$MV_SNI_DONE"
  wait "$watcher" || true
  return $rc
}
if [ "${1:-}" = inner ]; then
  inner
else
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
