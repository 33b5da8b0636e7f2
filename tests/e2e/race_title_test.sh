#!/bin/bash
# The real game in a race: `murkhollow --race CODE` names the race in its window's title,
# and `--race daily` names today's race (the UTC day).
# Usage: race_title_test.sh GAME_BINARY CLOSE_REQUEST
set -u
GAME=$1
CLOSE_REQUEST=$2
source "$(dirname "$0")/xvfb_session.sh"

start_xvfb
for race in ann-vs-bob daily; do
  title="Murkhollow: race $race"
  [ "$race" = daily ] && title="Murkhollow: race daily-$(date -u +%Y-%m-%d)"
  start_app "$GAME" --race "$race"
  find_window "$title"
  close_window "$WINDOW"
  wait_exit 20
  [ "$EXIT_STATUS" = 0 ] || fail "--race $race: expected the close box to end the game with status 0, got $EXIT_STATUS"
done
echo "PASS: a race's window names the race"
