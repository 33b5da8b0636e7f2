#!/bin/bash
# The real game on a 1280x720 screen with a window manager and a 40-pixel panel: the
# window opens scaled down into the usable area, 4:3, and a click on its scaled "Start
# Game" starts a game; F11 fills the screen with the picture between black bars, and a
# click on the letterboxed "Start Game" starts a game, played to its end there;
# Alt+Enter on the name entry goes back to the window without confirming the name,
# and Enter then confirms exactly the name typed.
# Usage: small_screen_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/play_game.sh"

SCREEN_WIDTH=1280
SCREEN_HEIGHT=720
PANEL=40
BUTTON_HOVER="165 216 238"
BAR="0 0 0"

GAME_DIR="$SESSION_DIR/game"
mkdir -p "$GAME_DIR"
cp "$GAME" "$GAME_DIR/murkhollow"
ln -s "$(cd "$GFX" && pwd)" "$GAME_DIR/gfx"
# Slow times, so that the game played here ranks on a busy machine.
write_slow_table "$GAME_DIR/highscore.dat"

# Prints "X Y WIDTH HEIGHT" of the window's client area on the screen.
client_rect() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# Prints "LEFT RIGHT TOP BOTTOM" of the frame the window manager put around the window.
frame_extents() {
  xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,
}

# Waits up to 10 s for the client area to read as the given "X Y WIDTH HEIGHT".
wait_client_rect() {
  for _ in $(seq 100); do
    [ "$(client_rect)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: expected the window's client area at $1 (x y width height), got $(client_rect)"
}

expect_pixel() {
  local got
  got=$(pixel_now "$1" "$2")
  [ "$got" = "$3" ] || fail "$4 at game pixel ($1, $2): expected $3, got $got"
}

start_xvfb "${SCREEN_WIDTH}x${SCREEN_HEIGHT}"
start_window_manager "$PANEL"
start_app "$GAME_DIR/murkhollow"
find_window Murkhollow

# The window and its frame fit above the panel. The frame is known only once the window
# is up, so the window may be fitted twice.
fitted=""
for _ in $(seq 100); do
  read -r x y width height <<<"$(client_rect)"
  read -r left right top bottom <<<"$(frame_extents)"
  if [ -n "${bottom:-}" ] && [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + width + right)) -le $SCREEN_WIDTH ] && [ $((y + height + bottom)) -le $((SCREEN_HEIGHT - PANEL)) ]; then
    fitted="$x $y $width $height"
    break
  fi
  sleep 0.1
done
[ -n "$fitted" ] || fail "expected the framed window within ${SCREEN_WIDTH}x$((SCREEN_HEIGHT - PANEL)), got the client area $(client_rect) (x y width height) in a frame of $(frame_extents) (left right top bottom)"
[ $((width * 3)) = $((height * 4)) ] || fail "expected a 4:3 window, got ${width}x$height"
[ "$width" -lt 1024 ] || fail "expected the window scaled down, got ${width}x$height"
# Nothing else moves it once fitted.
sleep 1
[ "$(client_rect)" = "$fitted" ] || fail "the fitted window moved from $fitted to $(client_rect)"
echo "window: ${width}x$height at ($x, $y), frame $left $right $top $bottom"

# The menu, drawn scaled, and the mouse mapped onto it: hovering the scaled Start Game
# lights it up, clicking it starts a game.
VIEW="0 0 $width"
wait_for_menu "the scaled menu"
expect_pixel 10 10 "$BACKGROUND" "the menu's background"
# shellcheck disable=SC2046
xdotool mousemove --window "$WINDOW" $(at 256 720)
for _ in $(seq 300); do
  [ "$(pixel_now 80 690)" = "$BUTTON_HOVER" ] && break
  sleep 0.1
done
expect_pixel 80 690 "$BUTTON_HOVER" "the scaled Start Game button under the mouse"
start_game
xdotool key Escape
wait_for_menu "Escape from the game in the scaled window"

# F11: the whole screen, the picture as large as fits (960x720), bars left and right.
xdotool key F11
wait_client_rect "0 0 $SCREEN_WIDTH $SCREEN_HEIGHT" "F11"
VIEW="160 0 960"
wait_for_menu "the menu in full screen"
screenshot "$WINDOW" "$SESSION_DIR/full.png"
for spot in "0 0" "159 360" "1120 360" "1279 719"; do
  # shellcheck disable=SC2086
  got=$(pixel "$SESSION_DIR/full.png" $spot)
  [ "$got" = "$BAR" ] || fail "expected a black bar at screen pixel ($spot), got $got"
done
expect_pixel 0 0 "$BACKGROUND" "the picture's top left corner"
expect_pixel 1023 767 "$BACKGROUND" "the picture's bottom right corner"
start_game
play_to_game_over
echo "game over in full screen after $PLAY_SECONDS s of play"

# The name entry: Alt+Enter goes back to the window and confirms nothing.
wait_still_with "$NAME_INPUT" 40x48+252+488 "expected the name entry in full screen"
xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 40 "Alt Enter"
xdotool key alt+Return
wait_client_rect "$fitted" "Alt+Enter in full screen"
sleep 1
[ "$(head -n 1 "$GAME_DIR/highscore.dat" | tr -d '\r')" = "-" ] ||
  fail "Alt+Enter confirmed the name: $(tr '\r\n' '| ' <"$GAME_DIR/highscore.dat")"
xdotool key Return
for _ in $(seq 100); do
  [ "$(head -n 1 "$GAME_DIR/highscore.dat" | tr -d '\r')" = "Alt Enter" ] && break
  sleep 0.1
done
first=$(head -n 1 "$GAME_DIR/highscore.dat" | tr -d '\r')
if [ "$first" != "Alt Enter" ]; then
  screenshot "$WINDOW" /tmp/e2e-small-screen-name.png
  fail "expected Enter to put 'Alt Enter' at the top of the table, got '$first' (the screen is in /tmp/e2e-small-screen-name.png)"
fi
echo "PASS: the game fits a ${SCREEN_WIDTH}x$SCREEN_HEIGHT screen, in a window and in full screen"
