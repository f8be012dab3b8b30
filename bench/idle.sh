#!/bin/bash
# What the program costs while it waits in the tray: CPU time, wake-ups and memory over 120 s,
# beside a bare Qt tray icon (the floor: build/bench/bare_tray) and two other break reminders,
# all measured in the same run on the same X server. Where PipeWire is installed, a second copy
# of the program (mirovale_calls) waits during calls, watching a PipeWire of the bench's own
# (tests/desktop/media-server.sh) in which nothing plays.
#
#   bench/idle.sh [build-dir]        (default: build; the program is <build-dir>/Mirovale/mirovale)
#   MEASURE_SECONDS=120 PEERS=1      (PEERS=0 leaves the other break reminders out; the bench
#                                     measures those installed and installs none)
#   SETTLE_SECONDS=15                (75 starts measuring after the program's first activity
#                                     sample, the only one that waits for the X server's answer;
#                                     each later one finds the pointer read ahead)
#
# CPU time is utime+stime from /proc/<pid>/stat; wake-ups are the voluntary and non-voluntary
# context switches summed over /proc/<pid>/task/*/status, also per thread; RSS and PSS come from
# /proc/<pid>/smaps_rollup at the end. Nobody types here.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd)
SECONDS_MEASURED=${MEASURE_SECONDS:-120}
PEERS=${PEERS:-1}
SETTLE=${SETTLE_SECONDS:-15}

for Built in "$BUILD/Mirovale/mirovale" "$BUILD/bench/bare_tray"; do
  [ -x "$Built" ] || { echo "no $Built: build first" >&2; exit 1; }
done
for Tool in Xvfb openbox trayer dbus-daemon xprop xdotool xmessage python3; do
  command -v "$Tool" >/dev/null || { echo "missing $Tool (scripts/bootstrap installs it)" >&2; exit 1; }
done

# The peers are measured when they are installed; the bench installs nothing.
if [ "$PEERS" = 1 ]; then
  for Peer in workrave safeeyes; do
    command -v "$Peer" >/dev/null || echo "$Peer is not installed; measuring without it" >&2
  done
fi

. "$ROOT/tests/desktop/xserver.bash"
. "$ROOT/tests/desktop/startup-lib.bash"
WORK=$(mktemp -d /tmp/mv-idle.XXXXXX)
Pids=()
cleanup() {
  for ((I = ${#Pids[@]} - 1; I >= 0; I--)); do kill "${Pids[I]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A private X server with a window manager and a tray host.
mv_start_xserver 1280x1024x24 "$WORK/xvfb.log" || { echo "Xvfb did not start" >&2; exit 1; }
Pids+=("$XVFB_PID")
# Both buses activate nothing (tests/desktop/bus/private.conf): what runs is what the bench starts.
BUS_CONFIG=$ROOT/tests/desktop/bus/private.conf
dbus-daemon --config-file="$BUS_CONFIG" --fork --print-address=3 --print-pid=4 \
  3>"$WORK/bus.address" 4>"$WORK/bus.pid"
Pids+=("$(cat "$WORK/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(cat "$WORK/bus.address")
# Safe Eyes insists on a system bus; a private one stands in for it.
dbus-daemon --config-file="$BUS_CONFIG" --fork --print-address=3 --print-pid=4 \
  3>"$WORK/sysbus.address" 4>"$WORK/sysbus.pid"
Pids+=("$(cat "$WORK/sysbus.pid")")
export DBUS_SYSTEM_BUS_ADDRESS=$(cat "$WORK/sysbus.address")
# Both are at work before anything is measured: openbox frames windows, trayer owns the tray
# selection and has settled, so the program and the bare icon dock into the same quiet tray.
WmUp=1
mv_start_wm "$WORK/openbox.log" || WmUp=0
Pids+=("$WM_PID")
[ "$WmUp" = 1 ] || { echo "openbox did not start" >&2; exit 1; }
trayer --edge top --align right --widthtype request --height 24 >"$WORK/trayer.log" 2>&1 &
Trayer=$!
Pids+=("$Trayer")
mv_wait_until 30 "trayer to own the tray selection" mv_tray_owned
mv_wait_idle "$Trayer"

# The program from a copy of its folder, so its settings file is this run's own: automatic
# mode, start at the interval, 40 minutes, no autostart entry.
cp -a "$BUILD/Mirovale" "$WORK/Mirovale"
cat >"$WORK/Mirovale/Options.ini" <<'INI'
[Options]
Start with windows=0
For all User=0
Automation=1
Manual=0
Priority=0
StartInterval=2
INI

declare -A PidOf
"$WORK/Mirovale/mirovale" /minimize >"$WORK/mirovale.log" 2>&1 &
PidOf[mirovale]=$!
Pids+=($!)
"$BUILD/bench/bare_tray" "$WORK/Mirovale/Icon.ico" >"$WORK/bare_tray.log" 2>&1 &
PidOf[bare_tray]=$!
Pids+=($!)
# The copy that waits during calls has a runtime folder of its own, so that it is a first
# instance too, and finds the bench's PipeWire through PIPEWIRE_RUNTIME_DIR.
if command -v pipewire >/dev/null && command -v wireplumber >/dev/null; then
  bash "$ROOT/tests/desktop/media-server.sh" >"$WORK/media.out" 2>"$WORK/media.log" &
  Pids+=($!)
  for _ in $(seq 1 600); do grep -q ready "$WORK/media.out" && break; sleep 0.05; done
  grep -q ready "$WORK/media.out" || { echo "the media server did not start" >&2; exit 1; }
  cp -a "$WORK/Mirovale" "$WORK/Mirovale-calls"
  printf '[Reminders]\nDeferInCall=1\n' >>"$WORK/Mirovale-calls/Options.ini"
  mkdir -p "$WORK/run-calls" && chmod 700 "$WORK/run-calls"
  XDG_RUNTIME_DIR=$WORK/run-calls PIPEWIRE_RUNTIME_DIR=$XDG_RUNTIME_DIR \
    "$WORK/Mirovale-calls/mirovale" /minimize >"$WORK/mirovale_calls.log" 2>&1 &
  PidOf[mirovale_calls]=$!
  Pids+=($!)
else
  echo "PipeWire is not installed; measuring without waiting during calls" >&2
fi
if [ "$PEERS" = 1 ] && command -v workrave >/dev/null; then
  workrave >"$WORK/workrave.log" 2>&1 &
  PidOf[workrave]=$!
  Pids+=($!)
fi
if [ "$PEERS" = 1 ] && command -v safeeyes >/dev/null; then
  safeeyes >"$WORK/safeeyes.log" 2>&1 &
  PidOf[safeeyes]=$!
  Pids+=($!)
fi

cpu_ticks() { # utime + stime of all threads and of waited-for children, in clock ticks
  local Stat
  Stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo -1; return; }
  Stat=${Stat##*) }
  read -r -a F <<<"$Stat"
  echo $((F[11] + F[12] + F[13] + F[14]))
}
switches() { # context switches summed over the process's threads
  awk '/^(non)?voluntary_ctxt_switches/ { S += $2 } END { print S + 0 }' \
    /proc/"$1"/task/*/status 2>/dev/null || echo -1
}
threads() { ls "/proc/$1/task" 2>/dev/null | wc -l; }
oncpu_ns() { # time on the CPU of the live threads, in ns (finer than the clock ticks of stat)
  awk '{ S += $1 } END { print S + 0 }' /proc/"$1"/task/*/schedstat 2>/dev/null || echo -1
}
memory_mib() { # "RSS PSS" in MiB, from smaps_rollup
  awk '/^Rss:/ { R = $2 } /^Pss:/ { P = $2 } END { printf "%.1f %.1f", R / 1024, P / 1024 }' \
    "/proc/$1/smaps_rollup" 2>/dev/null || echo "- -"
}
per_thread() { # "name:switches" of each thread
  local T
  for T in /proc/"$1"/task/*; do
    printf '%s:%s ' "$(cat "$T/comm")" \
      "$(awk '/^(non)?voluntary_ctxt_switches/ { S += $2 } END { print S + 0 }' "$T/status")"
  done
}

echo "settling ${SETTLE} s, then measuring ${SECONDS_MEASURED} s on $DISPLAY ..."
sleep "$SETTLE"
declare -A Cpu0 Sw0 Ns0
for Name in "${!PidOf[@]}"; do
  Cpu0[$Name]=$(cpu_ticks "${PidOf[$Name]}")
  Sw0[$Name]=$(switches "${PidOf[$Name]}")
  Ns0[$Name]=$(oncpu_ns "${PidOf[$Name]}")
done
declare -A Threads0
for Name in mirovale mirovale_calls bare_tray; do
  [ -n "${PidOf[$Name]:-}" ] && Threads0[$Name]=$(per_thread "${PidOf[$Name]}")
done
sleep "$SECONDS_MEASURED"

Hz=$(getconf CLK_TCK)
printf '%-15s %8s %14s %12s %8s %16s %9s %9s\n' program threads "CPU ms (stat)" "on-CPU ms" \
  "CPU %" "wake-ups/minute" "RSS MiB" "PSS MiB"
for Name in mirovale mirovale_calls bare_tray workrave safeeyes; do
  [ -n "${PidOf[$Name]:-}" ] || { printf '%-15s not measured\n' "$Name"; continue; }
  Pid=${PidOf[$Name]}
  if [ ! -d "/proc/$Pid" ] || [ "${Cpu0[$Name]}" -lt 0 ]; then
    printf '%-15s exited early (see its log)\n' "$Name"
    continue
  fi
  Cpu=$(($(cpu_ticks "$Pid") - Cpu0[$Name]))
  Sw=$(($(switches "$Pid") - Sw0[$Name]))
  Ns=$(($(oncpu_ns "$Pid") - Ns0[$Name]))
  read -r Rss Pss <<<"$(memory_mib "$Pid")"
  awk -v n="$Name" -v t="$(threads "$Pid")" -v c="$Cpu" -v hz="$Hz" -v s="$Sw" -v ns="$Ns" \
    -v d="$SECONDS_MEASURED" -v rss="$Rss" -v pss="$Pss" 'BEGIN { ms = c * 1000 / hz
      oncpu = ns / 1e6
      printf "%-15s %8d %14.0f %12.2f %8.4f %16.1f %9s %9s\n", n, t, ms, oncpu, oncpu / (d * 10),
        s * 60 / d, rss, pss }'
done
echo "over ${SECONDS_MEASURED} s; bare_tray is the floor: a Qt application with one tray icon."
for Name in mirovale mirovale_calls bare_tray; do
  [ -n "${PidOf[$Name]:-}" ] || continue
  echo "$Name threads (name:context switches) before: ${Threads0[$Name]}"
  echo "$(printf '%*s' ${#Name} '') after:  $(per_thread "${PidOf[$Name]}")"
done
