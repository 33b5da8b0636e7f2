#!/bin/bash
# The game started with a broken picture where a display exists: the message naming the
# file goes to stderr and into a message box; dismissing the box ends the game with
# status 1. No game window opens.
# Usage: startup_error_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
source "$(dirname "$0")/xvfb_session.sh"

# The game reads its files beside itself: a copy of it with gfx/ and one broken picture.
cp "$GAME" "$SESSION_DIR/murkhollow"
cp -r "$GFX" "$SESSION_DIR/gfx"
printf 'not a picture' >"$SESSION_DIR/gfx/token1.png"

start_xvfb
start_app "$SESSION_DIR/murkhollow"
# The box, a top-level window; it carries no window title yet at start-up. Its name is
# only in UTF-8, which xdotool's search does not read.
WINDOW=
for _ in $(seq 200); do
  WINDOW=$(xwininfo -root -children | awk '/^ +0x[0-9a-f]+ "/ {print $1; exit}')
  [ -n "$WINDOW" ] && break
  kill -0 "$APP_PID" 2>/dev/null || fail "the game ended without showing a box; stderr: $(cat "$SESSION_DIR/err")"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no message box appeared within 20 s"
size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$size" != "1024 768" ] || fail "expected a message box, got a window of the game's size"
expected="Murkhollow cannot start: gfx/token1.png: not a PNG file"
grep -qx -- "$expected" "$SESSION_DIR/err" || fail "expected '$expected' on stderr, got: $(cat "$SESSION_DIR/err")"

xdotool key --window "$WINDOW" Return 2>/dev/null
wait_exit 10
[ "$EXIT_STATUS" = 1 ] || fail "expected exit status 1 once the box is dismissed, got $EXIT_STATUS"
echo "start-up error box e2e: passed"
