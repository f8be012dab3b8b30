#!/usr/bin/env bash
# Another local process that keeps every connection slot of the broadcast socket busy (it opens
# more than the program keeps, sends nothing, and connects again whenever one is closed) does not
# keep a second start from bringing up the first instance's hidden main window.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
trap 'kill $FLOOD 2>/dev/null || true; kill $FIRST $MV_PID 2>/dev/null || true; wait 2>/dev/null || true' EXIT
FLOOD=
MV_PID=
SOCKET="$XDG_RUNTIME_DIR/Mirovale/broadcast"

mv_start /minimize
FIRST=$MV_PID
mv_wait_ready

python3 - "$SOCKET" "$XDG_RUNTIME_DIR/flood-full" <<'PY' &
import selectors, socket, sys
path, mark = sys.argv[1], sys.argv[2]
selector = selectors.DefaultSelector()
def connect():
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(path)
    except OSError:
        s.close()
        return
    s.setblocking(False)
    selector.register(s, selectors.EVENT_READ)
for _ in range(48):
    connect()
open(mark, "w").close()
while True:
    for key, _ in selector.select():
        selector.unregister(key.fileobj)
        key.fileobj.close()
        connect()
PY
FLOOD=$!
mv_wait_until 30 "the flood to hold the slots" test -e "$XDG_RUNTIME_DIR/flood-full"

mv_start
BOX=$(mv_wait_window "$MV_PID" Mirovale) || fail "the second start showed no box"
mv_key "$BOX" Return
mv_wait_exit "$MV_PID"
[ "$MV_RC" = 0 ] || fail "the second process did not end cleanly: $MV_RC"
mv_wait_window "$FIRST" Mirovale >/dev/null || fail "the first's main window did not come up during the flood"
kill -0 "$FIRST" || fail "the first instance ended"
echo PASS
