# Shared by the startup_*.sh tests: starting the program from MV_APPDIR and finding its windows
# with xdotool.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# mv_wait_until SECONDS WHAT COMMAND...: runs the command every 50 ms until it succeeds; after
# SECONDS the test fails, saying what it waited for. The bounds are generous: on a loaded
# machine a window may take seconds to come up.
mv_wait_until() {
  local limit=$1 what=$2 end
  shift 2
  end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "waited ${limit} s for $what"
    sleep 0.05
  done
}

# Starts the program with the given arguments in the background; its pid in MV_PID. The start
# mark is older than anything the new process makes.
mv_start() {
  touch "$XDG_RUNTIME_DIR/mv-started"
  mv_wait_until 5 "the clock to pass the start mark" mv_newer_than_mark
  "$MV_APPDIR/mirovale" "$@" &
  MV_PID=$!
}
# Starts ./mirovale of the current folder with the given arguments, as a user would, and waits
# until its main window shows and the program has gone idle: its pid in PID, the window in WIN.
# The program is ended with the test.
mv_start_shown() {
  ./mirovale "$@" &
  PID=$!
  trap 'kill $PID 2>/dev/null || true; wait 2>/dev/null || true' EXIT
  WIN=$(mv_wait_window "$PID" Mirovale) || fail "the main window did not show"
  mv_wait_idle "$PID"
}
mv_newer_than_mark() {
  touch "$XDG_RUNTIME_DIR/mv-now"
  [ "$XDG_RUNTIME_DIR/mv-now" -nt "$XDG_RUNTIME_DIR/mv-started" ]
}

# The CPU time (clock ticks) and the scheduler state of a process.
mv_cpu() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone; }
mv_state() { awk '{print $3}' "/proc/$1/stat" 2>/dev/null || echo gone; }

# Waits (up to 30 s) until pid has settled in its event loop: asleep, with no CPU time used over
# a fifth of a second. What the program does at start-up is then done.
mv_wait_idle() {
  local pid=$1 end=$((SECONDS + 30)) before after
  before=$(mv_cpu "$pid")
  while :; do
    sleep 0.2
    after=$(mv_cpu "$pid")
    [ "$after" = gone ] && fail "pid $pid ended while the test waited for it to settle"
    [ "$after" = "$before" ] && [ "$(mv_state "$pid")" = S ] && return 0
    before=$after
    [ "$SECONDS" -lt "$end" ] || fail "pid $pid did not settle in 30 s"
  done
}

# Waits until the instance started last (MV_PID, or the pid given) listens for the broadcast
# (its socket is newer than the start; one left by a killed instance is older) and has settled.
mv_wait_ready() {
  mv_wait_until 30 "the program's broadcast socket" mv_socket_new
  mv_wait_idle "${1:-$MV_PID}"
}
mv_socket_new() {
  local socket="$XDG_RUNTIME_DIR/Mirovale/broadcast"
  [ -S "$socket" ] && [ "$socket" -nt "$XDG_RUNTIME_DIR/mv-started" ]
}

# Starts trayer (an XEmbed tray) and waits until it owns the tray selection; its pid in TRAYER.
mv_start_tray() {
  trayer --edge top --align left --widthtype pixel --width 200 --heighttype pixel --height 32 \
    >/dev/null 2>&1 &
  TRAYER=$!
  mv_wait_until 30 "trayer to own the tray selection" mv_tray_owned
}
mv_tray_owned() {
  python3 - <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
display = x.XOpenDisplay(None)
sys.exit(0 if display and x.XGetSelectionOwner(display, x.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)
PY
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

# Waits (up to 30 s) for a visible window of pid with the title; prints its id. On failure it
# says on stderr whether the process ended or the window never came.
mv_wait_window() {
  local pid=$1 title=$2 end=$((SECONDS + 30)) w
  while :; do
    w=$(mv_windows "$pid" "$title" | head -n1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "pid $pid ended before a window \"$title\" showed" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$end" ]; then
      echo "no window \"$title\" of pid $pid in 30 s; its windows: $(mv_windows "$pid" | xargs -r -n1 xdotool getwindowname | tr '\n' ' ')" >&2
      mv_explain "$pid" >&2
      return 1
    fi
    sleep 0.1
  done
}

# What a person would look at when a window never came: every X window of the process whatever
# its state, whether a window manager runs, and where each thread of the process is waiting.
mv_explain() {
  local pid=$1 w
  echo "--- X windows of pid $pid (id, map state, WM_STATE, name):"
  for w in $(xdotool search --pid "$pid" 2>/dev/null); do
    echo "$w $(xwininfo -id "$w" 2>/dev/null | awk '/Map State/ {print $3}')" \
      "$(xprop -id "$w" WM_STATE 2>/dev/null | grep -c 'window state')" \
      "$(xdotool getwindowname "$w" 2>/dev/null)"
  done
  echo "--- window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"
  echo "--- pid $pid: $(grep -E '^(State|Threads)' "/proc/$pid/status" 2>/dev/null | tr '\n' ' ')"
  timeout 20 gdb -p "$pid" -batch -ex 'thread apply all bt 12' 2>/dev/null | grep -E '^(Thread|#)' || true
}

# Saves a screenshot of the whole screen into the test's log folder (MV_SHOTS, if set), so a
# person can read what a box said.
mv_shot() {
  [ -n "${MV_SHOTS:-}" ] || return 0
  mkdir -p "$MV_SHOTS"
  import -window root "$MV_SHOTS/$1.png"
}

# Presses a key in the window, once it holds the keyboard focus.
mv_key() {
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  mv_wait_until 30 "window $1 to get the keyboard focus" mv_focused "$1"
  xdotool key "$2"
}
mv_focused() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]; }

# Waits (up to 30 s) for pid, a child of this shell, to end; its exit code in MV_RC ("running"
# when it did not end).
mv_wait_exit() {
  local pid=$1 i
  for i in $(seq 1 300); do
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

mv_gone() { ! kill -0 "$1" 2>/dev/null; }

mv_stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
