# Starting a private Xvfb and its window manager, shared by xrun and the benches.
#
# Each server gets a display number of its own, from 100 up (MV_XDISPLAY_FROM), held by a lock
# for the server's life. A server left to find a free number itself (-displayfd alone) binds, for
# a moment, the socket path of every number it passes that is in use; a client of that server
# connecting then reaches the newcomer, which drops it, and fails with "unable to open display".
# With many servers starting side by side that broke tests at random; explicit numbers avoid it.
#
# The lock keeps our own runs apart, not servers it does not know of: one left running by a
# killed run, another user's, one in another container. So a number whose socket or X lock file
# exists is passed over, and Xvfb is given the number with -displayfd, on which it writes the
# number back once it listens there; a number some other server holds makes it end instead. A
# server answering on the number before ours listens is never taken for ours.
# -noreset keeps what a test set on the server (monitors, resources) when its last client
# leaves for a moment.

MV_XLOCK_DIR=/tmp/mv-xdisplays

# mv_start_xserver SCREEN LOG: starts Xvfb with the screen (e.g. 1280x1024x24) and its output
# in LOG; sets XVFB_PID and exports DISPLAY once the server listens. Fails when no number is free
# or the server never comes up.
mv_start_xserver() {
  local screen=$1 log=$2 n ready taken rc
  mkdir -p "$MV_XLOCK_DIR"
  for n in $(seq "${MV_XDISPLAY_FROM:-100}" 999); do
    exec {MV_XLOCK_FD}>"$MV_XLOCK_DIR/$n.lock"
    if ! flock -n "$MV_XLOCK_FD"; then
      exec {MV_XLOCK_FD}>&-
      continue
    fi
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then
      exec {MV_XLOCK_FD}>&-
      continue
    fi
    exec {ready}< <(exec Xvfb ":$n" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
      3>&1 >"$log" 2>&1 {MV_XLOCK_FD}>&-)
    XVFB_PID=$!
    taken=""
    rc=0
    read -r -t 30 -u "$ready" taken || rc=$?
    exec {ready}<&-
    if [ "$taken" = "$n" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    exec {MV_XLOCK_FD}>&-
    # Up but not listening within 30 s: it would be no better on another number.
    if [ "$rc" -gt 128 ]; then
      cat "$log" >&2
      return 1
    fi
    # It ended: a server not ours holds the number.
  done
  echo "no free X display number" >&2
  return 1
}

# mv_start_wm LOG: starts openbox on $DISPLAY with its output in LOG and sets WM_PID; returns
# once the window manager takes windows in, false if it does not within 30 s.
#
# Announced (EWMH) is not yet at work: a request that reaches openbox while it starts up can
# stay unanswered until some later event wakes it, and a test's first window then waits
# unmapped for ever. So a probe window (one that takes no focus, leaving no active window
# behind) is mapped, with a change of a root property each round to wake openbox, until openbox
# has framed and shown it; probe and property are gone again before the test begins.
mv_start_wm() {
  local log=$1 probe="" end=$((SECONDS + 30)) ready=""
  openbox >"$log" 2>&1 {MV_XLOCK_FD}>&- &
  WM_PID=$!
  while kill -0 "$WM_PID" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do
    if [ -z "$probe" ]; then
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        xmessage -name mv-wm-probe -xrm '*input: false' probe >/dev/null 2>&1 {MV_XLOCK_FD}>&- &
        probe=$!
      fi
    elif xdotool search --onlyvisible --classname mv-wm-probe >/dev/null 2>&1; then
      ready=1
      break
    else
      xprop -root -f _MV_WM_WAKE 32c -set _MV_WM_WAKE "$SECONDS" 2>/dev/null || true
    fi
    sleep 0.05
  done
  if [ -n "$probe" ]; then
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
  fi
  [ -n "$ready" ] || return 1
  xprop -root -remove _MV_WM_WAKE 2>/dev/null || true
  # The test finds the window manager's list of windows empty.
  while xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 0x; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}
