# The X servers the tests start (tests/desktop/xserver.bash) are their own: a server that holds a
# display number without its lock (one left running by a killed run, another user's, one in
# another container, reached by its abstract socket only) or an X lock file left on a number is
# passed over, and the display given is the one the started server listens on.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/xserver.bash"
. "$HERE/startup-lib.bash"

Pids=()
Stray=""
cleanup() {
  for Pid in "${Pids[@]}"; do kill "$Pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$Stray" ] || rm -f "$Stray"
}
trap cleanup EXIT

# The server no test may talk to: started as every test's is, its root window marked, and its
# lock given up, as when the run that started it was killed.
mv_start_xserver 320x240x24 "$TMPDIR/foreign.log" || fail "the other server did not start"
Foreign=${DISPLAY#:}
Pids+=("$XVFB_PID")
xprop -root -f _MV_FOREIGN 8s -set _MV_FOREIGN "not ours"
exec {MV_XLOCK_FD}>&-

# A number no server has, with an X lock file naming a live process that is no X server.
for Number in $(seq $((Foreign + 1)) 999); do
  exec {Held}>"$MV_XLOCK_DIR/$Number.lock"
  if flock -n "$Held" && [ ! -e "/tmp/.X11-unix/X$Number" ] && [ ! -e "/tmp/.X$Number-lock" ]; then
    Stray=/tmp/.X$Number-lock
    printf '%10d\n' $$ >"$Stray"
    exec {Held}>&-
    break
  fi
  exec {Held}>&-
done
[ -n "$Stray" ] || fail "no free number for the lock file"
echo "the other server on :$Foreign, a lock file left in $Stray"

# From the number: a server of its own, never the one already there, on another number.
own_server_from() { # NUMBER WHAT
  local Log=$TMPDIR/own-$1.log
  MV_XDISPLAY_FROM=$1 mv_start_xserver 320x240x24 "$Log" || fail "$2: no server started"
  Pids+=("$XVFB_PID")
  [ "$DISPLAY" != ":$1" ] || fail "$2: took display :$1"
  tr '\0' ' ' <"/proc/$XVFB_PID/cmdline" | grep -q "^Xvfb $DISPLAY " ||
    fail "$2: $DISPLAY is not the number of the server started ($(tr '\0' ' ' <"/proc/$XVFB_PID/cmdline"))"
  ! xprop -root _MV_FOREIGN | grep -q "not ours" || fail "$2: $DISPLAY is the other server"
  xprop -root -len 0 _NET_SUPPORTING_WM_CHECK >/dev/null || fail "$2: $DISPLAY does not answer"
  echo "$2: display $DISPLAY, its own server"
  kill "$XVFB_PID"
  wait "$XVFB_PID" || true
  exec {MV_XLOCK_FD}>&-
}

own_server_from "$Foreign" "a server without its lock"
# Its socket file gone (a server of another mount namespace): clients still reach it by its
# abstract socket.
rm -f "/tmp/.X11-unix/X$Foreign"
DISPLAY=:$Foreign xprop -root _MV_FOREIGN | grep -q "not ours" || fail "the other server is not reached"
own_server_from "$Foreign" "a server reached by its abstract socket only"
own_server_from "${Stray//[^0-9]/}" "an X lock file left behind"
