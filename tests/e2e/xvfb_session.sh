# Helpers for tests that run a real window under Xvfb; sourced by the e2e scripts and
# the frame-pacing benchmark. Everything started here is stopped, and the session's
# folder removed, by session_cleanup, the exit trap.

SESSION_DIR=$(mktemp -d /tmp/murkhollow-e2e.XXXXXX)
XVFB_PID=
WM_PID=
APP_PID=

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends a process group we started: politely, then for good after two seconds (a program
# that hangs does not end on SIGTERM).
stop_group() {
  kill -TERM -- "-$1" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 -- "-$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

session_cleanup() {
  # The clicker of play_game.sh, when a test ends in the middle of a game.
  [ -n "${CLICKER_PID:-}" ] && kill "$CLICKER_PID" 2>/dev/null
  [ -n "$APP_PID" ] && stop_group "$APP_PID"
  [ -n "$WM_PID" ] && stop_group "$WM_PID"
  [ -n "$XVFB_PID" ] && stop_group "$XVFB_PID"
  rm -rf "$SESSION_DIR"
}

trap session_cleanup EXIT

# Starts Xvfb on the first free display (it picks one itself and tells us) and exports
# DISPLAY. The screen is 1280x1024 unless a size (WIDTHxHEIGHT) is given.
start_xvfb() {
  setsid Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$SESSION_DIR/display" 2>"$SESSION_DIR/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$SESSION_DIR/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$SESSION_DIR/xvfb.log")"
    sleep 0.1
  done
  [ -s "$SESSION_DIR/display" ] || fail "Xvfb gave no display number within 10 s"
  export DISPLAY=":$(tr -d '[:space:]' <"$SESSION_DIR/display")"
  unset WAYLAND_DISPLAY
  # Software GL, whatever the machine has.
  export LIBGL_ALWAYS_SOFTWARE=1
}

# Starts Openbox, a window manager that frames windows, keeps them in the desktop's usable
# area and switches them to full screen, as a player's desktop does; with a number, it
# keeps that many pixels at the bottom of the screen free, like a panel. Its own
# settings, never the user's. Waits until it has started completely: it claims the
# screen early in its start, and a window mapped before it has finished (a long while on
# its first start in a new system, which builds its caches) is never shown.
start_window_manager() {
  mkdir -p "$SESSION_DIR/config/openbox"
  sed "/<margins>/,/<\/margins>/ s|<bottom>0</bottom>|<bottom>${1:-0}</bottom>|" /etc/xdg/openbox/rc.xml \
    >"$SESSION_DIR/config/openbox/rc.xml"
  XDG_CONFIG_HOME="$SESSION_DIR/config" setsid openbox --sm-disable --startup "touch $SESSION_DIR/wm-ready" \
    >"$SESSION_DIR/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 1200); do
    [ -e "$SESSION_DIR/wm-ready" ] && return 0
    kill -0 "$WM_PID" 2>/dev/null || fail "openbox did not start: $(cat "$SESSION_DIR/wm.log")"
    sleep 0.1
  done
  fail "openbox did not finish starting within 120 s: $(cat "$SESSION_DIR/wm.log")"
}

# Starts a program in the background, in a process group of its own, with its output in
# $SESSION_DIR/out and .../err.
start_app() {
  setsid "$@" >"$SESSION_DIR/out" 2>"$SESSION_DIR/err" &
  APP_PID=$!
}

# Sets WINDOW to the id of the window with exactly this title, waiting up to 20 s for it.
find_window() {
  # A loaded machine, or a window manager's first start in a fresh system, can take a while.
  WINDOW=$(timeout "${WAIT_LIMIT:-120}" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$WINDOW" ] || fail "no window named '$1' appeared; program stderr: $(cat "$SESSION_DIR/err")"
}

# Waits up to 20 s for a line matching the pattern in the program's output.
wait_for_output() {
  for _ in $(seq 200); do
    grep -q -- "$1" "$SESSION_DIR/out" && return 0
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before printing '$1'; stderr: $(cat "$SESSION_DIR/err")"
    sleep 0.1
  done
  fail "the program did not print '$1' within 20 s"
}

# Prints "WIDTH HEIGHT" of the window's client area.
window_size() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH/ {w = $2} /^HEIGHT/ {h = $2} END {print w, h}'
}

# Saves the window's contents as a PNG.
screenshot() {
  xwd -silent -id "$1" >"$SESSION_DIR/shot.xwd" || fail "xwd could not capture window $1"
  convert "xwd:$SESSION_DIR/shot.xwd" "$2" || fail "convert could not read the capture"
}

# Prints "R G B" of one pixel of a PNG.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | awk '{print $1, $2, $3}'
}

# Sends the window the close request its close box would send.
close_window() {
  "$CLOSE_REQUEST" "$1" || fail "could not send the close request to window $1"
}

# Waits up to the given seconds for the program to end and sets EXIT_STATUS to its
# exit status, or to "timeout".
wait_exit() {
  EXIT_STATUS=timeout
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      EXIT_STATUS=0
      wait "$APP_PID" || EXIT_STATUS=$?
      APP_PID=
      return 0
    fi
    sleep 0.1
  done
}
