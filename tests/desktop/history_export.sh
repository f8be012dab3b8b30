# mirovale --export-history FILE.csv: the bytes of the CSV for a history of an earlier version,
# without a display and beside a running instance (whose lock it leaves alone); a missing
# history, a damaged one (left where it is), no file name and a file that cannot be written.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

OUT="$XDG_RUNTIME_DIR/history.csv" ERR="$XDG_RUNTIME_DIR/err"
HISTORY="$MV_APPDIR/history.sqlite"
cleanup() { [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"; }
trap cleanup EXIT

export_to() { # FILE: runs the export; its exit code in RC
  RC=0
  timeout 20 "$MV_APPDIR/mirovale" --export-history "$1" 2>"$ERR" || RC=$?
}

HEADER='kind,started,ended,test_type,difficulty,inverted,right,wrong,score,outcome,script,start,end,played_seconds,paused_seconds'
EXPECTED="$XDG_RUNTIME_DIR/expected.csv"
printf '\xEF\xBB\xBF%s\r\n' "$HEADER" >"$EXPECTED.empty"
{
  printf '\xEF\xBB\xBF%s\r\n' "$HEADER"
  printf 'eye_test,2025-11-30T22:15:00.000Z,2025-11-30T22:16:40.000Z,symbols,20,1,20,2,90,completed,,,,,\r\n'
  printf 'visualization,2025-12-01T08:00:00.000Z,2025-12-01T08:01:00.000Z,,,,,,,,4,idle,stop,55.500,4.500\r\n'
} >"$EXPECTED"

make_history() { # a history file of the first version, as that version wrote it
  rm -f "$HISTORY" "$HISTORY-wal" "$HISTORY-shm"
  sqlite3 "$HISTORY" <<'SQL'
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (1);
CREATE TABLE eye_tests (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT NOT NULL,
  test_type INTEGER NOT NULL, difficulty INTEGER NOT NULL, inverted INTEGER NOT NULL,
  right_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, score INTEGER, outcome TEXT NOT NULL);
CREATE TABLE visualizations (id INTEGER PRIMARY KEY, started TEXT NOT NULL, ended TEXT NOT NULL,
  script INTEGER NOT NULL, start_reason TEXT NOT NULL, end_reason TEXT NOT NULL,
  played_seconds REAL NOT NULL, paused_seconds REAL NOT NULL);
INSERT INTO visualizations VALUES (3, '2025-12-01T08:00:00.000Z', '2025-12-01T08:01:00.000Z', 4,
  'idle', 'stop', 55.5, 4.5);
INSERT INTO eye_tests VALUES (7, '2025-11-30T22:15:00.000Z', '2025-11-30T22:16:40.000Z', 2, 4, 1,
  20, 2, 90, 'completed');
SQL
}

check_all() {
  make_history
  export_to "$OUT"
  [ "$RC" = 0 ] || fail "export: exit code $RC ($(cat "$ERR"))"
  cmp "$OUT" "$EXPECTED" || fail "the CSV differs: $(od -c "$OUT" | head -20)"
  [ ! -s "$ERR" ] || fail "export wrote to stderr: $(cat "$ERR")"

  # What goes wrong is said in the locale's language: Chinese for C, English for an English one.
  export_to "" && true
  [ "$RC" = 2 ] || fail "no file name: exit code $RC"
  grep -q -- '^mirovale: --export-history 需要一个文件名' "$ERR" || fail "no file name: stderr $(cat "$ERR")"
  LANG=en_US.UTF-8 export_to "" && true
  grep -q -- '^mirovale: --export-history needs a file name' "$ERR" ||
    fail "no file name, English: stderr $(cat "$ERR")"
  export_to "$XDG_RUNTIME_DIR/no-such-folder/out.csv"
  [ "$RC" = 1 ] || fail "a file that cannot be written: exit code $RC"
  grep -q '^mirovale: 无法写入 ' "$ERR" || fail "a file that cannot be written: stderr $(cat "$ERR")"
  LANG=en_US.UTF-8 export_to "$XDG_RUNTIME_DIR/no-such-folder/out.csv"
  grep -q '^mirovale: Cannot write ' "$ERR" ||
    fail "a file that cannot be written, English: stderr $(cat "$ERR")"
}

# No display, no history yet: the header alone, and no history file made.
(
  unset DISPLAY
  rm -f "$HISTORY"
  export_to "$OUT"
  [ "$RC" = 0 ] || fail "export of no history: exit code $RC ($(cat "$ERR"))"
  cmp "$OUT" "$EXPECTED.empty" || fail "the CSV of no history: $(od -c "$OUT" | head)"
  [ ! -e "$HISTORY" ] || fail "the export made a history file"
  check_all
  # A damaged history is told and left in place for the program to deal with.
  printf 'not a database' >"$HISTORY"
  export_to "$OUT"
  [ "$RC" = 1 ] || fail "a damaged history: exit code $RC"
  grep -q "$HISTORY" "$ERR" || fail "a damaged history: stderr $(cat "$ERR")"
  [ "$(cat "$HISTORY")" = "not a database" ] || fail "the damaged history was changed"
  [ -z "$(ls "$MV_APPDIR" | grep broken)" ] || fail "the export renamed something: $(ls "$MV_APPDIR")"
)
[ ! -e "$XDG_RUNTIME_DIR/Mirovale" ] || fail "the export touched the runtime folder"

# Beside a running instance, which holds the history open.
make_history
mv_start /minimize
mv_wait_ready
LOCK="$XDG_RUNTIME_DIR/Mirovale/instance.lock"
BEFORE=$(stat -c '%i %Y' "$LOCK")
check_all
[ "$(stat -c '%i %Y' "$LOCK")" = "$BEFORE" ] || fail "the lock was touched"
kill -0 "$MV_PID" || fail "the running instance ended"
echo PASS
