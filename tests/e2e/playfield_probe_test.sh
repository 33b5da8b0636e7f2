#!/bin/bash
# The playfield probe that the whole-game bot plays by, on frames the game draws itself
# (the art previews, headless): it must find each lane's monster with the health of its
# bar, and each helper that is down, among monsters of every face in every lane.
# Usage: playfield_probe_test.sh PROBE ARTGEN GFX_DIR
set -u
PROBE=$1
ARTGEN=$2
GFX=$3
WORK=$(mktemp -d /tmp/murkhollow-probe.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for side in 0 1; do
  convert "$GFX/helper$side.png" -depth 8 "rgba:$WORK/helper$side.rgba" || fail "cannot convert $GFX/helper$side.png"
done
size=$(identify -format '%w %h' "$GFX/helper0.png") || fail "cannot read $GFX/helper0.png"

# Scene: what the probe should see, sorted. A helper's click point is not checked, only
# that it is found; bars are read where nothing of a lane in front covers them.
check() {
  local scene=$1 expected=$2
  "$ARTGEN" --preview "$GFX" "$WORK/$scene.png" "$scene" >"$WORK/artgen.log" 2>&1 ||
    fail "the $scene preview failed: $(cat "$WORK/artgen.log")"
  convert "$WORK/$scene.png" -depth 8 "rgb:$WORK/$scene.rgb" || fail "cannot convert the $scene preview"
  # shellcheck disable=SC2086
  "$PROBE" "$WORK/$scene.rgb" "$WORK/helper0.rgba" "$WORK/helper1.rgba" $size >"$WORK/seen" ||
    fail "the probe failed on the $scene preview"
  got=$(awk '$1 == "helper" {print $1, $2, $3; next} {print}' "$WORK/seen" | sort | tr '\n' ';')
  [ "$got" = "$expected" ] || fail "$scene: expected $expected got $got"
}

# Every lane taken, helpers on both sides of lane 0 (the right one half hidden by the
# monster of lane 2), the left one of lane 1 and the right one of lane 3.
check lanes "helper 0 0;helper 0 1;helper 1 0;helper 3 1;monster 0 256 256 100;monster 1 768 256 80;monster 2 384 304 70;monster 3 640 352 50;monster 4 512 400 30;"
# Lane 2 empty, the other faces; the left helper of lane 3, the right one of lane 4.
check lanes2 "helper 3 0;helper 4 1;monster 0 256 256 100;monster 1 768 256 90;monster 3 640 352 90;monster 4 512 400 20;"
echo "PASS: the playfield probe reads the previews' monsters and helpers"
