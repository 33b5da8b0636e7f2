#!/bin/bash
# The README's screenshots are what the game draws now: each is taken afresh through the
# art generator's preview (the game's own code on the headless backend) and must be byte
# for byte the committed one.
# Usage: screenshots_test.sh ARTGEN SOURCE_DIR SCRATCH_DIR
set -u
ARTGEN=$1
SOURCE=$2
SCRATCH=$3
mkdir -p "$SCRATCH"
# docs/screenshot-NAME.png comes from the preview's scene SCENE.
for shot in game:play menu:menu; do
  name=${shot%%:*}
  scene=${shot#*:}
  taken="$SCRATCH/screenshot-$name.png"
  "$ARTGEN" --preview "$SOURCE/gfx" "$taken" "$scene" || { echo "FAIL: the preview of scene $scene failed"; exit 1; }
  if ! cmp -s "$taken" "$SOURCE/docs/screenshot-$name.png"; then
    echo "FAIL: docs/screenshot-$name.png is not what the game draws now:"
    echo "run 'cmake --build <build dir> --target screenshots' and commit the result"
    exit 1
  fi
done
echo "the README's screenshots match the game"
