# Shared by the startup_*.sh tests: starting the program from MV_APPDIR and finding its windows
# with xdotool.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the program with the given arguments in the background; its pid in MV_PID.
mv_start() {
  "$MV_APPDIR/mirovale" "$@" &
  MV_PID=$!
}

# Waits (up to 10 s) until the running instance listens for the broadcast.
mv_wait_ready() {
  local i
  for i in $(seq 1 200); do
    [ -S "$XDG_RUNTIME_DIR/Mirovale/broadcast" ] && { sleep 0.5; return 0; }
    sleep 0.05
  done
  fail "the program did not come up"
}

# The visible top-level windows of a process, optionally only those with the given title.
mv_windows() {
  local pid=$1
  shift
  if [ $# -gt 0 ]; then
    xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null || true
  else
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | while read -r w; do
      # Only managed, titled windows: skips the tray icon and Qt's helper windows.
      [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] && echo "$w"
    done
  fi
}

# Waits (up to 10 s) for a visible window of pid with the title; prints its id.
mv_wait_window() {
  local pid=$1 title=$2 i w
  for i in $(seq 1 100); do
    w=$(mv_windows "$pid" "$title" | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Saves a screenshot of the whole screen into the test's log folder (MV_SHOTS, if set), so a
# person can read what a box said.
mv_shot() {
  [ -n "${MV_SHOTS:-}" ] || return 0
  mkdir -p "$MV_SHOTS"
  import -window root "$MV_SHOTS/$1.png"
}

# Presses a key in the window.
mv_key() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  sleep 0.2
  xdotool key "$2"
}

# Waits (up to 10 s) for pid, a child of this shell, to end; its exit code in MV_RC ("running"
# when it did not end).
mv_wait_exit() {
  local pid=$1 i
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    MV_RC=running
    return 0
  fi
  MV_RC=0
  wait "$pid" || MV_RC=$?
}

mv_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
