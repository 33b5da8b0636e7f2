#!/bin/bash
# The Debian package: made by cpack from the build, its files and control fields, lintian,
# AppStream and the desktop entry; then installed with apt-get into a scratch root (the
# machine's own packages untouched), a whole game played there by one player whose table
# lands in their own home, a second player starting afresh, a missing picture named in
# full, and the package removed again with the players' tables left alone.
# Usage: package_test.sh BUILD_DIR SOURCE_GFX_DIR VERSION CLOSE_REQUEST_TOOL (cpack: $CPACK, else the PATH's)
set -u
CPACK=${CPACK:-cpack}
BUILD=$1
GFX=$2
VERSION=$3
CLOSE_REQUEST=$4
source "$(dirname "$0")/../e2e/xvfb_session.sh"
source "$(dirname "$0")/../e2e/play_game.sh"

# --- Making the package -------------------------------------------------------------------

"$CPACK" --config "$BUILD/CPackConfig.cmake" -B "$SESSION_DIR/out-pkg" >"$SESSION_DIR/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$SESSION_DIR/cpack.log")"
DEB="$SESSION_DIR/out-pkg/murkhollow_${VERSION}_amd64.deb"
[ -f "$DEB" ] || fail "expected $DEB, cpack made: $(ls "$SESSION_DIR/out-pkg")"

# Every file in the package, and nothing else.
expected() {
  echo ./usr/games/murkhollow
  for f in "$GFX"/*; do
    name=$(basename "$f")
    [ "$name" = icons ] || [ "$name" = font-LICENSE.txt ] || echo "./usr/share/games/murkhollow/gfx/$name"
  done
  for icon in "$GFX"/icons/*.png; do
    size=$(basename "$icon" .png)
    echo "./usr/share/icons/hicolor/${size}x${size}/apps/murkhollow.png"
  done
  echo ./usr/share/applications/murkhollow.desktop
  echo ./usr/share/metainfo/org.example.murkhollow.metainfo.xml
  echo ./usr/share/man/man6/murkhollow.6.gz
  echo ./usr/share/doc/murkhollow/copyright
  echo ./usr/share/doc/murkhollow/changelog.gz
}
expected | sort >"$SESSION_DIR/expected-files"
dpkg-deb -c "$DEB" >"$SESSION_DIR/contents" || fail "dpkg-deb cannot list $DEB"
grep -v '^d' "$SESSION_DIR/contents" | awk '{print $6}' | sort >"$SESSION_DIR/files"
diff "$SESSION_DIR/expected-files" "$SESSION_DIR/files" >"$SESSION_DIR/diff" ||
  fail "the package's files differ from the expected list (< expected, > in the package): $(cat "$SESSION_DIR/diff")"
grep -q '^-rwxr-xr-x root/root .* ./usr/games/murkhollow$' "$SESSION_DIR/contents" ||
  fail "expected the program executable and owned by root: $(grep games/murkhollow "$SESSION_DIR/contents")"

# Control fields; the dependencies come from the program's libraries, each with the
# lowest version its symbols need.
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = murkhollow ] || fail "expected Package: murkhollow, got $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "expected Version: $VERSION, got $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "expected Architecture: amd64, got $(field Architecture)"
[ "$(field Section)" = games ] || fail "expected Section: games, got $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "expected a Maintainer and a Description"
depends=$(field Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  [[ ", $depends," == *", $lib (>= "* ]] || fail "expected $lib with its lowest version among Depends: $depends"
done
[[ ", $depends," == *", libgl1,"* ]] || fail "expected libgl1, which SDL opens for the GL context, among Depends: $depends"

# lintian: no errors and no warnings.
lintian --fail-on error,warning --tag-display-limit 0 "$DEB" >"$SESSION_DIR/lintian" 2>&1 ||
  fail "lintian: $(cat "$SESSION_DIR/lintian")"

# The metadata of software centres and the menu entry, as packed.
dpkg-deb -x "$DEB" "$SESSION_DIR/unpacked" || fail "dpkg-deb cannot unpack $DEB"
appstreamcli validate --no-net "$SESSION_DIR/unpacked/usr/share/metainfo/org.example.murkhollow.metainfo.xml" \
  >"$SESSION_DIR/appstream" 2>&1 || fail "appstreamcli validate: $(cat "$SESSION_DIR/appstream")"
desktop-file-validate "$SESSION_DIR/unpacked/usr/share/applications/murkhollow.desktop" >"$SESSION_DIR/validate" 2>&1
[ $? -eq 0 ] && [ ! -s "$SESSION_DIR/validate" ] || fail "desktop-file-validate: $(cat "$SESSION_DIR/validate")"
grep -qx 'Exec=/usr/games/murkhollow' "$SESSION_DIR/unpacked/usr/share/applications/murkhollow.desktop" ||
  fail "expected the menu entry to start /usr/games/murkhollow"
grep -q 'Bitstream' "$SESSION_DIR/unpacked/usr/share/doc/murkhollow/copyright" ||
  fail "expected the font's licence in the copyright file"

# --- Installing with apt-get into a scratch root ------------------------------------------

# apt and dpkg work on a root of their own: its package database starts as a copy of this
# machine's (so the game's libraries count as present, and the program runs with them),
# and apt reads none of this machine's configuration, hooks included.
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: installing with apt-get needs root"
  exit 77
fi
ROOT="$SESSION_DIR/root"
mkdir -p "$ROOT"/var/lib/dpkg/{info,updates,triggers} "$ROOT"/var/lib/apt/lists/partial \
  "$ROOT"/var/cache/apt/archives/partial "$ROOT"/var/log/apt \
  "$ROOT"/etc/apt/{apt.conf.d,preferences.d,sources.list.d,trusted.gpg.d}
cp /var/lib/dpkg/status "$ROOT/var/lib/dpkg/status"
touch "$ROOT/var/lib/dpkg/available" "$ROOT/etc/apt/sources.list"
cat >"$ROOT/apt.conf" <<CONF
Dir "$ROOT/";
Dir::State::status "$ROOT/var/lib/dpkg/status";
Dir::Bin::dpkg "/usr/bin/dpkg";
Dir::Bin::Methods "/usr/lib/apt/methods";
DPkg::Options { "--root=$ROOT"; "--log=$ROOT/var/log/dpkg.log"; };
APT::Sandbox::User "root";
CONF
apt_root() { APT_CONFIG="$ROOT/apt.conf" DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@"; }
machine_state() { md5sum /var/lib/dpkg/status; ls -l /var/log/apt /var/cache/apt/archives 2>/dev/null; }
machine_state >"$SESSION_DIR/machine-before"

cp "$DEB" "$SESSION_DIR/murkhollow_${VERSION}_amd64.deb"
(cd "$SESSION_DIR" && apt_root install "./murkhollow_${VERSION}_amd64.deb") >"$SESSION_DIR/apt.log" 2>&1 ||
  fail "apt-get install failed: $(cat "$SESSION_DIR/apt.log")"
dpkg --root="$ROOT" -s murkhollow 2>/dev/null | grep -qx 'Status: install ok installed' ||
  fail "expected murkhollow installed in the scratch root: $(cat "$SESSION_DIR/apt.log")"
while read -r file; do
  [ -f "$ROOT/${file#./}" ] || fail "expected $file in the scratch root after apt-get install"
done <"$SESSION_DIR/expected-files"

# --- Playing, as two players --------------------------------------------------------------

ALICE="$SESSION_DIR/alice"
BOB="$SESSION_DIR/bob"
ELSEWHERE="$SESSION_DIR/elsewhere"
mkdir -p "$ALICE" "$BOB" "$ELSEWHERE"
SCORES=".local/share/murkhollow/highscore.dat"
NAME="Alice of the Marsh"
start_xvfb

# Starts the installed game for a player, from a folder that has nothing to do with it.
start_as() {
  cd "$ELSEWHERE" || fail "cannot enter $ELSEWHERE"
  start_app env -u XDG_DATA_HOME HOME="$1" "$ROOT/usr/games/murkhollow"
  cd / || fail "cannot enter /"
  find_window Murkhollow
}
# The highscore rows of the menu, once it has slid in.
menu_rows() {
  sleep 2
  screenshot "$WINDOW" "$SESSION_DIR/menu.png"
  convert "$SESSION_DIR/menu.png" -crop 700x440+180+170 +repage "$1"
}
quit() {
  close_window "$WINDOW"
  wait_exit 5
  [ "$EXIT_STATUS" = 0 ] || fail "expected exit status 0 after the close request, got $EXIT_STATUS"
}

start_as "$ALICE"
menu_rows "$SESSION_DIR/rows-fresh.png"
start_game
play_to_game_over
enter_name "$NAME"
expect_table_with "$ALICE/$SCORES" "$NAME"
menu_rows "$SESSION_DIR/rows-alice.png"
quit
differ=$(compare -metric AE "$SESSION_DIR/rows-fresh.png" "$SESSION_DIR/rows-alice.png" null: 2>&1)
[ "$differ" != 0 ] || fail "expected Alice's menu to show her new time after the game"
found=$(cd "$SESSION_DIR" && find . -path ./out-pkg -prune -o -type f -print | grep -E 'highscore|\.local|\.mhr' |
  sed 's#/replays/[0-9a-f]\{16\}\.mhr$#/replays/ENTRY#' | sort | tr '\n' ' ')
replays="./alice/.local/share/murkhollow/replays"
[ "$found" = "./alice/$SCORES $replays/ENTRY $replays/last.mhr " ] ||
  fail "expected the table and its replays in Alice's home and nowhere else, found: $found"
[ "$(stat -c %a "$ALICE/.local/share/murkhollow")" = 700 ] || fail "expected Alice's game folder to be hers alone"
[ -z "$(ls -A "$ELSEWHERE")" ] || fail "expected nothing written where the game was started"
cp "$ALICE/$SCORES" "$SESSION_DIR/alice-table"

start_as "$BOB"
menu_rows "$SESSION_DIR/rows-bob.png"
quit
differ=$(compare -metric AE "$SESSION_DIR/rows-fresh.png" "$SESSION_DIR/rows-bob.png" null: 2>&1)
[ "$differ" = 0 ] || fail "expected Bob's menu to show the default table as Alice's first did ($differ pixels differ)"
[ -z "$(find "$BOB" -mindepth 1)" ] || fail "expected nothing in Bob's home after a start without a game"

# A picture gone from the install: the game stops and names it where it looked for it.
rm "$ROOT/usr/share/games/murkhollow/gfx/monster3.png"
env -u DISPLAY HOME="$BOB" "$ROOT/usr/games/murkhollow" >/dev/null 2>"$SESSION_DIR/missing" </dev/null
status=$?
[ "$status" = 1 ] || fail "expected exit status 1 with a picture missing, got $status"
grep -qF "$ROOT/usr/share/games/murkhollow/gfx/monster3.png" "$SESSION_DIR/missing" ||
  fail "expected the message to name the missing picture in full, got: $(cat "$SESSION_DIR/missing")"

# --- Removing -----------------------------------------------------------------------------

apt_root remove murkhollow >"$SESSION_DIR/apt-remove.log" 2>&1 ||
  fail "apt-get remove failed: $(cat "$SESSION_DIR/apt-remove.log")"
for gone in usr/games/murkhollow usr/share/games/murkhollow usr/share/applications/murkhollow.desktop \
  usr/share/icons/hicolor/48x48/apps/murkhollow.png usr/share/metainfo/org.example.murkhollow.metainfo.xml; do
  [ ! -e "$ROOT/$gone" ] || fail "expected /$gone gone after apt-get remove"
done
cmp -s "$ALICE/$SCORES" "$SESSION_DIR/alice-table" || fail "expected Alice's table to stay as it was"

machine_state >"$SESSION_DIR/machine-after"
cmp -s "$SESSION_DIR/machine-before" "$SESSION_DIR/machine-after" ||
  fail "expected this machine's package database and apt folders untouched: $(diff "$SESSION_DIR/machine-before" "$SESSION_DIR/machine-after")"
echo "package: passed ($(stat -c %s "$DEB") bytes, game over after $ROUNDS rounds)"
