#!/bin/bash
# The game's command line, which needs no window: --help and --version, an unknown
# argument, bad race codes, and replays that cannot be watched (each named with its reason, status 1,
# before any window opens). Nothing is written.
# Usage: command_line_test.sh GAME_BINARY GFX_DIR
set -u
GAME=$1
GFX=$2
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir "$DIR/game"
cp "$GAME" "$DIR/game/murkhollow"
ln -s "$(cd "$GFX" && pwd)" "$DIR/game/gfx"
printf 'MHRP\1\0garbage' >"$DIR/broken.mhr"

# Runs the game without a display; sets STATUS, OUT and ERR.
run() {
  OUT=$(cd "$DIR" && DISPLAY= WAYLAND_DISPLAY= "$DIR/game/murkhollow" "$@" 2>"$DIR/err")
  STATUS=$?
  ERR=$(cat "$DIR/err")
}

run --help
[ "$STATUS" = 0 ] && [[ "$OUT" == usage:*--race*--replay* ]] || fail "--help: status $STATUS, output '$OUT'"
run --version
[ "$STATUS" = 0 ] && [[ "$OUT" =~ ^Murkhollow\ [0-9]+\.[0-9]+$ ]] || fail "--version: status $STATUS, output '$OUT'"

# (arguments | status | stderr's start)
while IFS='|' read -r args status message; do
  # shellcheck disable=SC2086
  run $args
  [ "$STATUS" = "$status" ] || fail "'$args': expected status $status, got $STATUS ($ERR)"
  [[ "$ERR" == "$message"* ]] || fail "'$args': expected stderr to start with '$message', got '$ERR'"
  [ -z "$OUT" ] || fail "'$args': expected nothing on stdout, got '$OUT'"
done <<'CASES'
--bogus|2|usage: murkhollow
--replay|2|usage: murkhollow
--replay last extra|2|usage: murkhollow
--race|2|usage: murkhollow
--race Ann|2|murkhollow: "Ann" is not a race code: use daily, daily-YYYY-MM-DD, or 1 to 32
--race daily-2026-02-30|2|murkhollow: "daily-2026-02-30" is not a race code: a day's race is daily-YYYY-MM-DD
--race dailyish|2|murkhollow: "dailyish" is not a race code
--race a --replay last|2|usage: murkhollow
--replay last|1|Murkhollow cannot play the replay: replays/last.mhr: No such file or directory
--replay 3|1|Murkhollow cannot play the replay: row 3 of the table has no replay
--replay 11|1|Murkhollow cannot play the replay: the table has rows 1 to 10, not 11
--replay broken.mhr|1|Murkhollow cannot play the replay: 
CASES
[[ "$ERR" == *"/broken.mhr: the file is cut short in its header" ]] ||
  fail "a broken file should be named, relative to where the game started, with its reason: '$ERR'"
[ -z "$(ls -A "$DIR/game" | grep -v -x -e murkhollow -e gfx)" ] || fail "the game wrote files: $(ls -A "$DIR/game")"
echo "PASS: the command line"
