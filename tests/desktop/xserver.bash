# Starting a private Xvfb, shared by xrun and the benches.
#
# Each server gets a display number of its own, from 100 up, held by a lock for the server's
# life. A server left to find a free number itself (-displayfd) binds, for a moment, the socket
# path of every number it passes that is in use; a client of that server connecting then
# reaches the newcomer, which drops it, and fails with "unable to open display". With many
# servers starting side by side that broke tests at random; explicit numbers avoid it.
# -noreset keeps what a test set on the server (monitors, resources) when its last client
# leaves for a moment.

MV_XLOCK_DIR=/tmp/mv-xdisplays

# mv_start_xserver SCREEN LOG: starts Xvfb with the screen (e.g. 1280x1024x24) and its output
# in LOG; sets XVFB_PID and exports DISPLAY once the server answers. Fails when no number is
# free or the server never answers.
mv_start_xserver() {
  local screen=$1 log=$2 n end
  mkdir -p "$MV_XLOCK_DIR"
  for n in $(seq 100 999); do
    exec {MV_XLOCK_FD}>"$MV_XLOCK_DIR/$n.lock"
    if ! flock -n "$MV_XLOCK_FD"; then
      exec {MV_XLOCK_FD}>&-
      continue
    fi
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >"$log" 2>&1 {MV_XLOCK_FD}>&- &
    XVFB_PID=$!
    export DISPLAY=":$n"
    end=$((SECONDS + 30))
    while kill -0 "$XVFB_PID" 2>/dev/null; do
      xprop -root -len 0 _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && return 0
      [ "$SECONDS" -lt "$end" ] || { cat "$log" >&2; return 1; }
      sleep 0.05
    done
    # The number is taken by a server that is not ours (its lock file or socket is in use).
    wait "$XVFB_PID" 2>/dev/null || true
    exec {MV_XLOCK_FD}>&-
  done
  echo "no free X display number" >&2
  return 1
}
