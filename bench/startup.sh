#!/bin/bash
# The time from exec to the tray icon with a history of 0, 10 000, 100 000 and 1 000 000 rows,
# beside a bare Qt tray icon (the floor: build/bench/bare_tray), all on one X server in one run.
# Each start is timed by build/bench/startup_probe, from fork to the moment the tray takes in a
# window of that process carrying _XEMBED_INFO; the runs are interleaved, and the median of each
# is printed with its ratio to the floor's median.
#
#   bench/startup.sh [build-dir]     (default: build)
#   REPEAT=7 SIZES="0 10000 100000 1000000"
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
REPEAT=${REPEAT:-7}
SIZES=${SIZES:-"0 10000 100000 1000000"}

for Built in "$BUILD/Mirovale/mirovale" "$BUILD/bench/bare_tray" "$BUILD/bench/startup_probe" \
  "$BUILD/bench/history_fill"; do
  [ -x "$Built" ] || { echo "no $Built: build with -DMIROVALE_BENCH=ON first" >&2; exit 1; }
done
for Tool in Xvfb openbox trayer dbus-daemon xprop xdotool xmessage python3; do
  command -v "$Tool" >/dev/null || { echo "missing $Tool (scripts/bootstrap installs it)" >&2; exit 1; }
done

. "$ROOT/tests/desktop/xserver.bash"
. "$ROOT/tests/desktop/startup-lib.bash"
WORK=$(mktemp -d /tmp/mv-startup.XXXXXX)
Pids=()
cleanup() {
  for ((I = ${#Pids[@]} - 1; I >= 0; I--)); do kill "${Pids[I]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

mv_start_xserver 1280x1024x24 "$WORK/xvfb.log" || { echo "Xvfb did not start" >&2; exit 1; }
Pids+=("$XVFB_PID")
# A bus that activates nothing (tests/desktop/bus/private.conf): only what the bench starts runs.
dbus-daemon --config-file="$ROOT/tests/desktop/bus/private.conf" --fork --print-address=3 \
  --print-pid=4 3>"$WORK/bus.address" 4>"$WORK/bus.pid"
Pids+=("$(cat "$WORK/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/bus.address")
# Both are at work before the first start is timed: openbox frames windows, trayer owns the tray
# selection and has settled, so the bare icon's first start (the floor's) waits on nothing the
# later ones do not.
WmUp=1
mv_start_wm "$WORK/openbox.log" || WmUp=0
Pids+=("$WM_PID")
[ "$WmUp" = 1 ] || { echo "openbox did not start" >&2; exit 1; }
trayer --edge top --align right --widthtype request --height 24 >"$WORK/trayer.log" 2>&1 &
Trayer=$!
Pids+=("$Trayer")
mv_wait_until 30 "trayer to own the tray selection" mv_tray_owned
mv_wait_idle "$Trayer"

# One program folder per history size, each with its settings file (automatic mode, 40
# minutes, no autostart entry) and its history.sqlite of that many rows.
for Size in $SIZES; do
  cp -a "$BUILD/Mirovale" "$WORK/app-$Size"
  cat >"$WORK/app-$Size/Options.ini" <<'INI'
[Options]
Start with windows=0
For all User=0
Automation=1
Manual=0
Priority=0
StartInterval=2
INI
  if [ "$Size" -gt 0 ]; then
    "$BUILD/bench/history_fill" "$WORK/app-$Size/history.sqlite" "$Size"
  fi
done

declare -A Times
probe() { # NAME COMMAND...: one start, its time appended to Times[NAME]
  local Name=$1 Ms
  shift
  Ms=$("$BUILD/bench/startup_probe" 30 "$@" 2>>"$WORK/probe.log") || {
    echo "$Name: no tray icon within 30 s (see $WORK/probe.log)" >&2
    return 1
  }
  Times[$Name]="${Times[$Name]:-} $Ms"
}
echo "measuring $REPEAT starts of each on $DISPLAY ..."
for ((Run = 0; Run < REPEAT; Run++)); do
  probe bare_tray "$BUILD/bench/bare_tray" "$BUILD/Mirovale/Icon.ico"
  for Size in $SIZES; do
    probe "rows-$Size" "$WORK/app-$Size/mirovale" /minimize
  done
done

median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ V[NR] = $1 } END {
  print (NR % 2 ? V[(NR + 1) / 2] : (V[NR / 2] + V[NR / 2 + 1]) / 2) }'; }
Floor=$(echo "${Times[bare_tray]}" | median)
printf '%-22s %12s %12s %12s %10s\n' "exec to tray icon" "median ms" "min ms" "max ms" "x floor"
for Name in bare_tray $(for Size in $SIZES; do echo "rows-$Size"; done); do
  Sorted=$(echo "${Times[$Name]}" | tr ' ' '\n' | sed '/^$/d' | sort -g)
  Median=$(echo "${Times[$Name]}" | median)
  Label=$Name
  [ "$Name" = bare_tray ] && Label="bare tray icon (floor)"
  [ "$Name" != bare_tray ] && Label="mirovale, ${Name#rows-} rows"
  awk -v l="$Label" -v m="$Median" -v lo="$(echo "$Sorted" | head -1)" \
    -v hi="$(echo "$Sorted" | tail -1)" -v f="$Floor" \
    'BEGIN { printf "%-22s %12.2f %12.2f %12.2f %10.2f\n", l, m, lo, hi, m / f }'
done
echo "$REPEAT starts each, interleaved; the floor is a Qt application with one tray icon."
