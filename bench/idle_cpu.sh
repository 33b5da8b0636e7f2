#!/bin/bash
# CPU of the game in a real window under Xvfb, with the X server's beside it (the
# software GL hands every swapped-in picture to it): the title menu at rest, a game being
# played (monsters rising, no clicks), the window hidden during a game (what minimising
# does to it), and the result screen waiting for a name after a whole game played with
# xdotool. Then a plain GL program drawing the resting menu every frame, shown and hidden.
# Each game runs from a scratch copy, so that its table is the default one and any
# finished game earns a name entry.
# Usage: idle_cpu.sh STILL_GL_PROGRAM CLOSE_REQUEST_TOOL GAME_FOLDER [SECONDS [OTHER_GAME_FOLDER...]]
#   GAME_FOLDER holds murkhollow and gfx/ (a build folder); a second one, of another
#   build (the game before a change, say), is measured the same way after it.
set -u
STILL_GL=$1
CLOSE_REQUEST=$2
FIRST_GAME=$3
SECONDS_TO_MEASURE=${4:-10}
shift 4 2>/dev/null || shift $#
source "$(dirname "$0")/../tests/e2e/xvfb_session.sh"
source "$(dirname "$0")/../tests/e2e/play_game.sh"

cpu_ticks() {
  awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat"
}

# measure NAME: the CPU of the program and of the X server over the next seconds.
measure() {
  local app_before xvfb_before started ended
  app_before=$(cpu_ticks "$APP_PID")
  xvfb_before=$(cpu_ticks "$XVFB_PID")
  started=$(date +%s.%N)
  sleep "$SECONDS_TO_MEASURE"
  ended=$(date +%s.%N)
  awk -v name="$1" -v a="$(($(cpu_ticks "$APP_PID") - app_before))" -v x="$(($(cpu_ticks "$XVFB_PID") - xvfb_before))" \
    -v hz="$(getconf CLK_TCK)" -v s="$started" -v e="$ended" \
    'BEGIN {printf "  %-40s program %5.1f%%  X server %5.1f%% of one core\n", name ":", 100 * a / hz / (e - s), 100 * x / hz / (e - s)}'
}

stop_app() {
  close_window "$WINDOW"
  wait_exit 5
  [ "$EXIT_STATUS" = timeout ] && stop_group "$APP_PID"
  APP_PID=
}

measure_game() {
  local copy="$SESSION_DIR/game"
  rm -rf "$copy"
  mkdir -p "$copy"
  cp "$1/murkhollow" "$copy/" || fail "no game in $1"
  cp -r "$1/gfx" "$copy/" || fail "no gfx/ in $1"
  echo "the game in $1:"
  start_app "$copy/murkhollow"
  find_window Murkhollow
  xdotool mousemove --window "$WINDOW" 512 300
  sleep 3
  measure "title menu at rest"
  start_game
  sleep 4
  measure "a game being played (no clicks)"
  xdotool windowunmap --sync "$WINDOW"
  sleep 1
  measure "hidden (minimised) during a game"
  xdotool windowmap --sync "$WINDOW"
  sleep 1
  play_to_game_over
  sleep 5
  measure "result screen waiting for a name"
  stop_app
}

start_xvfb
for game in "$FIRST_GAME" "$@"; do
  measure_game "$game"
done

echo "a plain GL program drawing the resting menu every frame:"
start_app "$STILL_GL" "$FIRST_GAME"
find_window "Murkhollow still GL"
sleep 2
measure "shown"
xdotool windowunmap --sync "$WINDOW"
sleep 1
measure "hidden"
stop_app
