#!/bin/bash
# The real game under valgrind in Xvfb: start-up, the title menu, "Quit Game". It must
# run without invalid reads or writes or uses of undefined values, and leak nothing of its
# own (game.supp names the libraries' own leaks). Software GL under valgrind is slow:
# about 40 s on a 2-core machine.
# Usage: game_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
SUPPRESSIONS=$(dirname "$0")/game.supp
source "$(dirname "$0")/../e2e/xvfb_session.sh"

# The game reads its files beside itself.
cp "$GAME" "$SESSION_DIR/murkhollow"
cp -r "$GFX" "$SESSION_DIR/gfx"

start_xvfb
start_app valgrind --error-exitcode=99 --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
  --keep-debuginfo=yes --child-silent-after-fork=yes --num-callers=40 --suppressions="$SUPPRESSIONS" \
  --log-file="$SESSION_DIR/valgrind.log" "$SESSION_DIR/murkhollow"

# Start-up decodes every picture under valgrind: allow it two minutes.
WINDOW=
for _ in $(seq 1200); do
  WINDOW=$(xdotool search --onlyvisible --name '^Murkhollow$' 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] && break
  kill -0 "$APP_PID" 2>/dev/null ||
    fail "the game ended before its window opened; its stderr: $(cat "$SESSION_DIR/err"); valgrind: $(cat "$SESSION_DIR/valgrind.log")"
  sleep 0.1
done
[ -n "$WINDOW" ] || fail "no game window within 120 s"

# The menu is drawn once its text is there: many colours in the window.
for _ in $(seq 120); do
  screenshot "$WINDOW" "$SESSION_DIR/shot.png"
  [ "$(convert "$SESSION_DIR/shot.png" -format %k info:)" -gt 20 ] && break
  sleep 1
done
[ "$(convert "$SESSION_DIR/shot.png" -format %k info:)" -gt 20 ] || fail "the menu was not drawn within 120 s"

xdotool mousemove --window "$WINDOW" 768 704 click 1
wait_exit 300
[ "$EXIT_STATUS" != timeout ] || fail "the game did not end within 300 s of the click on Quit Game"
grep -E "ERROR SUMMARY|definitely lost|Invalid|uninitialised" "$SESSION_DIR/valgrind.log" | sed 's/^==[0-9]*== //' | sort -u
[ "$EXIT_STATUS" = 0 ] || fail "expected a clean run (status 0), got $EXIT_STATUS: $(cat "$SESSION_DIR/valgrind.log")"
echo "game under valgrind: passed"
