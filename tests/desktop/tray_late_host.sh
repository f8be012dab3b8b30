#!/usr/bin/env bash
# Tray hosts that come up after the program, in a session bus of its own: an XEmbed tray
# (trayer) started later and then restarted takes the icon in both times and shows its picture;
# a StatusNotifierItem watcher started later gets the item registered, with its menu exported,
# and again after a restart; so does a watcher whose host registers only later.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
WATCHER_SCRIPT="$(cd "$(dirname "$0")" && pwd)/standins/sni-watcher.py"

inner() {
  WATCHER=""
  cleanup() {
    [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"
    [ -n "${TRAYER:-}" ] && mv_stop "$TRAYER"
    [ -n "$WATCHER" ] && mv_stop "$WATCHER"
    return 0
  }
  trap cleanup EXIT

  # The program's tray entry as the X server shows it, once a tray has taken it in (Qt maps it on
  # the root window first): "X Y W H", else nothing.
  embedded_icon() {
    local w tree info
    for w in $(xdotool search --onlyvisible --pid "$MV_PID" 2>/dev/null); do
      info=$(xwininfo -id "$w")
      [ "$(awk '/Width:/{print $2}' <<<"$info")" -lt 64 ] || continue
      tree=$(xwininfo -tree -id "$w")
      [ "$(awk '/Parent window id:/{print $4}' <<<"$tree")" != "$(awk '/Root window id:/{print $4}' <<<"$tree")" ] ||
        continue
      awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2}
        END{print x, y, w, h}' <<<"$info"
      return 0
    done
  }
  SHOT=$(mktemp --suffix=.png)
  # The entry shows its picture: more colours in its place than the tray's own background.
  icon_shown() {
    local place x y w h
    place=$(embedded_icon)
    [ -n "$place" ] || return 1
    read -r x y w h <<<"$place"
    import -window root "$SHOT"
    [ "$(convert "$SHOT" -crop "${w}x${h}+${x}+${y}" +repage -format %k info:)" -gt 4 ]
  }

  # XEmbed: no tray when the program starts; trayer comes, goes and comes back.
  mv_start /minimize
  mv_wait_ready
  [ -z "$(embedded_icon)" ] || fail "an icon was embedded with no tray running"
  mv_start_tray
  mv_wait_until 30 "the late tray to show the icon" icon_shown
  mv_shot late-xembed
  mv_stop "$TRAYER"
  mv_start_tray
  mv_wait_until 30 "the restarted tray to show the icon" icon_shown
  mv_shot restarted-xembed
  mv_stop "$TRAYER"
  TRAYER=
  mv_stop "$MV_PID"
  MV_PID=

  local log="$XDG_RUNTIME_DIR/watcher.log"
  start_watcher() {
    : >"$log"
    /usr/bin/python3 "$WATCHER_SCRIPT" "$@" >"$log" 2>&1 &
    WATCHER=$!
    mv_wait_until 30 "the watcher to take its name" grep -q '^watching' "$log"
  }
  item_registered() { grep -q '^item=' "$log"; }
  # The item that registered is ours and exports the popup menu.
  check_item() {
    local item service menu
    item=$(sed -n 's/^item=//p' "$log" | head -n1)
    service=${item%%/*}
    menu=$(gdbus call --session --dest "$service" --object-path /StatusNotifierItem --method \
      org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu)
    [[ "$menu" == *"'/MenuBar'"* ]] || fail "$1: the item exports no menu ($menu)"
  }

  # StatusNotifierItem: no host when the program starts; the watcher comes, then restarts.
  mv_start /minimize
  mv_wait_ready
  start_watcher
  mv_wait_until 30 "the item to register with the late watcher" item_registered
  check_item "late watcher"
  mv_stop "$WATCHER"
  start_watcher
  mv_wait_until 30 "the item to register with the restarted watcher" item_registered
  check_item "restarted watcher"
  mv_stop "$WATCHER"
  WATCHER=
  mv_stop "$MV_PID"
  MV_PID=

  # A watcher that is up before its host: the item waits for the host, then registers.
  start_watcher --host-later
  mv_start /minimize
  mv_wait_ready
  ! item_registered || fail "the item registered before a host was there"
  kill -USR1 "$WATCHER"
  mv_wait_until 30 "the item to register once the host is up" item_registered
  check_item "host registered later"
  echo PASS
}

if [ "${1:-}" = inner ]; then
  inner
else
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
