#!/usr/bin/env bash
# A still figure over the backdrop puts the same pixels on the screen at scale 1 as at scale 2,
# whichever way the scale is set: Qt's scale factor, the per-screen factors, or Xft.dpi 192.
set -euo pipefail
shots="${MV_SHOTS:-$XDG_RUNTIME_DIR/shots}"
mkdir -p "$shots"
still() { # kind name [env...]
  local kind=$1 name=$2
  shift 2
  env "$@" MV_STILL="$kind" MV_STILL_SHOT="$shots/$kind-$name.png" "$MV_TEST_DESKTOP" \
    --gtest_also_run_disabled_tests --gtest_filter=ScreensOnScreen.DISABLED_StillFigure
}
for kind in rectangle plane; do
  still "$kind" scale1 QT_SCALE_FACTOR=1
  still "$kind" qt2 QT_SCALE_FACTOR=2 MV_EXPECT_RATIO=2
  still "$kind" screen2 QT_SCREEN_SCALE_FACTORS=2 MV_EXPECT_RATIO=2
  echo "Xft.dpi: 192" | xrdb -merge
  still "$kind" dpi192 MV_EXPECT_RATIO=2
  xrdb -remove
  for name in qt2 screen2 dpi192; do
    differ=$(compare -metric AE "$shots/$kind-scale1.png" "$shots/$kind-$name.png" null: 2>&1 || true)
    if [ "$differ" != "0" ]; then
      echo "$kind at $name: $differ pixels differ from scale 1" >&2
      exit 1
    fi
  done
done
echo "identical at every scale"
