#!/usr/bin/env bash
# ./run.sh as a user with an English locale starts it: whatever the build folder lacks of what the
# program needs, its English translation included, run.sh builds before it starts the program,
# which then answers in English. The translation is taken out of the program folder first, as a
# fresh clone does not have it.
set -euo pipefail
SOURCE=$1
QM="$SOURCE/build/Mirovale/translations/mirovale_en.qm"
KEPT=$(mktemp)
cp "$QM" "$KEPT"
# A failed run leaves the folder as it found it for the tests that follow.
trap '[ -f "$QM" ] || cp "$KEPT" "$QM"; rm -f "$KEPT"' EXIT
rm "$QM"
OUT=$(cd "$SOURCE" && LANGUAGE=en LANG=en_US.UTF-8 ./run.sh --help 2>&1) || {
  echo "run.sh failed: $OUT" >&2
  exit 1
}
[ -f "$QM" ] || { echo "run.sh did not build the translation" >&2; exit 1; }
grep -q '^Usage: mirovale' <<<"$OUT" || { echo "not in English: $OUT" >&2; exit 1; }
