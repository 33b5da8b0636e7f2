#!/bin/bash
# A whole game of the real binary under Xvfb: "Start Game" from the menu, ten waves played
# by clicking helpers away and monsters down, a name typed on the name-entry screen,
# Enter; then the table file and the highlighted menu row are checked, and "Quit Game"
# ends the program. The game left its replay: the simulator verifies it to the same time,
# and watching it with --replay last ends on the same result screen and writes nothing.
# Usage: game_test.sh GAME_BINARY GFX_DIR SIM_BINARY
set -u
GAME=$1
GFX=$2
SIM=$3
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
# The finishing time as the name entry shows it, to compare with the replay's.
wait_still_with "$NAME_INPUT" 40x48+252+488 "expected the name entry to come to rest"
screenshot "$WINDOW" "$SESSION_DIR/result.png"
convert "$SESSION_DIR/result.png" -crop 480x64+272+288 +repage "$SESSION_DIR/result-time.png"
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

# The replay of the game: the last one and the entry's, the same game.
[ -s "$GAME_DIR/replays/last.mhr" ] || fail "the game left no replays/last.mhr"
entry_files=$(find "$GAME_DIR/replays" -name '????????????????.mhr' | wc -l)
[ "$entry_files" = 1 ] || fail "expected one replay for the one table entry, found $entry_files"
verdict=$("$SIM" --dir "$GAME_DIR" --verify "$GAME_DIR/replays/last.mhr")
echo "verify: $verdict"
[[ "$verdict" == *'"verdict":"verified","time_ms":'"$time"',"recorded_ms":'"$time"','* ]] ||
  fail "the replay does not verify to the table's time $time: $verdict"
[[ "$verdict" == *'"name":"Xvfb Tester"'* ]] || fail "the replay does not carry the entered name: $verdict"

# Watching it: the game runs again at its own pace and ends on the same result screen.
before=$(cd "$GAME_DIR" && sha256sum highscore.dat replays/*)
start_app "$GAME_DIR/murkhollow" --replay last
find_window Murkhollow
wait_until "watching: expected the game screen" shows_playfield
# The recorded game runs at its own pace, as long as it took to play (more on a busy
# machine), and ends on the result screen, whose time must show the name entry's, pixel
# for pixel.
shows_the_result_time() {
  screenshot "$WINDOW" "$SESSION_DIR/watched.png"
  convert "$SESSION_DIR/watched.png" -crop 480x64+272+288 +repage "$SESSION_DIR/watched-time.png"
  differing=$(compare -metric AE "$SESSION_DIR/result-time.png" "$SESSION_DIR/watched-time.png" null: 2>&1 || true)
  [ "$differing" = 0 ]
}
WAIT_LIMIT=$((PLAY_SECONDS * 3 + 120)) wait_until "watching: expected the result screen to show the played time" shows_the_result_time
xdotool key --window "$WINDOW" Escape
wait_exit 60
[ "$EXIT_STATUS" = 0 ] || fail "watching: Escape should leave with status 0, got $EXIT_STATUS"
after=$(cd "$GAME_DIR" && sha256sum highscore.dat replays/*)
[ "$before" = "$after" ] || fail "watching changed the table or the replays"
echo "PASS: a whole game under Xvfb ($name, $time ms), verified and watched again"
