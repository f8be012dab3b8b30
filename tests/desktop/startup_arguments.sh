# Only "/minimize" as the first argument, exactly so spelt, starts the program hidden.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

check() {
  local expect=$1
  shift
  mv_start "$@"
  local pid=$MV_PID
  mv_wait_ready
  if [ "$expect" = hidden ]; then
    local shown
    shown=$(mv_windows "$pid" Mirovale | wc -l)
    mv_stop "$pid"
    [ "$shown" -eq 0 ] || fail "arguments '$*': the main window is shown"
  else
    # The program may be settled before a loaded window manager has taken the window in.
    mv_wait_window "$pid" Mirovale >/dev/null || fail "arguments '$*': the main window is not shown"
    mv_stop "$pid"
  fi
}

check hidden /minimize
check hidden /minimize /other
check shown
check shown /Minimize
check shown /MINIMIZE
check shown other /minimize
check shown -minimize
echo PASS
