#!/usr/bin/env bash
# Builds everything and runs every test: the fake-platform suites on Qt's offscreen platform and
# the desktop suites, each under its own Xvfb with openbox (tests/desktop/xrun), and the session
# suites in headless GNOME Shell and KDE Plasma.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap
cmake --preset default -DMIROVALE_TESTS=ON -DMIROVALE_BENCH=ON >/dev/null
cmake --build --preset default -j"$(nproc)"
# The desktop tests mostly wait on real time, so more of them run side by side than there are
# cores.
DESKTOP_JOBS=$(($(nproc) * 3))
[ "$DESKTOP_JOBS" -lt 6 ] && DESKTOP_JOBS=6
[ "$DESKTOP_JOBS" -gt 24 ] && DESKTOP_JOBS=24
RC=0
ctest --preset default -L fake -j"$(nproc)" || RC=1
ctest --preset default -L desktop -j"$DESKTOP_JOBS" || RC=1
# The program in real GNOME and KDE Plasma sessions, one of each at a time.
ctest --preset default -L session -j2 || RC=1
if [ -x scripts/fuzz-smoke ]; then
  scripts/fuzz-smoke || RC=1
fi
exit $RC
