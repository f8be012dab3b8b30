#!/usr/bin/env bash
# A still figure over the backdrop puts the same pixels on the screen at scale 1 as at scale 2,
# whichever way the scale is set: Qt's scale factor, the per-screen factors, or Xft.dpi 192.
set -euo pipefail
shots="${MV_SHOTS:-$XDG_RUNTIME_DIR/shots}"
mkdir -p "$shots"
still() { # kind name [env...]
  local kind=$1 name=$2 log attempt
  shift 2
  log=$(mktemp)
  # On a heavily loaded machine a start was seen, about once in thirty, to come up at factor 1
  # although xrdb had set Xft.dpi 192 (cause not found). Such a start tests nothing, so it is
  # made once more; any other failure, or the same one twice, fails the test.
  for attempt in 1 2; do
    if env "$@" MV_STILL="$kind" MV_STILL_SHOT="$shots/$kind-$name.png" "$MV_TEST_DESKTOP" \
      --gtest_also_run_disabled_tests --gtest_filter=ScreensOnScreen.DISABLED_StillFigure \
      >"$log" 2>&1; then
      cat "$log"
      rm -f "$log"
      return 0
    fi
    cat "$log"
    if [ "$attempt" -eq 2 ] || ! grep -q 'primaryScreen()->devicePixelRatio()' "$log"; then
      rm -f "$log"
      return 1
    fi
    echo "$kind at $name: Qt started at the wrong scale factor; starting it once more" >&2
  done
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
