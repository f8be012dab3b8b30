#!/usr/bin/env bash
# The whole frame path, from composing to the pixels on the X server, at 1920x1080 and 3840x2160:
# for each size its own Xvfb (24-bit) with openbox; there the program's real main window
# (build/bench/frame_path) plays each chosen training script, and beside it, before and after,
# the floor process (build/bench/present_floor) puts one new full-screen frame per 30 ms tick
# with MIT-SHM. Both print CPU per second of the process and of the X server, read from /proc.
# Beside each script played, its course at the size played, as --check --size gives it.
#   bench/frame_path.sh [BUILD_DIR]      SCRIPTS="1 3" SIZES="1920x1080" FLOOR_SECONDS=20
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
SCRIPTS=${SCRIPTS:-1 2 3 4 5}
SIZES=${SIZES:-1920x1080 3840x2160}
FLOOR_SECONDS=${FLOOR_SECONDS:-20}
for Tool in "$BUILD/bench/frame_path" "$BUILD/bench/present_floor"; do
  [ -x "$Tool" ] || { echo "no $Tool: build first" >&2; exit 1; }
done

. "$ROOT/tests/desktop/xserver.bash"
WORK=$(mktemp -d /tmp/mv-frame.XXXXXX)
XVFB=""
WM=""
stop_server() {
  [ -n "$WM" ] && kill "$WM" 2>/dev/null || true
  [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  XVFB=""
  WM=""
}
trap 'stop_server; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/home" "$WORK/run" && chmod 700 "$WORK/run"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER
cp -a "$BUILD/Mirovale" "$WORK/Mirovale"
rm -f "$WORK/Mirovale/Options.ini"

for Size in $SIZES; do
  mv_start_xserver "${Size}x24" "$WORK/xvfb.log" || { echo "Xvfb did not start" >&2; exit 1; }
  XVFB=$XVFB_PID
  # The floor's window and the program's are both framed by a window manager already at work.
  WmUp=1
  mv_start_wm "$WORK/openbox.log" || WmUp=0
  WM=$WM_PID
  [ "$WmUp" = 1 ] || { echo "openbox did not start" >&2; exit 1; }
  echo "== $Size (Xvfb pid $XVFB)"
  "$BUILD/bench/present_floor" "$FLOOR_SECONDS" "$XVFB"
  for Script in $SCRIPTS; do
    # The course on the virtual clock at this screen size (figure sizes, and with them the steps
    # of growing figures, follow the screen), which the played seconds are set beside.
    LANG=en_US.UTF-8 QT_QPA_PLATFORM=offscreen "$WORK/Mirovale/mirovale" --check \
      "$WORK/Mirovale/Script/Script$Script.ini" --size "$Size" >"$WORK/course.txt" 2>&1 || true
    Course=$(awk '$1 == "total" { print $2 }' "$WORK/course.txt")
    "$BUILD/bench/frame_path" "$WORK/Mirovale" "$Script" "$XVFB" "${Course:-0}" 2>"$WORK/frame.log" ||
      { echo "Script$Script: failed"; tail -5 "$WORK/frame.log"; }
  done
  "$BUILD/bench/present_floor" "$FLOOR_SECONDS" "$XVFB"
  stop_server
done
echo "floor: a window of the screen's size; every 30 ms a memset of a shared-memory image of"
echo "the screen's size with a new value, XShmPutImage, wait for the completion event."
