# A PipeWire of the test's own in XDG_RUNTIME_DIR: a session bus of its own (bus/private.conf:
# no service folders; no system bus), pipewire, and wireplumber without device monitors, so that
# none of the machine's sound cards, cameras or Bluetooth devices appear. It adds a virtual
# microphone "mv-microphone" and a virtual speaker "mv-speaker", writes a silent sound file
# $XDG_RUNTIME_DIR/mv-silence.wav, prints "ready" and runs until SIGTERM, which stops all of it.
# Usage: bash media-server.sh
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
RUN=$XDG_RUNTIME_DIR
PIDS=()
stop() {
  local i
  trap - TERM INT EXIT
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
    wait "${PIDS[i]}" 2>/dev/null || true
  done
  exit 0
}
trap stop TERM INT EXIT
# Waits (up to 30 s) until the command succeeds; else says what it waited for and stops.
wait_for() {
  local what=$1 end=$((SECONDS + 30))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || { echo "media-server: no $what in 30 s" >&2; exit 1; }
    sleep 0.05
  done
}

export DBUS_SESSION_BUS_ADDRESS="unix:path=$RUN/media-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$RUN/no-system-bus"
dbus-daemon --config-file="$HERE/bus/private.conf" --address="$DBUS_SESSION_BUS_ADDRESS" \
  --nofork --nopidfile 2>"$RUN/media-bus.log" &
PIDS+=($!)
wait_for "session bus" test -S "$RUN/media-bus"
pipewire >"$RUN/pipewire.log" 2>&1 &
PIDS+=($!)
wait_for pipewire pw-cli info 0 >/dev/null 2>&1
XDG_CONFIG_HOME="$HERE/pipewire" wireplumber >"$RUN/wireplumber.log" 2>&1 &
PIDS+=($!)
# wireplumber makes the "default" metadata once its configuration is loaded.
has_default_metadata() { pw-cli ls Metadata 2>/dev/null | grep -q '"default"'; }
wait_for wireplumber has_default_metadata

pw-cli create-node adapter '{ factory.name=support.null-audio-sink node.name=mv-microphone
  media.class=Audio/Source/Virtual object.linger=true audio.position=[FL FR] }' >/dev/null
pw-cli create-node adapter '{ factory.name=support.null-audio-sink node.name=mv-speaker
  media.class=Audio/Sink object.linger=true audio.position=[FL FR] }' >/dev/null
python3 - "$RUN/mv-silence.wav" <<'PY'
import sys, wave
with wave.open(sys.argv[1], "wb") as f:
    f.setnchannels(1); f.setsampwidth(1); f.setframerate(8000)
    f.writeframes(b"\x80" * 8000 * 300)
PY
has_speaker() { pw-cli ls Node 2>/dev/null | grep -q mv-speaker; }
wait_for "virtual devices" has_speaker
echo ready
sleep infinity &
PIDS+=($!)
wait $! || true
