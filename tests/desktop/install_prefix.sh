# The installed layout for real: cmake --install into a temporary prefix with DESTDIR; the files
# a desktop expects are there and valid; the program started from the read-only prefix shows its
# window, finds its hook library and scripts (a visualization plays its first figure), and saves
# its settings and autostart entry under a temporary XDG_CONFIG_HOME.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

BUILD=$(dirname "$MV_APPDIR_SOURCE")
STAGE=$(mktemp -d "${TMPDIR:-/tmp}/mv-install.XXXXXX")
cleanup() {
  [ -n "${MV_PID:-}" ] && mv_stop "$MV_PID"
  rm -rf "$STAGE"
}
trap cleanup EXIT

DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /opt/mirovale >"$STAGE.log" 2>&1 ||
  fail "cmake --install: $(cat "$STAGE.log")"
rm -f "$STAGE.log"
P="$STAGE/opt/mirovale"
[ -z "$(ls -A "$STAGE" | grep -v '^opt$')" ] || fail "installed outside the prefix: $(ls "$STAGE")"

MULTIARCH=$(gcc -print-multiarch)
FILES=(
  bin/mirovale
  "lib/$MULTIARCH/mirovale/libTallowin.so"
  share/mirovale/Icon.ico share/mirovale/Help.html share/mirovale/Help_en.html
  share/mirovale/translations/mirovale_en.qm
  share/mirovale/Script/Script{1,2,3,4,5}.ini
  share/mirovale/Image/{Black.JPG,Dawn.jpg,Dusk.jpg,Meadow.jpg,Mist.jpg,Sea.jpg}
  share/applications/mirovale.desktop
  share/metainfo/mirovale.metainfo.xml
  share/icons/hicolor/scalable/apps/mirovale.svg
  share/man/man1/mirovale.1.gz
  share/doc/mirovale/copyright share/doc/mirovale/changelog.gz
)
for f in "${FILES[@]}"; do
  [ -f "$P/$f" ] || fail "not installed: $f"
done
[ -x "$P/bin/mirovale" ] || fail "bin/mirovale is not executable"
# The installed program finds its translation in share/mirovale/translations.
LANG=en_US.UTF-8 "$P/bin/mirovale" --help | grep -q '^Usage: mirovale' ||
  fail "an English locale does not get the English usage from the prefix"
# Every themed size, drawn at its size.
for size in 16 24 32 48 64 128 256; do
  png="$P/share/icons/hicolor/${size}x${size}/apps/mirovale.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "the ${size}px icon is $(identify -format '%wx%h' "$png")"
done

OUT=$(desktop-file-validate "$P/share/applications/mirovale.desktop" 2>&1) ||
  fail "desktop-file-validate: $OUT"
[ -z "$OUT" ] || fail "desktop-file-validate: $OUT"
grep -qx 'Categories=Utility;' "$P/share/applications/mirovale.desktop" || fail "not in Utility"
OUT=$(appstreamcli validate --no-net "$P/share/metainfo/mirovale.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $OUT"
PAGE=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$P/share/man/man1/mirovale.1.gz" 2>"$STAGE/man.err") ||
  fail "man -l: $(cat "$STAGE/man.err")"
[ ! -s "$STAGE/man.err" ] || fail "man warnings: $(cat "$STAGE/man.err")"
for heading in NAME SYNOPSIS OPTIONS FILES ENVIRONMENT AUTOSTART; do
  grep -q "^$heading" <<<"$PAGE" || fail "the manual page has no $heading"
done
# The page keeps up with --help: each option the usage lists has its entry under OPTIONS; FILES
# names the files the program writes.
OPTIONS_PART=$(sed -n '/^OPTIONS/,/^FILES/p' <<<"$PAGE")
FILES_PART=$(sed -n '/^FILES/,/^ENVIRONMENT/p' <<<"$PAGE")
USAGE_OPTIONS=$(LC_ALL=C.UTF-8 "$P/bin/mirovale" --help | awk '$1 ~ /^(--|\/)/ {print $1}')
[ -n "$USAGE_OPTIONS" ] || fail "--help lists no options"
for option in $USAGE_OPTIONS; do
  grep -qE "^ {7}$option( |$)" <<<"$OPTIONS_PART" || fail "the manual page's OPTIONS lack $option"
done
for file in Options.ini history.sqlite; do
  grep -q "$file" <<<"$FILES_PART" || fail "the manual page's FILES lack $file"
done

# The prefix read-only, as /usr is for a user: a bind mount in a mount namespace of the program's
# own, so nothing outside this test sees it.
run_installed() {
  unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift &&
    exec "$@"' sh "$P" "$P/bin/mirovale" "$@" &
  MV_PID=$!
}
unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" &&
  ! touch "$1/probe" 2>/dev/null' sh "$P" || fail "cannot make the prefix read-only here"

export XDG_CONFIG_HOME="$STAGE/config"
SETTINGS="$XDG_CONFIG_HOME/Mirovale/Options.ini"
ENTRY="$XDG_CONFIG_HOME/autostart/Mirovale.desktop"

# First start: no settings yet. The main window is the only window: a file it could not open
# would have shown a box first.
run_installed
MAIN=$(mv_wait_window "$MV_PID" Mirovale) || fail "the installed program showed no window"
mv_wait_idle "$MV_PID"
[ "$(mv_windows "$MV_PID" | wc -l)" -eq 1 ] || fail "more than the main window: a message box?"
mv_shot installed-main
[ "$(xdotool getwindowgeometry "$MAIN" | sed -n 's/.*Geometry: //p')" = 504x438 ] ||
  fail "the first window is not the main window: $(xdotool getwindowgeometry "$MAIN")"
grep -q " $P/lib/$MULTIARCH/mirovale/libTallowin.so$" "/proc/$MV_PID/maps" ||
  fail "the hook library was not loaded from the prefix"
[ ! -e "$SETTINGS" ] || fail "settings written before a save"

# OK saves, once the window holds the focus.
mv_key "$MAIN" Return
mv_wait_until 30 "OK to write the autostart entry" test -e "$ENTRY"
[ -f "$SETTINGS" ] || fail "OK saved no $SETTINGS"
grep -q '^Color1=16777215$' "$SETTINGS" || fail "the settings file lacks the saved keys"
[ -f "$ENTRY" ] || fail "OK wrote no autostart entry"
grep -qx "Exec=$P/bin/mirovale /minimize" "$ENTRY" || fail "autostart: $(grep ^Exec= "$ENTRY")"
grep -qx 'Icon=mirovale' "$ENTRY" || fail "the autostart entry has no icon"
grep -qx 'X-GNOME-Autostart-enabled=true' "$ENTRY" || fail "the autostart entry is not enabled"
OUT=$(desktop-file-validate "$ENTRY" 2>&1) || fail "autostart entry: $OUT"
mv_stop "$MV_PID"
MV_PID=

# Second start in manual mode: 启动视觉训练 loads a script from share/mirovale/Script and plays
# its first figure over the backdrop.
sed -i 's/^Automation=1$/Automation=0/; s/^Manual=0$/Manual=1/' "$SETTINGS"
run_installed
MAIN=$(mv_wait_window "$MV_PID" Mirovale) || fail "the second start showed no window"
mv_wait_idle "$MV_PID"
# The visible windows of the program with their sizes, one "id WxH" a line.
windows() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$MV_PID" 2>/dev/null); do
    echo "$w $(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')"
  done
}
# The click goes to the window once it is in front with the focus.
xdotool windowactivate "$MAIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the focus" mv_focused "$MAIN"
xdotool mousemove --sync --window "$MAIN" 310 248 click 1 # 启动视觉训练
backdrop_up() { grep -q ' 1280x1024$' <<<"$(windows)"; }
mv_wait_until 30 "the backdrop after the click on 启动视觉训练" backdrop_up
# A figure's window is smaller than the backdrop and is not the main window.
FIGURE=
for _ in $(seq 1 200); do
  FIGURE=$(windows | grep -v "^$MAIN " | grep -v ' 1280x1024$' | grep ' [0-9]*x[0-9]*$' | head -n1 || true)
  [ -n "$FIGURE" ] && break
  kill -0 "$MV_PID" 2>/dev/null || fail "the program ended"
  sleep 0.1
done
[ -n "$FIGURE" ] || fail "no figure played; windows: $(windows | tr '\n' ' ')"
mv_shot installed-figure
[ -z "$(xdotool search --onlyvisible --name '^Mirovale$' 2>/dev/null | grep -vx "$MAIN")" ] ||
  fail "a message box came up during the visualization"
[ ! -e "$P/Options.ini" ] && [ ! -e "$P/bin/Options.ini" ] && [ ! -e "$P/share/mirovale/Options.ini" ] ||
  fail "settings were written into the prefix"

# The script tools from the read-only prefix, beside the running instance: a frame of Script1's
# picture, found in share/mirovale/Image, with no box reported.
unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" "$1" && shift &&
  exec "$@"' sh "$P" "$P/bin/mirovale" --render "$P/share/mirovale/Script/Script1.ini" --at 66 \
  --out "$STAGE/frame.png" 2>"$STAGE/render.err" || fail "--render: $(cat "$STAGE/render.err")"
[ ! -s "$STAGE/render.err" ] || fail "--render reported: $(cat "$STAGE/render.err")"
[ -s "$STAGE/frame.png" ] || fail "--render wrote no frame"

# The user's own scripts in $XDG_DATA_HOME/Mirovale/Script: --check finds one there by its name,
# and the shipped one where the user has none.
USER_SCRIPTS="$XDG_DATA_HOME/Mirovale/Script"
mkdir -p "$USER_SCRIPTS"
for n in 1 2 3 4 5; do
  printf '[S]\nObjectType=7\nBackColor=#00FF00\n[R]\nObjectType=5\nLeft=462\nTop=334\nRight=562\nBottom=434\nTmSizeStep=60000\n' \
    >"$USER_SCRIPTS/Script$n.ini"
done
OUT=$("$P/bin/mirovale" --check Script2.ini 2>&1) || true
grep -q "^$USER_SCRIPTS/Script2.ini: " <<<"$OUT" || fail "--check Script2.ini did not take the user's: $OUT"
grep -q '#00FF00' <<<"$OUT" || fail "the user's #RRGGBB backdrop is not read: $OUT"
mv "$USER_SCRIPTS/Script3.ini" "$STAGE/Script3.away"
OUT=$("$P/bin/mirovale" --check Script3.ini 2>&1) || true
grep -q "^$P/share/mirovale/Script/Script3.ini: " <<<"$OUT" || fail "--check Script3.ini did not take the shipped one: $OUT"
mv "$STAGE/Script3.away" "$USER_SCRIPTS/Script3.ini"

# The program plays the user's scripts: Esc ends the visualization playing, 启动视觉训练 starts
# the next, whose backdrop is the user's green.
BACKDROP=$(windows | grep ' 1280x1024$' | cut -d' ' -f1 | head -n1)
mv_key "$BACKDROP" Escape
backdrop_gone() { ! grep -q ' 1280x1024$' <<<"$(windows)"; }
mv_wait_until 30 "Esc to end the visualization" backdrop_gone
xdotool windowactivate "$MAIN" >/dev/null 2>&1 || true
mv_wait_until 30 "the main window to get the focus" mv_focused "$MAIN"
xdotool mousemove --sync --window "$MAIN" 310 248 click 1 # 启动视觉训练
green_backdrop() {
  import -window root "$STAGE/user.png" 2>/dev/null &&
    [ "$(convert "$STAGE/user.png" -format '%[pixel:p{5,5}]' info:)" = "srgb(0,255,0)" ]
}
mv_wait_until 30 "the backdrop of the user's script" green_backdrop
mv_shot installed-user-script
echo PASS
