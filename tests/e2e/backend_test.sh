#!/bin/bash
# The real backend under Xvfb, through the smoke program: window geometry, the blend
# modes and the geometry of drawing by pixels, mouse and keyboard input sent with
# xdotool, the close request, and an error report without a display.
# Usage: backend_test.sh SMOKE_PROGRAM CLOSE_REQUEST_TOOL
set -u
# xdotool types the é and € below from UTF-8, which it reads only in a UTF-8 locale;
# C.UTF-8 is on every Debian system, whatever the caller's locale.
export LC_ALL=C.UTF-8
SMOKE=$1
CLOSE_REQUEST=$2
source "$(dirname "$0")/xvfb_session.sh"

# Without a display: the error goes to stderr, nothing waits for a click, the window fails.
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$SMOKE" error >/dev/null 2>"$SESSION_DIR/nodisplay.err"
status=$?
[ "$status" = 0 ] || fail "without a display: expected exit 0 (error shown, window refused), got $status"
grep -q "an error shown without a display" "$SESSION_DIR/nodisplay.err" ||
  fail "without a display: the error message is missing from stderr"

start_xvfb
start_app "$SMOKE"
find_window "Murkhollow smoke"
size=$(window_size "$WINDOW")
[ "$size" = "1024 768" ] || fail "expected a 1024 x 768 window, got $size"
wait_for_output '^ready$'
sleep 0.3
screenshot "$WINDOW" "$SESSION_DIR/shot.png"

failures=0
while read -r _ x y r g b tolerance name; do
  read -r gr gg gb <<<"$(pixel "$SESSION_DIR/shot.png" "$x" "$y")"
  for pair in "$r:$gr" "$g:$gg" "$b:$gb"; do
    want=${pair%:*} got=${pair#*:}
    if [ $((got > want ? got - want : want - got)) -gt "$tolerance" ]; then
      echo "FAIL: $name at ($x, $y): expected $r $g $b (within $tolerance), got $gr $gg $gb" >&2
      failures=$((failures + 1))
      break
    fi
  done
done < <(grep '^probe ' "$SESSION_DIR/out")
[ "$failures" = 0 ] || fail "$failures pixels differ from the blending rules"

# Input: every event is reported by the program in its next frame.
expect_output() {
  wait_for_output "$1"
}
xdotool windowfocus --sync "$WINDOW"
sleep 0.3
xdotool mousemove --window "$WINDOW" 100 200
expect_output '^mouse 100 200$'
xdotool click 1
expect_output '^click 100 200 1$'
# Two presses closer together than a frame both count.
xdotool click --repeat 2 --delay 1 1
for _ in $(seq 20); do
  total=$(awk '$1 == "click" {n += $4} END {print n + 0}' "$SESSION_DIR/out")
  [ "$total" = 3 ] && break
  sleep 0.1
done
[ "$total" = 3 ] || fail "expected 3 presses counted after a click and a fast double click, got $total"
# A held button captures the pointer: positions outside the window are reported.
xdotool mousedown 1 mousemove 5 5
expect_output '^mouse -123 -123$'
xdotool mouseup 1
# Typed text in UTF-8 becomes 16-bit codes; Backspace, Enter and Escape are queued too.
# A layout with é and € on keys of their own: without them xdotool remaps a spare key
# for the moment of typing, which races with the program's keymap lookup.
setxkbmap -layout fr || fail "setxkbmap could not load the fr layout"
xdotool type 'aZé€'
xdotool key BackSpace Return KP_Enter Escape
expect_output '^escape 1$'
sleep 0.2
chars=$(awk '$1 == "char" {printf "%s ", $2}' "$SESSION_DIR/out")
[ "$chars" = "97 90 233 8364 8 13 13 27 " ] ||
  fail "expected the characters 97 90 233 8364 8 13 13 27, got $chars"
# A held Escape repeats in the character queue but is one key hit.
xdotool keydown Escape
sleep 1
xdotool keyup Escape
sleep 0.2
hits=$(grep -c '^escape' "$SESSION_DIR/out")
repeats=$(awk '$1 == "char" && $2 == 27' "$SESSION_DIR/out" | wc -l)
[ "$hits" = 2 ] || fail "expected 2 Escape hits (one tap, one hold), got $hits"
[ "$repeats" -gt 2 ] || fail "expected the held Escape to repeat in the character queue, got $repeats codes 27"

close_window "$WINDOW"
wait_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "expected exit status 0 after the close request, got $EXIT_STATUS"
grep -q '^closed$' "$SESSION_DIR/out" || fail "the program did not see the close request"
echo "backend e2e: passed"
