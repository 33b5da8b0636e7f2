#!/bin/bash
# Runs the frame-pacing benchmark under Xvfb and prints its figures, with the X server's
# CPU use beside them (the software GL hands every flip's picture to it): first the game's
# loop with busy frames, then 5 seconds of frames that only clear, which show the frame
# timer's own precision when drawing costs nothing (the same frame again is not drawn).
# Usage: frame_pacing.sh BENCH_PROGRAM [SECONDS]
set -u
BENCH=$1
SECONDS_TO_RUN=${2:-10}
source "$(dirname "$0")/../tests/e2e/xvfb_session.sh"

server_cpu_ticks() {
  awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$XVFB_PID/stat"
}

start_xvfb
xvfb_before=$(server_cpu_ticks)
started=$(date +%s.%N)
"$BENCH" "$SECONDS_TO_RUN" || fail "the benchmark program failed"
echo
"$BENCH" 5 clear || fail "the benchmark program failed"
ended=$(date +%s.%N)
xvfb_after=$(server_cpu_ticks)
awk -v t="$((xvfb_after - xvfb_before))" -v hz="$(getconf CLK_TCK)" -v s="$started" -v e="$ended" \
  'BEGIN {printf "X server CPU over the whole run: %.1f%% of one core\n", 100 * t / hz / (e - s)}'
