# 应用 in the running program whose folder is on a full disk (a small tmpfs): the error box names
# the file, the hand-edited GBK settings file with CRLF line ends stays byte for byte, and no
# temporary file is left. With room again, 应用 saves: every byte of the file outside the keys
# written is as it was, and the new keys take the file's CRLF. Under a file-size limit
# (ulimit -f) the program is not killed by SIGXFSZ: 应用 shows the same box and the file stays.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

DISK=$(mktemp -d)
if ! mount -t tmpfs -o size=$(($(du -sk "$MV_APPDIR" | cut -f1) + 1024))k tmpfs "$DISK"; then
  echo "SKIP: no tmpfs can be mounted here (the fake suite covers a full disk by RLIMIT_FSIZE)"
  exit 0
fi
PID=""
BEFORE=$(mktemp)
trap '[ -n "$PID" ] && kill $PID 2>/dev/null; wait 2>/dev/null; umount -l "$DISK"; rmdir "$DISK"; rm -f "$BEFORE"' EXIT
cp -a "$MV_APPDIR"/. "$DISK"/
OPTIONS="$DISK/Options.ini"
# "; 眼睛训练设置", "[用户]", "名字=张三" in GBK, CRLF line ends.
printf '; \xD1\xDB\xBE\xA6\xD1\xB5\xC1\xB7\xC9\xE8\xD6\xC3\r\n[\xD3\xC3\xBB\xA7]\r\n\xC3\xFB\xD7\xD6=\xD5\xC5\xC8\xFD\r\n\r\n[Options]\r\nColor1=255\r\nStartInterval=5\r\n' >"$OPTIONS"
cp "$OPTIONS" "$BEFORE"

"$DISK/mirovale" &
PID=$!
WIN=$(mv_wait_window "$PID" Mirovale) || fail "the main window did not show"
mv_wait_idle "$PID"
dd if=/dev/zero of="$DISK/fill" bs=64k 2>/dev/null || true

apply() { xdotool mousemove --sync --window "$WIN" 461 76 click 1; }
two_windows() { [ "$(mv_windows "$PID" | wc -l)" -ge 2 ]; }
one_window() { [ "$(mv_windows "$PID" | wc -l)" -eq 1 ]; }

apply
mv_wait_until 20 "the error box" two_windows
mv_shot full-disk
BOX=$(mv_windows "$PID" | grep -v "^$WIN\$" | head -n1)
cmp "$BEFORE" "$OPTIONS" || fail "the settings file changed on a full disk"
[ -z "$(find "$DISK" -maxdepth 1 -name 'Options.ini.*')" ] || fail "a temporary file was left"
mv_key "$BOX" Return
mv_wait_until 20 "the box to close" one_window

rm -f "$DISK/fill"
changed() { ! cmp -s "$BEFORE" "$OPTIONS"; }
apply
mv_wait_until 20 "the save with room again" changed
one_window || fail "a box came up when the disk had room"
python3 - "$BEFORE" "$OPTIONS" <<'PY'
import sys
before, after = (open(p, "rb").read() for p in sys.argv[1:])
keys = [b"Start with windows=1", b"For all User=0", b"Automation=1", b"Manual=0",
        b"Priority=0", b"Default Color=1", b"Color2=0", b"Dificulty=0", b"Test type=0",
        b"Invert Color=0"]
expected = before + b"".join(k + b"\r\n" for k in keys)
if after != expected:
    sys.exit("saved file differs:\n%r\nexpected\n%r" % (after, expected))
PY

mv_stop "$PID"
cp "$BEFORE" "$OPTIONS"
(
  ulimit -f 0
  exec "$DISK/mirovale"
) &
PID=$!
WIN=$(mv_wait_window "$PID" Mirovale) || fail "the main window did not show under a file-size limit"
mv_wait_idle "$PID"
apply
mv_wait_until 20 "the error box under a file-size limit" two_windows
cmp "$BEFORE" "$OPTIONS" || fail "the settings file changed under a file-size limit"
[ -z "$(find "$DISK" -maxdepth 1 -name 'Options.ini.*')" ] || fail "a temporary file was left"
echo PASS
