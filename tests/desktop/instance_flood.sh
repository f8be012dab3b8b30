# Floods of idle connections to the broadcast socket, past the program's descriptor limit (set
# with prlimit, at start and then tighter on the running program): afterwards the socket is still
# there and a second start still brings up the first instance's hidden main window.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

SOCKET="$XDG_RUNTIME_DIR/Mirovale/broadcast"

# Opens $2 connections and holds each until the program closes it (it takes those beyond its
# bound as its slots free, and frees a slot held idle for a moment while others wait); prints
# how many it opened.
flood() {
  python3 - "$SOCKET" "$1" <<'PY'
import resource, socket, sys
resource.setrlimit(resource.RLIMIT_NOFILE, (8192, 8192))
held = []
for _ in range(int(sys.argv[2])):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(sys.argv[1])  # blocking: waits while the program's queue is full
        s.settimeout(10)
        held.append(s)
    except OSError:
        s.close()
for s in held:
    try:
        s.recv(1)
    except OSError:
        pass
    s.close()
print(len(held))
PY
}

touch "$XDG_RUNTIME_DIR/mv-started"
mv_wait_until 5 "the clock to pass the start mark" mv_newer_than_mark
prlimit --nofile=1024:1024 "$MV_APPDIR/mirovale" /minimize &
FIRST=$!
mv_wait_ready "$FIRST"

OPENED=$(flood 1100)
[ "$OPENED" -eq 1100 ] || fail "the program took $OPENED of 1100 connections"
[ -S "$SOCKET" ] || fail "the socket is gone after a flood past 1024 descriptors"

# Now fewer descriptors left to the program than its bound of connections: accepting itself
# runs out during the flood, and after it the program has room again for its own work.
USED=$(find "/proc/$FIRST/fd" -mindepth 1 | wc -l)
prlimit --pid "$FIRST" --nofile=$((USED + 20)):$((USED + 20))
OPENED=$(flood 500)
[ "$OPENED" -eq 500 ] || fail "the program took $OPENED of 500 connections at its limit"
[ -S "$SOCKET" ] || fail "the socket is gone after a flood at the descriptor limit"

mv_start
SECOND=$MV_PID
BOX=$(mv_wait_window "$SECOND" Mirovale) || fail "the second start showed no box"
mv_key "$BOX" Return
mv_wait_exit "$SECOND"
[ "$MV_RC" = 0 ] || fail "the second process did not end cleanly: $MV_RC"
mv_wait_window "$FIRST" Mirovale >/dev/null || fail "the first's main window did not come up"
mv_shot after-flood
kill -0 "$FIRST" || fail "the first instance ended"
mv_stop "$FIRST"
echo PASS
