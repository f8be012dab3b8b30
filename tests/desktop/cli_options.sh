# --help, --version, --check, --render's usage and an unknown --option: what they print, in the
# locale's language, and their exit codes, without a display and beside a running instance,
# whose lock and windows they leave alone.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

OUT="$XDG_RUNTIME_DIR/out" ERR="$XDG_RUNTIME_DIR/err"
cleanup() { [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"; }
trap cleanup EXIT

# Runs the program with the arguments; its exit code in RC, its output in $OUT and $ERR.
run() {
  RC=0
  timeout 20 "$MV_APPDIR/mirovale" "$@" >"$OUT" 2>"$ERR" || RC=$?
}

check() {
  local args=$1 rc=$2 out=$3 err=$4
  # shellcheck disable=SC2086
  run $args
  [ "$RC" = "$rc" ] || fail "'$args': exit code $RC, not $rc (stderr: $(cat "$ERR"))"
  if [ -z "$out" ]; then
    [ ! -s "$OUT" ] || fail "'$args': stdout: $(cat "$OUT")"
  else
    grep -q -- "$out" "$OUT" || fail "'$args': stdout lacks '$out': $(cat "$OUT")"
  fi
  if [ -z "$err" ]; then
    [ ! -s "$ERR" ] || fail "'$args': stderr: $(cat "$ERR")"
  else
    grep -q -- "$err" "$ERR" || fail "'$args': stderr lacks '$err': $(cat "$ERR")"
  fi
}

BROKEN="$XDG_RUNTIME_DIR/Broken.ini"
printf '[Grid]\nObjectType=1\nColumWidth=4\n' >"$BROKEN"

check_all() {
  check --help 0 '^用法: mirovale \[/minimize\]' ''
  check --help 0 '^  --version ' ''
  check "/minimize --help" 0 '^用法:' ''
  check --version 0 '^mirovale 2\.0$' ''
  [ "$(cat "$OUT")" = "mirovale 2.0" ] || fail "--version printed: $(cat "$OUT")"
  check "--no-such-option" 2 '' '--no-such-option'
  grep -q '^用法:' "$ERR" || fail "an unknown option printed no usage on stderr"
  # An English locale gets the English usage.
  LANG=en_US.UTF-8 check --help 0 '^  --version   *show the version and exit$' ''
  LANG=en_US.UTF-8 check --no-such-option 2 '' '^mirovale: unknown option: --no-such-option$'
  check "/minimize --version=3" 2 '' '--version=3'
  # The script check: a shipped script (its picture from the layout's Image/) is clean, a broken
  # one is reported at its line, usage errors go to stderr. Each answer is in the locale's
  # language: English for an English one, Chinese for C (the tests' own) and Chinese ones.
  check "--check $MV_APPDIR/Script/Script5.ini" 0 '^  总计 94\.300 秒$' ''
  LANG=en_US.UTF-8 check "--check $MV_APPDIR/Script/Script5.ini" 0 '^  total 94\.300 s$' ''
  check "--check $BROKEN --size 800x600" 1 "^$BROKEN:3: \[Grid\] ColumWidth: .*是不是 ColumnWidth？$" ''
  LANG=zh_CN.UTF-8 check "--check $BROKEN" 1 "^$BROKEN:3: \[Grid\] ColumWidth: 未知的键" ''
  LANG=en_US.UTF-8 check "--check $BROKEN --size 800x600" 1 "^$BROKEN:3: \[Grid\] ColumWidth: .* did you mean ColumnWidth?$" ''
  check "--check" 2 '' '^用法: mirovale --check'
  LANG=en_US.UTF-8 check "--check" 2 '' '^Usage: mirovale --check'
  LANG=en_US.UTF-8 check "--check $BROKEN --size 0x600" 2 '' '^mirovale: the screen size must be'
  check "--render $BROKEN" 2 '' '^mirovale: 需要 --at 和 --out'
  LANG=en_US.UTF-8 check "--render $BROKEN" 2 '' '^Usage: mirovale --render'
  check "--check $BROKEN --size 0x600" 2 '' '0x600'
  check "--check $BROKEN --colour" 2 '' '--colour'
  # Output that cannot be written is a failure.
  RC=0
  "$MV_APPDIR/mirovale" --version >/dev/full 2>/dev/null || RC=$?
  [ "$RC" = 1 ] || fail "--version into a full disk: exit code $RC"
  RC=0
  "$MV_APPDIR/mirovale" --check "$MV_APPDIR/Script/Script1.ini" >/dev/full 2>/dev/null || RC=$?
  [ "$RC" = 1 ] || fail "--check into a full disk: exit code $RC"
}

# No display: nothing needs one, and nothing asks for the single-instance lock.
(
  unset DISPLAY
  check_all
)
[ ! -e "$XDG_RUNTIME_DIR/Mirovale" ] || fail "an option touched the runtime folder: $(ls -la "$XDG_RUNTIME_DIR/Mirovale")"

# Beside a running instance: no "already running" box, no window is shown, the lock stays its.
mv_start /minimize
mv_wait_ready
LOCK="$XDG_RUNTIME_DIR/Mirovale/instance.lock"
[ -e "$LOCK" ] || fail "no lock at $LOCK"
BEFORE=$(stat -c '%i %Y' "$LOCK")
check_all
[ "$(stat -c '%i %Y' "$LOCK")" = "$BEFORE" ] || fail "the lock was touched"
kill -0 "$MV_PID" || fail "the running instance ended"
[ -z "$(xdotool search --onlyvisible --name '^Mirovale$' 2>/dev/null)" ] ||
  fail "a window came up: $(xdotool search --onlyvisible --name '^Mirovale$' getwindowname %@)"
echo PASS
