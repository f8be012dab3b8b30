# Shared by the startup_*.sh tests: starting the program from MV_APPDIR and finding its windows
# with xdotool.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the program with the given arguments in the background; its pid in MV_PID.
mv_start() {
  touch "$XDG_RUNTIME_DIR/mv-started"
  sleep 0.05
  "$MV_APPDIR/mirovale" "$@" &
  MV_PID=$!
}

# Waits (up to 20 s) until the instance started last listens for the broadcast: its socket is
# newer than the start (one left by a killed instance is older).
mv_wait_ready() {
  local i socket="$XDG_RUNTIME_DIR/Mirovale/broadcast"
  for i in $(seq 1 400); do
    if [ -S "$socket" ] && [ "$socket" -nt "$XDG_RUNTIME_DIR/mv-started" ]; then
      sleep 0.5
      return 0
    fi
    sleep 0.05
  done
  fail "the program did not come up"
}

# The visible windows of a process that the window manager manages, optionally only those with
# the given title: its top-level windows, not the tray icon, which the tray embeds.
mv_windows() {
  local pid=$1 w
  shift
  local found
  if [ $# -gt 0 ]; then
    found=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null || true)
  else
    found=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
  fi
  for w in $found; do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state" && echo "$w"
  done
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

# The number of tray entries of a process: its visible windows that the window manager does not
# manage.
mv_tray_entries() {
  local w n=0
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    xprop -id "$w" WM_STATE 2>/dev/null | grep -q "window state" || n=$((n + 1))
  done
  echo "$n"
}

mv_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
