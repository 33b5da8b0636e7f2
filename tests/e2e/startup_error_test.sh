#!/bin/bash
# The game started with a broken picture where a display exists: the message naming the
# file goes to stderr and into a message box, and no game window opens. The box ends the
# game with status 1 when it is dismissed, and also on SIGTERM or SIGINT (a session
# manager, `timeout`, Ctrl+C in a terminal), which close the box too.
# Usage: startup_error_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
source "$(dirname "$0")/xvfb_session.sh"

# The game reads its files beside itself: a copy of it with gfx/ and one broken picture.
cp "$GAME" "$SESSION_DIR/murkhollow"
cp -r "$GFX" "$SESSION_DIR/gfx"
printf 'not a picture' >"$SESSION_DIR/gfx/token1.png"

# The id of the first top-level window with a name (the box carries no title yet at
# start-up, and its name is only in UTF-8, which xdotool's search does not read).
named_window() {
  xwininfo -root -children | awk '/^ +0x[0-9a-f]+ "/ {print $1; exit}'
}

# Starts the game (with the given command in front, if any) and sets WINDOW to its box.
start_with_box() {
  start_app "$@" "$SESSION_DIR/murkhollow"
  WINDOW=
  for _ in $(seq 300); do
    WINDOW=$(named_window)
    [ -n "$WINDOW" ] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the game ended without showing a box; stderr: $(cat "$SESSION_DIR/err")"
    sleep 0.1
  done
  [ -n "$WINDOW" ] || fail "no message box appeared within 30 s"
}

now_ms() { date +%s%3N; }

start_xvfb
start_with_box
size=$(xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
[ "$size" != "1024 768" ] || fail "expected a message box, got a window of the game's size"
expected="Murkhollow cannot start: gfx/token1.png: not a PNG file"
grep -qx -- "$expected" "$SESSION_DIR/err" || fail "expected '$expected' on stderr, got: $(cat "$SESSION_DIR/err")"
xdotool key --window "$WINDOW" Return 2>/dev/null
wait_exit 10
[ "$EXIT_STATUS" = 1 ] || fail "expected exit status 1 once the box is dismissed, got $EXIT_STATUS"

# A signal to the game's own process. SIGINT of a job started in the background is
# ignored from the start, as the shell leaves it; a terminal's game has it at its default.
for sig in TERM INT; do
  start_with_box env --default-signal=INT
  sent=$(now_ms)
  kill -"$sig" "$APP_PID"
  wait_exit 10
  took=$(($(now_ms) - sent))
  [ "$EXIT_STATUS" = 1 ] || fail "expected exit status 1 after SIG$sig to the box, got $EXIT_STATUS"
  for _ in $(seq 100); do
    [ -z "$(named_window)" ] && break
    sleep 0.1
  done
  [ -z "$(named_window)" ] || fail "the box stayed on the screen after SIG$sig ended the game"
  echo "SIG$sig ended the game showing its box in $took ms"
done
echo "start-up error box e2e: passed"
