# Shared by the session_*.sh tests: a real desktop session (GNOME Shell, KDE Plasma) started
# unattended as an unprivileged user, in mount and network namespaces of its own, with a
# stand-in system bus and a session bus, neither of which activates anything: every service the
# session needs is started here, by name, and stopped by its pid. Nothing reads the machine's
# real home or XDG folders.
. "$(dirname "${BASH_SOURCE[0]}")/startup-lib.bash"

# Runs the calling script again in namespaces of its own: a /tmp/.X11-unix and abstract sockets
# that no other test's X server shares (XWayland takes the first free display number), and
# /run/systemd hidden, so that the shell does not take the machine's systemd for its session
# manager. Needs root (unshare, and the session's user); exits 77, a skip, otherwise.
mv_session_private() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: a desktop session test needs root for its namespaces and user" >&2
    exit 77
  fi
  if [ -z "${MV_SESSION_PRIVATE:-}" ]; then
    export MV_SESSION_PRIVATE=1
    exec unshare --net --mount bash -c 'mkdir -p /tmp/.X11-unix &&
      mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix &&
      { [ ! -d /run/systemd ] || mount -t tmpfs tmpfs /run/systemd; } &&
      exec bash "$0" "$@"' "$0" "$@"
  fi
}

MV_SESSION_USER=mvsession
SESSION_PIDS=()

# Stops everything the test started, the last first, by pid; keeps the logs of a failure.
mv_session_cleanup() {
  local rc=$? i
  for ((i = ${#SESSION_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${SESSION_PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#SESSION_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${SESSION_PIDS[i]}" 2>/dev/null || true
  done
  if [ -n "${MV_SHOTS:-}" ] && [ -n "${W:-}" ]; then
    mkdir -p "$MV_SHOTS"
    cp "$W"/run/*.png "$MV_SHOTS/" 2>/dev/null || true
  fi
  if [ "$rc" -ne 0 ] && [ -n "${W:-}" ]; then
    for log in "$W"/run/*.log; do
      echo "--- $(basename "$log")" >&2
      tail -n 20 "$log" >&2
    done
  fi
  [ -n "${W:-}" ] && [ -z "${MV_SESSION_KEEP:-}" ] && rm -rf "$W"
  return 0
}

# Makes the session's folder W (in /tmp itself: the session's user must reach it), its user, a
# copy of the program folder in W/Mirovale, and the two buses. SESSION runs a command as the
# session's user in its environment; every log goes to W/run.
mv_session_setup() {
  (
    flock 9
    id -u "$MV_SESSION_USER" >/dev/null 2>&1 ||
      useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$MV_SESSION_USER"
  ) 9>/tmp/mv-session-user.lock
  W=$(mktemp -d /tmp/mv-session.XXXXXX)
  trap mv_session_cleanup EXIT
  chmod 0755 "$W"
  mkdir -p "$W/home/.config/glib-2.0/settings" "$W/home/.local/share" "$W/home/.cache" "$W/run"
  chmod 0700 "$W/run"
  cp -a "$MV_APPDIR" "$W/Mirovale"
  # The session's user may not reach the source tree (a clone in a private folder).
  cp "$(dirname "${BASH_SOURCE[0]}")/session.py" "$W/session.py"
  rm -f "$W/Mirovale/Options.ini" "$W/Mirovale"/history.sqlite*
  local type
  for type in system session; do
    cat >"$W/$type.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:path=$W/run/$type-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
CONF
  done
  SESSION_ENV=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$W/home" XDG_RUNTIME_DIR="$W/run"
    XDG_CONFIG_HOME="$W/home/.config" XDG_DATA_HOME="$W/home/.local/share"
    XDG_CACHE_HOME="$W/home/.cache" XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/share
    LANG=C.UTF-8 XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=keyfile
    DBUS_SESSION_BUS_ADDRESS="unix:path=$W/run/session-bus"
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$W/run/system-bus")
  # The sanitizers' settings come along; a suppressions file is copied where the user can read it.
  local lsan=${LSAN_OPTIONS:-}
  if [[ $lsan =~ suppressions=([^:]*) ]]; then
    cp "${BASH_REMATCH[1]}" "$W/lsan.supp"
    lsan=${lsan/${BASH_REMATCH[1]}/$W/lsan.supp}
  fi
  [ -n "${ASAN_OPTIONS:-}" ] && SESSION_ENV+=("ASAN_OPTIONS=$ASAN_OPTIONS")
  [ -n "$lsan" ] && SESSION_ENV+=("LSAN_OPTIONS=$lsan")
  [ -n "${UBSAN_OPTIONS:-}" ] && SESSION_ENV+=("UBSAN_OPTIONS=$UBSAN_OPTIONS")
  chown -R "$MV_SESSION_USER:" "$W/home" "$W/run" "$W/Mirovale"
  SESSION=(setpriv --reuid="$MV_SESSION_USER" --regid="$MV_SESSION_USER" --init-groups
    "${SESSION_ENV[@]}")
  for type in system session; do
    mv_session_spawn "$type-bus" dbus-daemon --config-file="$W/$type.conf" --nofork
  done
  mv_wait_until 30 "the buses" test -S "$W/run/session-bus" -a -S "$W/run/system-bus"
}

# mv_session_spawn NAME [VAR=VALUE...] COMMAND...: starts it in the session in the background,
# output in W/run/NAME.log, its pid in LAST_PID and SESSION_PIDS.
mv_session_spawn() {
  local name=$1
  shift
  "${SESSION[@]}" "${SESSION_EXTRA[@]}" "$@" >"$W/run/$name.log" 2>&1 &
  LAST_PID=$!
  SESSION_PIDS+=("$LAST_PID")
}
# Runs a command in the session in the foreground.
mv_in_session() { "${SESSION[@]}" "${SESSION_EXTRA[@]}" "$@"; }
SESSION_EXTRA=()

# The session's own tools (the system's Python, which has the dbus and gi modules).
mv_session_py() { mv_in_session /usr/bin/python3 "$W/session.py" "$@"; }

# mv_pixel FILE X Y: the colour at X,Y of a picture, as RRGGBB.
mv_pixel() { convert "$1" -alpha off -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# The X display XWayland serves in the session's namespace, once its socket is there.
mv_xwayland_display() {
  local socket
  socket=$(ls /tmp/.X11-unix/ 2>/dev/null | grep '^X[0-9]*$' | head -n1)
  [ -n "$socket" ] && echo ":${socket#X}"
}

# Writes the test's scripts: every script shows the backdrop in the colour BGR (a Windows colour
# number) and, after the disc of the first script, rests on the backdrop alone for PAUSE_MS of
# the program's clock.
mv_session_scripts() {
  local color=$1 pause=$2 n
  for n in 1 2 3 4 5; do
    printf '[Settings]\r\nObjectType=7\r\nBackColor=%s\r\nSmallPause=%s\r\n\r\n' "$color" "$pause" \
      >"$W/Mirovale/Script/Script$n.ini"
    printf '[Focus]\r\nObjectType=5\r\nLeft=312\r\nTop=184\r\nRight=712\r\nBottom=584\r\n' \
      >>"$W/Mirovale/Script/Script$n.ini"
    printf 'Color=15790320\r\nSecondColor=1052688\r\nDirection=2\r\nSizeStep=2\r\nTmSizeStep=40\r\nMode=1\r\n' \
      >>"$W/Mirovale/Script/Script$n.ini"
  done
}
