#!/bin/bash
# The game itself under Xvfb: its window, the title menu drawn in the real window, the
# mouse reaching the game, a menu at rest not drawn again yet drawn again after being
# covered and uncovered and after being hidden (minimised) and shown, and the close box
# ending it with status 0, hidden too.
# Usage: window_test.sh GAME_BINARY CLOSE_REQUEST_TOOL COVER_TOOL
set -u
GAME=$1
CLOSE_REQUEST=$2
COVER=$3
source "$(dirname "$0")/xvfb_session.sh"

# What the title menu shows at rest: the background and the "Start Game" button.
BACKGROUND="154 147 147"
BUTTON="168 161 161"
BUTTON_BORDER="126 117 117"
BUTTON_HOVER="165 216 238"

MAGENTA="255 0 255"

expect_pixel() {
  local got
  got=$(pixel "$SESSION_DIR/shot.png" "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at ($1, $2): expected $3, got $got"
}

# Waits up to 20 s for the menu as it rests, the mouse away from the buttons: a busy
# machine may keep the game from drawing at once.
expect_menu() {
  local seen
  for _ in $(seq 100); do
    screenshot "$WINDOW" "$SESSION_DIR/shot.png"
    seen="$(pixel "$SESSION_DIR/shot.png" 10 10)/$(pixel "$SESSION_DIR/shot.png" 1010 750)"
    seen="$seen/$(pixel "$SESSION_DIR/shot.png" 80 690)/$(pixel "$SESSION_DIR/shot.png" 64 700)"
    [ "$seen" = "$BACKGROUND/$BACKGROUND/$BUTTON/$BUTTON_BORDER" ] && return 0
    sleep 0.2
  done
  fail "$1: expected the resting menu at (10, 10), (1010, 750), the Start Game button (80, 690) and its border (64, 700): $BACKGROUND/$BACKGROUND/$BUTTON/$BUTTON_BORDER, got $seen"
}

start_xvfb
start_app "$GAME"
find_window Murkhollow
size=$(window_size "$WINDOW")
[ "$size" = "1024 768" ] || fail "expected a 1024 x 768 window, got $size"

# The menu slides in over 61 frames, about a second.
sleep 2
screenshot "$WINDOW" "$SESSION_DIR/shot.png"
expect_pixel 10 10 "$BACKGROUND" "top left corner"
expect_pixel 1010 750 "$BACKGROUND" "bottom right corner"
expect_pixel 80 690 "$BUTTON" "the Start Game button"
expect_pixel 64 700 "$BUTTON_BORDER" "the Start Game button's border"
colours=$(convert "$SESSION_DIR/shot.png" -format %k info:)
[ "$colours" -gt 20 ] || fail "expected the menu's text among the colours, found only $colours colours"

xdotool mousemove --window "$WINDOW" 256 720
sleep 0.5
screenshot "$WINDOW" "$SESSION_DIR/shot.png"
expect_pixel 80 690 "$BUTTON_HOVER" "the Start Game button under the mouse"

# A menu at rest is not drawn again: a patch painted straight into the window stays.
xdotool mousemove --window "$WINDOW" 512 300
sleep 1
expect_menu "the menu at rest"
"$COVER" paint "$WINDOW" || fail "could not paint into the window"
sleep 1
screenshot "$WINDOW" "$SESSION_DIR/shot.png"
expect_pixel 10 10 "$MAGENTA" "a menu at rest drawn again: the patch painted into the window"

# Covered by another window and uncovered, the window has its menu drawn again, where
# the patch was too.
"$COVER" cover "$WINDOW" 1 || fail "could not cover the window"
sleep 1
expect_menu "after covering and uncovering"

# Hidden (what minimising does to the window) and shown again.
xdotool windowunmap --sync "$WINDOW"
sleep 1
xdotool windowmap --sync "$WINDOW"
sleep 1
expect_menu "after hiding and showing"

# Hidden, the game still runs: it reads the close request.
xdotool windowunmap --sync "$WINDOW"
close_window "$WINDOW"
wait_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "expected exit status 0 after the close request, got $EXIT_STATUS"
echo "game window e2e: passed"
