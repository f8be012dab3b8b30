#!/usr/bin/env bash
# The single-instance name's folder: something in its way (a file, a folder as the lock file, a
# symbolic link) is named in a box and never followed; without XDG_RUNTIME_DIR the name lives in
# a folder of the user's own in the temporary folder, and a second start still finds the first.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
cd "$MV_APPDIR"
trap 'kill -KILL $MV_PID $FIRST 2>/dev/null || true; wait 2>/dev/null || true' EXIT
FIRST=
MV_PID=
FOLDER="$XDG_RUNTIME_DIR/Mirovale"
TARGET="$TMPDIR/elsewhere"

# Starts hidden with something in the way; a box must say so, and the program runs on after OK.
check_in_the_way() {
  local what=$1 box
  mv_start /minimize
  box=$(mv_wait_window "$MV_PID" Mirovale) || fail "$what: no box"
  mv_shot "in-the-way-$what"
  mv_key "$box" Return
  mv_wait_idle "$MV_PID"
  kill -0 "$MV_PID" || fail "$what: the program ended"
  [ -z "$(mv_windows "$MV_PID")" ] || fail "$what: more than one box"
  mv_stop "$MV_PID"
  rm -rf "$FOLDER"
}

touch "$FOLDER"
check_in_the_way file
mkdir -p "$FOLDER/instance.lock"
check_in_the_way lock-folder
mkdir -p "$TARGET"
chmod 0755 "$TARGET"
ln -s "$TARGET" "$FOLDER"
check_in_the_way link
[ "$(stat -c %a "$TARGET")" = 755 ] || fail "the link's target was changed to $(stat -c %a "$TARGET")"
[ -z "$(ls -A "$TARGET")" ] || fail "files were made through the link: $(ls -A "$TARGET")"

# No XDG_RUNTIME_DIR at all.
OWN="$TMPDIR/Mirovale-$(id -u)"
env -u XDG_RUNTIME_DIR "$MV_APPDIR/mirovale" /minimize &
FIRST=$!
mv_wait_until 30 "the lock in $OWN" test -e "$OWN/instance.lock"
mv_wait_idle "$FIRST"
[ -z "$(mv_windows "$FIRST")" ] || fail "a box at a start without XDG_RUNTIME_DIR"
[ "$(stat -c '%a %u' "$OWN")" = "700 $(id -u)" ] || fail "$OWN is $(stat -c '%a %u' "$OWN")"
env -u XDG_RUNTIME_DIR "$MV_APPDIR/mirovale" &
MV_PID=$!
BOX=$(mv_wait_window "$MV_PID" Mirovale) || fail "the second start without XDG_RUNTIME_DIR showed no box"
mv_key "$BOX" Return
mv_wait_exit "$MV_PID"
[ "$MV_RC" = 0 ] || fail "the second start did not end: $MV_RC"
mv_wait_window "$FIRST" Mirovale >/dev/null || fail "the first's main window did not come up"
mv_stop "$FIRST"
echo PASS
