# A whole game of the real window, played with xdotool, for the tests that play one;
# sourced after xvfb_session.sh, with WINDOW and APP_PID set.

# What the title menu and the game-over screens show where nothing else is drawn.
BACKGROUND="154 147 147"

# Where the game's picture sits in the window: its left and top edges and its width, in
# window pixels. The game's own window shows it pixel for pixel; a test of a scaled
# window or of full screen sets its own.
VIEW=${VIEW:-"0 0 1024"}

# Prints "X Y": the window pixel that shows the game's pixel (X, Y).
at() {
  local left top width
  read -r left top width <<<"$VIEW"
  echo "$((left + (2 * $1 + 1) * width / 2048)) $((top + (2 * $2 + 1) * width / 2048))"
}

# pixel X Y of the game's picture in the window now.
pixel_now() {
  screenshot "$WINDOW" "$SESSION_DIR/shot.png"
  # shellcheck disable=SC2046
  pixel "$SESSION_DIR/shot.png" $(at "$1" "$2")
}

# The time of every entry in a table of slow times (59:59.99).
SLOW_TIME=3599990

# Writes a table of ten slow times to the file, so that a game played there ranks and
# asks for a name however long a busy machine makes it take. The game reads its table
# at start-up: call this before starting it.
write_slow_table() {
  for _ in $(seq 10); do printf -- '-\r\n%s\r\n' "$SLOW_TIME"; done >"$1"
}

# The menu's Start Game button where the mouse is not on it.
BUTTON="168 161 161"
# The cyan of the name being typed.
NAME_INPUT="0 212 255"

# Runs the command again and again until it succeeds, or fails with the message once
# WAIT_LIMIT seconds (default 120) have gone by; stops early if the game has ended.
wait_until() {
  local message=$1 started=$SECONDS
  shift
  until "$@"; do
    kill -0 "$APP_PID" 2>/dev/null || fail "$message: the game ended; stderr: $(cat "$SESSION_DIR/err")"
    [ $((SECONDS - started)) -lt "${WAIT_LIMIT:-120}" ] || fail "$message (waited ${WAIT_LIMIT:-120} s)"
    sleep 0.1
  done
}

shows_at() { [ "$(pixel_now "$1" "$2")" = "$3" ]; }
shows_playfield() { [ "$(pixel_now 10 10)" != "$BACKGROUND" ]; }

# Waits for the menu to come to rest, the mouse off its buttons; the argument says what
# led there, for the message.
wait_for_menu() {
  # shellcheck disable=SC2046
  xdotool mousemove --window "$WINDOW" $(at 512 300)
  wait_until "${1:-the menu}: expected the menu's Start Game button at game pixel (80, 690)" shows_at 80 690 "$BUTTON"
}

# Waits for the menu and chooses "Start Game".
start_game() {
  wait_for_menu
  # shellcheck disable=SC2046
  xdotool mousemove --window "$WINDOW" $(at 256 720) click 1
  wait_until "expected the game's playfield after Start Game" shows_playfield
}

# Saves the game's picture as 1024x768 raw RGB in $SESSION_DIR/game.rgb, scaled back
# from the window's view of it.
capture_game() {
  local left top width
  read -r left top width <<<"$VIEW"
  xwd -silent -id "$WINDOW" >"$SESSION_DIR/game.xwd" || fail "xwd could not capture window $WINDOW"
  convert "xwd:$SESSION_DIR/game.xwd" -crop "${width}x$((width * 3 / 4))+$left+$top" +repage \
    -resize '1024x768!' -depth 8 "rgb:$SESSION_DIR/game.rgb" || fail "convert could not read the capture"
}

# The helpers' pictures in the raw form the playfield probe reads; needs GFX.
prepare_probe() {
  [ -x "${PLAYFIELD_PROBE:-}" ] || fail "PLAYFIELD_PROBE must name the playfield_probe tool (the test's environment sets it)"
  HELPER_SIZE=$(identify -format '%w %h' "$GFX/helper0.png") || fail "cannot read $GFX/helper0.png"
  for side in 0 1; do
    convert "$GFX/helper$side.png" -depth 8 "rgba:$SESSION_DIR/helper$side.rgba" ||
      fail "cannot convert $GFX/helper$side.png"
  done
}

# Clicks, until killed, wherever $SESSION_DIR/target ("X Y" in the window) says; an
# empty target rests. A frame counts any number of presses as one click, so clicking on
# while the bot takes its next look makes the most of every frame the game gets.
CLICKER_PID=
click_target() {
  local target
  trap - EXIT
  while true; do
    target=$(cat "$SESSION_DIR/target" 2>/dev/null)
    if [ -n "$target" ]; then
      # shellcheck disable=SC2086
      xdotool mousemove --window "$WINDOW" $target click --repeat 4 --delay 50 1
    else
      sleep 0.1
    fi
  done
}

stop_clicker() {
  [ -n "$CLICKER_PID" ] || return 0
  kill "$CLICKER_PID" 2>/dev/null
  wait "$CLICKER_PID" 2>/dev/null
  CLICKER_PID=
}

# Points the clicker at the game's pixel (X, Y), or rests it with no arguments.
aim() {
  if [ $# = 2 ]; then at "$1" "$2" >"$SESSION_DIR/target.new"; else : >"$SESSION_DIR/target.new"; fi
  mv "$SESSION_DIR/target.new" "$SESSION_DIR/target"
}

# Plays until the playfield has slid out for the game-over screen. The bot looks at the
# playfield (a screenshot read by the playfield probe) again and again, and between looks
# keeps clicking: on a helper that is down, to send it away (it stays away), else on a
# monster whose health bar shows, until it is gone. However slowly the game runs, the
# helpers cannot win: only a helper heals, and each one seen is clicked until it leaves.
# Gives up after PLAY_LIMIT seconds (default 900). Sets PLAY_SECONDS and LOOKS.
play_to_game_over() {
  local limit=${PLAY_LIMIT:-900} started=$SECONDS x y
  prepare_probe
  LOOKS=0
  aim
  click_target &
  CLICKER_PID=$!
  while [ $((SECONDS - started)) -lt "$limit" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the game ended during play; stderr: $(cat "$SESSION_DIR/err")"
    capture_game
    LOOKS=$((LOOKS + 1))
    if [ "$(game_pixel 10 10)" = "$BACKGROUND" ]; then
      stop_clicker
      PLAY_SECONDS=$((SECONDS - started))
      return 0
    fi
    # shellcheck disable=SC2086
    "$PLAYFIELD_PROBE" "$SESSION_DIR/game.rgb" "$SESSION_DIR/helper0.rgba" "$SESSION_DIR/helper1.rgba" \
      $HELPER_SIZE >"$SESSION_DIR/playfield" || fail "the playfield probe failed"
    # Helpers first; of the monsters the front one, which no other covers.
    if read -r _ _ _ x y < <(grep '^helper' "$SESSION_DIR/playfield"); then
      aim "$x" "$y"
    elif read -r _ _ x y _ < <(grep '^monster' "$SESSION_DIR/playfield" | tail -n 1); then
      aim "$x" "$y"
    else
      # Between waves, in the countdown and the lead-out there is nothing to click.
      aim
    fi
  done
  stop_clicker
  fail "expected the game to end within $limit s of play; the playfield: $(tr '\n' ';' <"$SESSION_DIR/playfield")"
}

# Prints "R G B" of the game's pixel (X, Y) in the latest capture_game.
game_pixel() {
  od -An -tu1 -j $((($2 * 1024 + $1) * 3)) -N3 "$SESSION_DIR/game.rgb" | awk '{print $1, $2, $3}'
}

# Pixels near the colour "R G B" in the game picture's box WxH+X+Y of the latest
# capture_game.
colour_pixels() {
  convert -size 1024x768 -depth 8 "rgb:$SESSION_DIR/game.rgb" -crop "$2" +repage -fuzz 10% \
    -fill white -opaque "rgb(${1// /,})" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}

# True when the picture is still and shows at least 20 pixels of the colour "R G B" in
# the box WxH+X+Y: two looks in a row alike.
STILL_BEFORE=
still_with() {
  local now
  capture_game
  now=$(cksum <"$SESSION_DIR/game.rgb")
  [ "$now" = "$STILL_BEFORE" ] && [ "$(colour_pixels "$1" "$2")" -gt 20 ] && return 0
  STILL_BEFORE=$now
  sleep 0.2
  return 1
}

# Waits for the picture to come to rest with the colour in the box (see still_with).
wait_still_with() {
  STILL_BEFORE=
  wait_until "$3" still_with "$1" "$2"
}

# Waits for the menu to come fully to rest: its heading, which arrives last with the best
# row, in its place and the picture still.
wait_for_menu_rows() {
  wait_for_menu
  wait_still_with "255 255 255" 400x48+312+40 "expected the menu's highscore rows to come to rest"
}

# On the name entry, which offers "Player": waits for it to come to rest (the name at its
# place), clears it, types the name and confirms.
enter_name() {
  wait_still_with "$NAME_INPUT" 40x48+252+488 "expected the name entry to come to rest"
  xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 40 "$1"
  xdotool key Return
}

# Waits for the table file to hold the name at its top (a seeded table is there from the
# start).
table_starts_with() { [ -s "$1" ] && [ "$(head -n 1 "$1" | tr -d '\r')" = "$2" ]; }
expect_table_with() {
  local started=$SECONDS
  until table_starts_with "$1" "$2"; do
    if [ $((SECONDS - started)) -ge "${WAIT_LIMIT:-120}" ]; then
      [ -s "$1" ] || fail "expected the finished game to write $1; stderr: $(cat "$SESSION_DIR/err")"
      fail "expected '$2' at the top of $1, got: $(tr '\r\n' '| ' <"$1")"
    fi
    sleep 0.1
  done
}
