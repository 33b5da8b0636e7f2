#!/bin/bash
# The installed game: cmake --install into a scratch prefix, the layout it makes, a clean
# desktop entry, the launcher started under Xvfb from an unrelated directory showing the
# window with its icon, a whole game played to the name entry whose highscore.dat lands
# in the installed game folder, and the uninstall target removing it all again.
# Usage: install_test.sh BUILD_DIR SOURCE_GFX_DIR CLOSE_REQUEST_TOOL (cmake: $CMAKE, else the PATH's)
set -u
CMAKE=${CMAKE:-cmake}
BUILD=$1
GFX=$2
CLOSE_REQUEST=$3
source "$(dirname "$0")/../e2e/xvfb_session.sh"
source "$(dirname "$0")/../e2e/play_game.sh"

# A prefix with a space in it: the desktop entry must quote the path, the game must cope.
PREFIX="$SESSION_DIR/my games"
GAME_DIR="$PREFIX/lib/murkhollow"
LAUNCHER="$PREFIX/bin/murkhollow"
ENTRY="$PREFIX/share/applications/murkhollow.desktop"
NAME="Marsh Tester"

# Installing writes its records into the build directory; the developer's own install
# from this build must still uninstall afterwards, so they are put back at the end.
RECORDS=(install_manifest.txt install_made_dirs.txt)
keep_records() {
  mkdir -p "$SESSION_DIR/records"
  for f in "${RECORDS[@]}"; do
    [ -e "$BUILD/$f" ] && cp -p "$BUILD/$f" "$SESSION_DIR/records/$f"
  done
}
restore_records() {
  for f in "${RECORDS[@]}"; do
    if [ -e "$SESSION_DIR/records/$f" ]; then cp -p "$SESSION_DIR/records/$f" "$BUILD/$f"; else rm -f "$BUILD/$f"; fi
  done
}

start_xvfb
keep_records
trap 'restore_records; session_cleanup' EXIT

"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$SESSION_DIR/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$SESSION_DIR/install.log")"

# The game folder: the program and its art, and no highscore file yet.
[ -x "$GAME_DIR/murkhollow" ] || fail "expected the program at $GAME_DIR/murkhollow"
diff -r --exclude=icons "$GFX" "$GAME_DIR/gfx" >"$SESSION_DIR/diff" ||
  fail "expected $GAME_DIR/gfx to hold gfx/ without its icons/: $(cat "$SESSION_DIR/diff")"
[ ! -e "$GAME_DIR/gfx/icons" ] || fail "expected the icon theme's pictures outside the game folder"
[ ! -e "$GAME_DIR/highscore.dat" ] || fail "expected no highscore.dat before the first game"
[ ! -e "$PREFIX/games" ] && [ ! -e "$PREFIX/share/games" ] && [ ! -e "$PREFIX/share/metainfo" ] ||
  fail "expected the Debian package's own pieces left out of an install for one user"

# The launcher: a relative link, so the prefix can move.
[ -L "$LAUNCHER" ] || fail "expected the launcher $LAUNCHER to be a symbolic link"
link=$(readlink "$LAUNCHER")
[ "$link" = ../lib/murkhollow/murkhollow ] || fail "expected the launcher to point to ../lib/murkhollow/murkhollow, got $link"

# Icons at every size the generator draws.
sizes=0
for icon in "$GFX"/icons/*.png; do
  size=$(basename "$icon" .png)
  installed="$PREFIX/share/icons/hicolor/${size}x${size}/apps/murkhollow.png"
  cmp -s "$icon" "$installed" || fail "expected gfx/icons/$size.png installed as $installed"
  sizes=$((sizes + 1))
done
[ "$sizes" -ge 6 ] || fail "expected icons at 6 sizes or more, found $sizes"

# The desktop entry: valid, a game, starting the installed program, with the icon above.
[ -f "$ENTRY" ] || fail "expected the desktop entry $ENTRY"
desktop-file-validate "$ENTRY" >"$SESSION_DIR/validate" 2>&1
[ $? -eq 0 ] && [ ! -s "$SESSION_DIR/validate" ] || fail "desktop-file-validate: $(cat "$SESSION_DIR/validate")"
key() { sed -n "s/^$1=//p" "$ENTRY"; }
exec_line=$(key Exec)
[ "$exec_line" = "\"$GAME_DIR/murkhollow\"" ] || fail "expected Exec=\"$GAME_DIR/murkhollow\", got Exec=$exec_line"
[ "$(key Icon)" = murkhollow ] || fail "expected Icon=murkhollow, got Icon=$(key Icon)"
[[ ";$(key Categories)" == *";Game;"* ]] || fail "expected the category Game, got Categories=$(key Categories)"

# The launcher from a directory that has nothing to do with the game.
ELSEWHERE="$SESSION_DIR/elsewhere"
mkdir "$ELSEWHERE"
cd "$ELSEWHERE" || fail "cannot enter $ELSEWHERE"
start_app "$LAUNCHER"
cd / || fail "cannot enter /"
find_window Murkhollow
size=$(window_size "$WINDOW")
[ "$size" = "1024 768" ] || fail "expected a 1024 x 768 window, got $size"

# A 256 x 256 icon is more than xprop reads by default.
xprop -len 1000000 -id "$WINDOW" _NET_WM_ICON >"$SESSION_DIR/icon" 2>&1
grep -q "Icon (256 x 256)" "$SESSION_DIR/icon" ||
  fail "expected the window's icon of 256 x 256 in _NET_WM_ICON, got: $(head -c 300 "$SESSION_DIR/icon")"
wm_class=$(xprop -id "$WINDOW" WM_CLASS)
[[ "$wm_class" == *'"'"$(key StartupWMClass)"'"'* ]] ||
  fail "expected the window's class to be the entry's StartupWMClass $(key StartupWMClass), got $wm_class"

start_game
play_to_game_over
enter_name "$NAME"
expect_table_with "$GAME_DIR/highscore.dat" "$NAME"
[ -z "$(ls -A "$ELSEWHERE")" ] || fail "expected nothing written where the launcher was started, found: $(ls -A "$ELSEWHERE")"

close_window "$WINDOW"
wait_exit 5
[ "$EXIT_STATUS" = 0 ] || fail "expected exit status 0 after the close request, got $EXIT_STATUS"

# The uninstall takes away every installed file and the directories the install made; the
# player's highscore.dat stays, and with it the game folder.
"$CMAKE" --build "$BUILD" --target uninstall >"$SESSION_DIR/uninstall.log" 2>&1 ||
  fail "the uninstall target failed: $(cat "$SESSION_DIR/uninstall.log")"
# The game's replays stay beside the table: the last game's and the entry's.
left=$(cd "$PREFIX" && find . -mindepth 1 -not -path './lib/murkhollow/replays/*' | sort | tr '\n' ' ')
[ "$left" = "./lib ./lib/murkhollow ./lib/murkhollow/highscore.dat ./lib/murkhollow/replays " ] ||
  fail "expected only lib/murkhollow/highscore.dat and replays/ left after the uninstall, found: $left"
replays=$(cd "$PREFIX/lib/murkhollow/replays" && ls | sed 's/^[0-9a-f]\{16\}\.mhr$/ENTRY/' | sort | tr '\n' ' ')
[ "$replays" = "ENTRY last.mhr " ] || fail "expected the last game's replay and the entry's, found: $replays"
echo "install e2e: passed (game over after $ROUNDS rounds)"
