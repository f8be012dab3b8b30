# Waiting during calls, on the real program with a PipeWire of the test's own
# (media-server.sh) and the clock sped up 60 times (15 minutes pass in 15 s): with the option on
# and priority 0, a pw-record capture from the virtual microphone, and then a video capture,
# holds the interval's start back (the tray tip says so, nothing is mapped) until the capture
# ends, and the start comes then; with the option off a capture changes nothing, and the program
# maps no libpipewire. Where libpipewire cannot be loaded, the option on holds nothing either and
# the program says why on stderr. The tip is read from the program's StatusNotifierItem on a
# private bus with the stand-in watcher.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
if [ "${1:-}" != inner ]; then
  exec "$(dirname "$0")/private-bus" bash "$0" inner
fi
HERE=$(cd "$(dirname "$0")" && pwd)
PIDS=()
cleanup() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
    wait "${PIDS[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

bash "$HERE/media-server.sh" >"$XDG_RUNTIME_DIR/media.out" &
PIDS+=($!)
mv_wait_until 60 "the media server" grep -q ready "$XDG_RUNTIME_DIR/media.out"
/usr/bin/python3 "$HERE/standins/sni-watcher.py" >"$XDG_RUNTIME_DIR/watcher.log" 2>&1 &
PIDS+=($!)
watcher_up() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null |
    grep -q true
}
mv_wait_until 30 "the tray watcher" watcher_up
xev -root -event substructure >"$XDG_RUNTIME_DIR/maps.log" 2>&1 &
PIDS+=($!)

# A blue backdrop for about a second is each visualization.
for n in 1 2 3 4 5; do
  printf '[S]\nObjectType=7\nBackColor=16711680\n[A]\nObjectType=5\nLeft=0\nTop=600\nRight=8\nBottom=608\nSizeStep=1\nTmSizeStep=250\n' \
    >"$MV_APPDIR/Script/Script$n.ini"
done
FAKETIME_LIB=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n1)
# start_program DEFER_IN_CALL [VAR=VALUE...]: the program at 15 minutes, priority 0, with those
# variables; its pid in PROGRAM, its tray item in ITEM, its stderr in $XDG_RUNTIME_DIR/program.err.
start_program() {
  printf '[Options]\r\nAutomation=1\r\nPriority=0\r\nStartInterval=0\r\n[Reminders]\r\nDeferInCall=%s\r\n' \
    "$1" >"$MV_APPDIR/Options.ini"
  env "${@:2}" LD_PRELOAD="$FAKETIME_LIB" FAKETIME="+0 x60" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$MV_APPDIR/mirovale" /minimize 2> >(tee "$XDG_RUNTIME_DIR/program.err" >&2) &
  PROGRAM=$!
  PIDS+=($PROGRAM)
  ITEM=""
  mv_wait_until 30 "the program's tray item" item_registered
}
item_registered() {
  ITEM=$(sed -n 's/^item=//p' "$XDG_RUNTIME_DIR/watcher.log" | tail -n1)
  [ -n "$ITEM" ] && [ "$ITEM" != "${LAST_ITEM:-}" ]
}
tip() {
  gdbus call --session --dest "${ITEM%%/*}" --object-path /StatusNotifierItem --method \
    org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip 2>/dev/null || true
}
tip_says() { tip | grep -q "$1"; }
maps() { grep -c MapNotify "$XDG_RUNTIME_DIR/maps.log" || true; }
more_maps_than() { [ "$(maps)" -gt "$1" ]; }
# node_runs NAME: the node of that name runs in the media graph.
node_runs() {
  pw-dump 2>/dev/null | /usr/bin/python3 -c '
import json, sys
sys.exit(0 if any(o.get("type") == "PipeWire:Interface:Node"
                  and o["info"]["props"].get("node.name") == sys.argv[1]
                  and o["info"]["state"] == "running" for o in json.load(sys.stdin)) else 1)' "$1"
}
# held WHAT: the tick came during the capture and waits, and nothing was mapped since BEFORE.
held() {
  mv_wait_until 60 "the tip to say the start waits for the call ($1)" tip_says 等待通话结束
  [ "$(maps)" -eq "$BEFORE" ] || fail "a visualization started during the $1 capture"
}

# maps_pipewire: the program has libpipewire mapped.
maps_pipewire() { grep -q '/libpipewire-0\.3\.so' "/proc/$PROGRAM/maps"; }
# stop_program: ends the program; the next start's tray item is a new one.
stop_program() {
  kill "$PROGRAM"
  wait "$PROGRAM" 2>/dev/null || true
  LAST_ITEM=$ITEM
}
# holds_nothing: a capture during which the start comes at its tick.
holds_nothing() {
  BEFORE=$(maps)
  pw-record --target=mv-microphone -P '{ node.name=mv-test-microphone }' /dev/null &
  RECORD=$!
  PIDS+=($RECORD)
  mv_wait_until 30 "the capture to run" node_runs mv-test-microphone
  mv_wait_until 60 "the start at the tick during the capture" more_maps_than "$BEFORE"
  tip_says 等待通话结束 && fail "the start waited for a call it cannot see"
  kill "$RECORD"
  wait "$RECORD" 2>/dev/null || true
}

start_program 1
mv_wait_until 30 "the tip to count down" tip_says 下次视觉训练
maps_pipewire || fail "the program watches calls without libpipewire mapped"
BEFORE=$(maps)

# A microphone taken.
pw-record --target=mv-microphone -P '{ node.name=mv-test-microphone }' /dev/null &
RECORD=$!
mv_wait_until 30 "the capture to run" node_runs mv-test-microphone
held microphone
kill "$RECORD"
wait "$RECORD" 2>/dev/null || true
mv_wait_until 30 "the start once the capture ended" more_maps_than "$BEFORE"
mv_wait_until 30 "the tip to count down again" tip_says 下次视觉训练

# A camera taken: the next tick waits for it the same way.
"$MV_VIDEO_STREAM" source mv-test-camera &
CAMERA=$!
PIDS+=($CAMERA)
"$MV_VIDEO_STREAM" capture mv-test-camera &
VIDEO=$!
mv_wait_until 30 "the video capture to run" node_runs mv-test-camera-capture
BEFORE=$(maps)
held camera
BEFORE=$(maps)
kill "$VIDEO"
wait "$VIDEO" 2>/dev/null || true
mv_wait_until 30 "the start once the video capture ended" more_maps_than "$BEFORE"

# The option off: a capture holds nothing, the start comes at the tick, and libpipewire was
# never loaded.
stop_program
start_program 0
holds_nothing
maps_pipewire && fail "the program loaded libpipewire with the option off"

# libpipewire that cannot be loaded (a file that is no library in its place): the option on
# holds nothing, the program runs on and names the library on stderr.
stop_program
mkdir -p "$XDG_RUNTIME_DIR/broken-lib"
: >"$XDG_RUNTIME_DIR/broken-lib/libpipewire-0.3.so.0"
start_program 1 LD_LIBRARY_PATH="$XDG_RUNTIME_DIR/broken-lib"
holds_nothing
grep -q 'libpipewire-0\.3\.so\.0' "$XDG_RUNTIME_DIR/program.err" ||
  fail "the program did not say why it cannot watch calls: $(cat "$XDG_RUNTIME_DIR/program.err")"
echo "call_hold: ok"
