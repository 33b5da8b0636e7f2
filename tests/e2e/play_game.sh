# A whole game of the real window, played with xdotool, for the tests of installed games;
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

# Waits for the menu to slide in and chooses "Start Game".
start_game() {
  sleep 2
  # shellcheck disable=SC2046
  xdotool mousemove --window "$WINDOW" $(at 256 720) click 1
  for _ in $(seq 50); do
    [ "$(pixel_now 10 10)" != "$BACKGROUND" ] && break
    sleep 0.1
  done
  [ "$(pixel_now 10 10)" != "$BACKGROUND" ] || fail "expected the game's playfield after Start Game"
}

# Plays until the playfield has slid out for the game-over screen: a burst of clicks on
# each monster spot in turn, long enough to outpace two healing helpers. Sets ROUNDS.
play_to_game_over() {
  local spots=("512 400" "640 352" "384 304" "256 256" "768 256") spot
  ROUNDS=
  for round in $(seq 30); do
    for spot in "${spots[@]}"; do
      # shellcheck disable=SC2046,SC2086
      xdotool mousemove --window "$WINDOW" $(at $spot) click --repeat 30 --delay 40 1
      kill -0 "$APP_PID" 2>/dev/null || fail "the game ended during play; stderr: $(cat "$SESSION_DIR/err")"
      if [ "$(pixel_now 10 10)" = "$BACKGROUND" ]; then
        ROUNDS=$round
        return 0
      fi
    done
  done
  fail "expected the game to end within 30 rounds of clicks"
}

# On the name entry, which offers "Player": clears it, types the name and confirms.
enter_name() {
  sleep 2
  xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 40 "$1"
  xdotool key Return
}

# Waits up to 10 s for the table file to be written, then checks the name at its top.
expect_table_with() {
  for _ in $(seq 100); do
    [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "expected the finished game to write $1; stderr: $(cat "$SESSION_DIR/err")"
  local first
  first=$(head -n 1 "$1" | tr -d '\r')
  [ "$first" = "$2" ] || fail "expected '$2' at the top of $1, got: $(tr '\r\n' '| ' <"$1")"
}
