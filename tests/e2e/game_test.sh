#!/bin/bash
# A whole game of the real binary under Xvfb: "Start Game" from the menu, ten waves played
# by clicking the lane spots, a name typed on the name-entry screen, Enter; then the
# table file and the highlighted menu row are checked, and "Quit Game" ends the program.
# The game left its replay: the simulator verifies it to the same time, and watching it
# with --replay last ends on the same result screen and writes nothing.
# Usage: game_test.sh GAME_BINARY GFX_DIR SIM_BINARY
set -u
GAME=$1
GFX=$2
SIM=$3
source "$(dirname "$0")/xvfb_session.sh"

# The game keeps its table beside itself: give it a folder of its own.
GAME_DIR="$SESSION_DIR/game"
mkdir -p "$GAME_DIR"
cp "$GAME" "$GAME_DIR/murkhollow"
ln -s "$(cd "$GFX" && pwd)" "$GAME_DIR/gfx"

start_xvfb
start_app "$GAME_DIR/murkhollow"
find_window Murkhollow

click_at() {
  xdotool mousemove --window "$WINDOW" "$1" "$2"
  xdotool click 1
}

# The clear colour shows at the top-left corner on the menu and game-over screens only;
# during a game the background picture covers it.
corner_is_clear() {
  screenshot "$WINDOW" "$SESSION_DIR/corner.png"
  [ "$(pixel "$SESSION_DIR/corner.png" 4 4)" = "154 147 147" ]
}

# Pixels of exactly the amber of highlighted text (white glyphs tinted 255, 192, 0).
amber_pixels() {
  convert "$1" -crop "$2" +repage txt:- | grep -c '#FFC000' || true
}

sleep 1.5  # the menu slides in
corner_is_clear || fail "the menu is not showing"
click_at 256 704
for _ in $(seq 100); do
  corner_is_clear || break
  sleep 0.1
done
corner_is_clear && fail "the game screen did not appear after clicking Start Game"

# Click the five lane spots, front lane first, until the game-over screen shows. Each
# spot gets a quick burst, so that a monster falls before its helpers can heal it much.
started=$(date +%s)
finished=0
while [ $(($(date +%s) - started)) -lt ${E2E_LIMIT:-240} ]; do
  for spot in "512 400" "640 352" "384 304" "256 256" "768 256"; do
    xdotool mousemove --window "$WINDOW" $spot
    xdotool click --repeat 24 --delay 40 1
  done
  if corner_is_clear; then
    finished=1
    break
  fi
done
[ "$finished" = 1 ] || { screenshot "$WINDOW" /tmp/e2e-stuck.png; fail "the game did not end within 240 s of clicking"; }
echo "game finished after $(($(date +%s) - started)) s of clicking"
sleep 1.2  # the game-over screen slides in
# The finishing time as the result screen shows it, to compare with the replay's.
sleep 0.5
screenshot "$WINDOW" "$SESSION_DIR/result.png"
convert "$SESSION_DIR/result.png" -crop 480x64+272+288 +repage "$SESSION_DIR/result-time.png"

# Replace the offered "Player" and confirm.
xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 30 "Xvfb Tester"
sleep 0.3
xdotool key Return
for _ in $(seq 50); do
  [ -s "$GAME_DIR/highscore.dat" ] && break
  sleep 0.1
done
[ -s "$GAME_DIR/highscore.dat" ] || fail "confirming the name wrote no highscore.dat"

# Twenty CR LF lines: the new entry first (a first game beats the default table).
lines=$(tr -cd '\n' <"$GAME_DIR/highscore.dat" | wc -c)
[ "$lines" = 20 ] || fail "highscore.dat has $lines lines, expected 20"
[ "$(tr -cd '\r' <"$GAME_DIR/highscore.dat" | wc -c)" = 20 ] || fail "highscore.dat lines do not end in CR LF"
name=$(head -n 1 "$GAME_DIR/highscore.dat" | tr -d '\r')
time=$(sed -n 2p "$GAME_DIR/highscore.dat" | tr -d '\r')
[ "$name" = "Xvfb Tester" ] || fail "first entry is '$name', expected 'Xvfb Tester'"
[[ "$time" =~ ^[0-9]+$ ]] && [ "$time" -lt 119990 ] || fail "first time '$time' is not a ranked time"
[ "$(sed -n '3,20p' "$GAME_DIR/highscore.dat" | tr -d '\r' | sort -u | tr '\n' ' ')" = "- 119990 " ] ||
  fail "the other entries are not the defaults"

# Back on the menu: the new row is drawn in the new-entry colour, the next one is not.
# The best row arrives last as the menu slides in; on a busy machine that takes a while.
row0=0
for _ in $(seq 40); do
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
wait_exit 5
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
sleep 3
corner_is_clear && fail "watching: the game screen did not appear"
for _ in $(seq $((${E2E_LIMIT:-240} * 2))); do
  corner_is_clear && break
  sleep 0.5
done
corner_is_clear || fail "watching: the replay did not reach the result screen"
sleep 1.7  # the result screen slides in
screenshot "$WINDOW" "$SESSION_DIR/watched.png"
convert "$SESSION_DIR/watched.png" -crop 480x64+272+288 +repage "$SESSION_DIR/watched-time.png"
differing=$(compare -metric AE "$SESSION_DIR/result-time.png" "$SESSION_DIR/watched-time.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "watching: the result screen shows another time ($differing pixels differ)"
xdotool key --window "$WINDOW" Escape
wait_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "watching: Escape should leave with status 0, got $EXIT_STATUS"
after=$(cd "$GAME_DIR" && sha256sum highscore.dat replays/*)
[ "$before" = "$after" ] || fail "watching changed the table or the replays"
echo "PASS: a whole game under Xvfb ($name, $time ms), verified and watched again"
