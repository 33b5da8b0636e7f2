#!/bin/bash
# Screenshot of the desktop game's menu once it has come to rest, under Xvfb, as the
# reference for the browser's menu. Usage: native_menu.sh GAME_BINARY GFX_DIR OUT.png [HIGHSCORE_FILE]
set -u
source "$(dirname "$0")/../e2e/xvfb_session.sh"

GAME_DIR="$SESSION_DIR/game"
mkdir -p "$GAME_DIR"
cp "$1" "$GAME_DIR/murkhollow"
ln -s "$(cd "$2" && pwd)" "$GAME_DIR/gfx"
[ -n "${4:-}" ] && cp "$4" "$GAME_DIR/highscore.dat"

start_xvfb
# The pointer stays off the window, as in the browser, where the mouse never moves.
xdotool mousemove 0 0
start_app "$GAME_DIR/murkhollow"
find_window Murkhollow

# At rest: two screenshots a moment apart show the same pixels.
previous=
for _ in $(seq 100); do
  sleep 0.3
  screenshot "$WINDOW" "$3"
  now=$(convert "$3" rgb:- | md5sum)
  [ "$now" = "$previous" ] && exit 0
  previous=$now
done
fail "the menu did not come to rest"
