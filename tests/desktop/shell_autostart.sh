# The autostart entry for real: OK in the main window writes $XDG_CONFIG_HOME/autostart/
# Mirovale.desktop; the file validates, and its Exec line, split by the Desktop Entry rules and
# run without a shell, starts the program hidden. Also from a folder with blanks and quotes.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

ENTRY="$XDG_CONFIG_HOME/autostart/Mirovale.desktop"
LAUNCHED=
cleanup() {
  [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"
  [ -n "$LAUNCHED" ] && kill "$LAUNCHED" 2>/dev/null || true
}
trap cleanup EXIT

# Starts the Exec line of the entry as a launcher does: no shell, one argument per list item.
# Prints the pid.
launch() {
  python3 - "$1" <<'PY'
import subprocess, sys

def unescape_string(value):
    out, i = [], 0
    while i < len(value):
        c = value[i]
        if c == "\\" and i + 1 < len(value):
            out.append({"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)

def split_exec(line):
    args, cur, i, quoted, has = [], [], 0, False, False
    while i < len(line):
        c = line[i]
        if quoted:
            if c == "\\" and i + 1 < len(line) and line[i + 1] in '"`$\\':
                cur.append(line[i + 1]); i += 2; continue
            if c == '"':
                quoted = False
            else:
                cur.append(c)
        elif c == '"':
            quoted, has = True, True
        elif c == " ":
            if has or cur:
                args.append("".join(cur)); cur, has = [], False
        else:
            cur.append(c)
        i += 1
    if quoted:
        sys.exit("unbalanced quotes in Exec")
    if has or cur:
        args.append("".join(cur))
    result = []
    for arg in args:
        arg = arg.replace("%%", "\0")
        if "%" in arg:
            sys.exit("field code in Exec: " + arg)
        result.append(arg.replace("\0", "%"))
    return result

section, exec_line = None, None
for raw in open(sys.argv[1], encoding="utf-8").read().splitlines():
    if raw.startswith("["):
        section = raw
    elif section == "[Desktop Entry]" and raw.startswith("Exec="):
        exec_line = raw[len("Exec="):]
if exec_line is None:
    sys.exit("no Exec line")
argv = split_exec(unescape_string(exec_line))
proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
print(proc.pid)
PY
}

ODD="$(dirname "$MV_APPDIR")/my \"odd\" folder's copy"
cp -a "$MV_APPDIR" "$ODD"

for DIR in "$MV_APPDIR" "$ODD"; do
  rm -f "$ENTRY"
  "$DIR/mirovale" >"$XDG_RUNTIME_DIR/mirovale.log" 2>&1 &
  MV_PID=$!
  MAIN=$(mv_wait_window "$MV_PID" Mirovale) ||
    fail "no main window from $DIR; it wrote: $(cat "$XDG_RUNTIME_DIR/mirovale.log")"
  [ -e "$ENTRY" ] && fail "an entry exists before the first save"
  mv_key "$MAIN" Return
  mv_wait_until 30 "OK to write the autostart entry for $DIR" test -e "$ENTRY"
  # OK hid the window; without a tray host, end the program from outside.
  mv_stop "$MV_PID"
  MV_PID=

  OUT=$(desktop-file-validate "$ENTRY" 2>&1) || fail "desktop-file-validate: $OUT"
  [ -z "$OUT" ] || fail "desktop-file-validate: $OUT"

  LAUNCHED=$(launch "$ENTRY") || fail "the Exec line cannot be launched: $(grep ^Exec= "$ENTRY")"
  mv_wait_ready "$LAUNCHED"
  kill -0 "$LAUNCHED" || fail "the launched program ended"
  # The program and the switch, nothing else.
  ARGS=$(tr '\0' '\n' <"/proc/$LAUNCHED/cmdline")
  [ "$ARGS" = "$DIR/mirovale
/minimize" ] || fail "launched as: $ARGS"
  [ -z "$(mv_windows "$LAUNCHED")" ] || fail "the autostart showed a window"
  kill "$LAUNCHED"
  mv_wait_until 30 "the launched program to end" mv_gone "$LAUNCHED"
  LAUNCHED=
done
echo PASS
