# Help where no viewer takes the page (xdg-open finds no browser): F1 in the main window shows the
# help page in a window of the program, which X maps with the page's text drawn in it, and no box
# saying the file cannot be opened. Esc closes that window and leaves the main window shown.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

# xdg-open as it answers on a system without a browser: exit status 3, no tool found.
BIN="$XDG_RUNTIME_DIR/bin"
mkdir -p "$BIN"
printf '#!/bin/sh\necho "xdg-open: no method available for opening $1" >&2\nexit 3\n' >"$BIN/xdg-open"
chmod +x "$BIN/xdg-open"
export PATH="$BIN:$PATH"

cd "$MV_APPDIR"
mv_start_shown
mv_key "$WIN" F1
HELP=$(mv_wait_window "$PID" "Mirovale 帮助") || fail "no help window"
[ -z "$(mv_windows "$PID" Mirovale | grep -vx "$WIN")" ] || fail "a box came with the help window"

# The page is drawn: the window holds many colours (the text's anti-aliased glyphs), not a
# blank field.
SHOT=$(mktemp --suffix=.png)
page_drawn() {
  import -window "$HELP" "$SHOT" 2>/dev/null &&
    [ "$(convert "$SHOT" -format %k info:)" -gt 20 ]
}
mv_wait_until 30 "the help page to be drawn" page_drawn
mv_shot shell-help
rm -f "$SHOT"

mv_key "$HELP" Escape
help_gone() { [ -z "$(mv_windows "$PID" "Mirovale 帮助")" ]; }
mv_wait_until 30 "Esc to close the help window" help_gone
[ -n "$(mv_windows "$PID" Mirovale | grep -x "$WIN")" ] || fail "Esc in the help window hid the main window"
echo PASS
