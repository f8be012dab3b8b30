#!/usr/bin/env bash
# The windows a user sees first, in each language: the main window's two pages, the About box
# and the quit question, shot with an English, a Chinese and the C locale. The Chinese and C
# shots must equal those of the program without its translations (as it was before it had
# any) under the same locale; the English ones must differ, and are kept in MV_SHOTS to be
# looked at. Qt takes the language from the locale's name in the environment, so the locales
# need not be generated on the machine.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"
SHOTS=${MV_SHOTS:-$(mktemp -d)}
mkdir -p "$SHOTS"
rm -f "$SHOTS"/*.png

# The same program folder without its translations: whatever the locale, untranslated.
UNTRANSLATED="$XDG_RUNTIME_DIR/untranslated"
cp -a "$MV_APPDIR" "$UNTRANSLATED"
rm -rf "$UNTRANSLATED/translations"

screen_hash() { import -window root rgb:- | md5sum; }
changed_from() { [ "$(screen_hash)" != "$1" ]; }
act() { # WHAT COMMAND...: runs the command and waits until the screen shows its effect
  local what=$1 before
  shift
  before=$(screen_hash)
  "$@"
  mv_wait_until 30 "$what to change the screen" changed_from "$before"
}
# The pointer rests in the screen's corner, away from every window, before each shot.
park() { xdotool mousemove --sync 0 0; }
new_window() { # PID KNOWN-WINDOW...: prints the window of PID that is not one of the known ones
  local pid=$1 w
  shift
  for w in $(mv_windows "$pid"); do
    [[ " $* " == *" $w "* ]] || { echo "$w"; return 0; }
  done
  return 1
}
window_shown() { NEW=$(new_window "$@"); }
# Shots each window of the program started from folder $1 with the environment that follows,
# named $2-<window>.png.
shoot() { # FOLDER NAME VAR=VALUE...
  local folder=$1 name=$2 win
  shift 2
  rm -f "$folder/Options.ini"
  (cd "$folder" && exec env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "$@" ./mirovale) &
  local pid=$!
  win=$(mv_wait_window "$pid" Mirovale) || fail "$name: the main window did not show"
  mv_wait_idle "$pid"
  park
  import -window "$win" "$SHOTS/$name-main.png"

  # Ctrl+Tab turns to the eye page, wherever the tabs' captions put it.
  act "$name: the eye page" xdotool key --window "$win" ctrl+Tab
  mv_wait_idle "$pid"
  import -window "$win" "$SHOTS/$name-eye.png"
  act "$name: back to the options page" xdotool key --window "$win" ctrl+Tab

  # The buttons stand where the layout puts them in every language: 关于, then 离开.
  xdotool mousemove --sync --window "$win" 460 380 click 1
  mv_wait_until 30 "$name: the About box" window_shown "$pid" "$win"
  local about=$NEW
  park
  mv_wait_idle "$pid"
  import -window "$about" "$SHOTS/$name-about.png"
  mv_wait_until 30 "$name: the About box to have the keyboard" active_is "$about"
  xdotool key Return
  mv_wait_until 30 "$name: the About box to close" mv_unmapped "$about"

  xdotool mousemove --sync --window "$win" 460 412 click 1
  mv_wait_until 30 "$name: the quit question" window_shown "$pid" "$win" "$about"
  local question=$NEW
  park
  mv_wait_idle "$pid"
  import -window "$question" "$SHOTS/$name-quit.png"
  mv_wait_until 30 "$name: the quit question to have the keyboard" active_is "$question"
  xdotool key Return
  mv_wait_until 30 "$name: the program to end" mv_ended "$pid"
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
mv_unmapped() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
mv_ended() { ! kill -0 "$1" 2>/dev/null; }

# The locale also chooses among the fonts' forms of the Chinese glyphs, so each language is
# compared with the untranslated program under the same locale.
shoot "$UNTRANSLATED" untranslated-zh LANG=zh_CN.UTF-8
shoot "$UNTRANSLATED" untranslated-c LANG=C
shoot "$MV_APPDIR" zh LANG=zh_CN.UTF-8
shoot "$MV_APPDIR" c LANG=C
shoot "$MV_APPDIR" en LANG=en_US.UTF-8

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
for window in main eye about quit; do
  for name in zh c; do
    [ "$(differing "$SHOTS/untranslated-$name-$window.png" "$SHOTS/$name-$window.png")" = 0 ] ||
      fail "$window in $name differs from the untranslated program's"
  done
  [ "$(differing "$SHOTS/untranslated-c-$window.png" "$SHOTS/en-$window.png")" != 0 ] ||
    fail "$window in English looks as the untranslated program's"
done
echo "ok: shots in $SHOTS"
