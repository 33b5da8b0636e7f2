#!/bin/bash
# A whole game of the real binary under Xvfb: "Start Game" from the menu, ten waves played
# by clicking helpers away and monsters down, a name typed on the name-entry screen,
# Enter; then the table file and the highlighted menu row are checked, and "Quit Game"
# ends the program.
# Usage: game_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/play_game.sh"

# The game keeps its table beside itself: give it a folder of its own.
GAME_DIR="$SESSION_DIR/game"
mkdir -p "$GAME_DIR"
cp "$GAME" "$GAME_DIR/murkhollow"
ln -s "$(cd "$GFX" && pwd)" "$GAME_DIR/gfx"
# Slow times, so that the game played here ranks on a busy machine.
write_slow_table "$GAME_DIR/highscore.dat"

start_xvfb
start_app "$GAME_DIR/murkhollow"
find_window Murkhollow

click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  xdotool click 1
}

# Pixels of exactly the amber of highlighted text (white glyphs tinted 255, 192, 0).
amber_pixels() {
  convert "$1" -crop "$2" +repage txt:- | grep -c '#FFC000' || true
}

start_game

# The game is played by reading the playfield from screenshots (play_game.sh): helpers
# are clicked away as they come down, monsters clicked until they are gone.
play_to_game_over
echo "game finished after $PLAY_SECONDS s of play and $LOOKS looks at the playfield"
enter_name "Xvfb Tester"
expect_table_with "$GAME_DIR/highscore.dat" "Xvfb Tester"

# Twenty CR LF lines: the new entry first (a first game beats the slow table).
lines=$(tr -cd '\n' <"$GAME_DIR/highscore.dat" | wc -c)
[ "$lines" = 20 ] || fail "highscore.dat has $lines lines, expected 20"
[ "$(tr -cd '\r' <"$GAME_DIR/highscore.dat" | wc -c)" = 20 ] || fail "highscore.dat lines do not end in CR LF"
name=$(head -n 1 "$GAME_DIR/highscore.dat" | tr -d '\r')
time=$(sed -n 2p "$GAME_DIR/highscore.dat" | tr -d '\r')
[ "$name" = "Xvfb Tester" ] || fail "first entry is '$name', expected 'Xvfb Tester'"
[[ "$time" =~ ^[0-9]+$ ]] && [ "$time" -lt "$SLOW_TIME" ] || fail "first time '$time' is not a ranked time"
[ "$(sed -n '3,20p' "$GAME_DIR/highscore.dat" | tr -d '\r' | sort -u | tr '\n' ' ')" = "- $SLOW_TIME " ] ||
  fail "the other entries are not the ones the table had"

# Back on the menu: the new row is drawn in the new-entry colour, the next one is not.
# The best row arrives last as the menu slides in; on a busy machine that takes a while:
# up to two minutes.
row0=0
for _ in $(seq 240); do
  sleep 0.5
  screenshot "$WINDOW" "$SESSION_DIR/menu.png"
  row0=$(amber_pixels "$SESSION_DIR/menu.png" 700x36+180+174)
  [ "$row0" -gt 50 ] && break
done
row1=$(amber_pixels "$SESSION_DIR/menu.png" 700x36+180+217)
[ "$row0" -gt 50 ] || fail "the new entry's row is not highlighted ($row0 amber pixels)"
[ "$row1" = 0 ] || fail "the second row is highlighted too ($row1 amber pixels)"

# "Quit Game" ends the program after its fade-out and pause.
click_at 768 704
wait_exit 60
[ "$EXIT_STATUS" = 0 ] || fail "Quit Game: expected exit status 0, got $EXIT_STATUS"
echo "PASS: a whole game under Xvfb ($name, $time ms)"
