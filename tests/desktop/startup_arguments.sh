# Only "/minimize" as the first argument, exactly so spelt, starts the program hidden.
set -euo pipefail
. "$(dirname "$0")/startup-lib.bash"

check() {
  local expect=$1
  shift
  mv_start "$@"
  local pid=$MV_PID
  mv_wait_ready
  local shown
  shown=$(mv_windows "$pid" Mirovale | wc -l)
  mv_stop "$pid"
  if [ "$expect" = hidden ]; then
    [ "$shown" -eq 0 ] || fail "arguments '$*': the main window is shown"
  else
    [ "$shown" -eq 1 ] || fail "arguments '$*': the main window is not shown"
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
