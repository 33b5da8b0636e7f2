#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it with its world table
# (murkhollow-server, the table in build/world-table/), at http://127.0.0.1:8080/ unless
# told otherwise.
# Usage: scripts/web.sh [--build-only] [--port N] [--host ADDR]
#   --port N     serve on port N (default 8080)
#   --host ADDR  listen on ADDR (default 127.0.0.1, this machine only; 0.0.0.0 lets other
#                devices of the network, a phone for instance, open the page)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "Usage: scripts/web.sh [--build-only] [--port N] [--host ADDR]" >&2
  exit 2
}
build_only=false
port=8080
host=127.0.0.1
while (($#)); do
  case "$1" in
    --build-only) build_only=true ;;
    --port) (($# > 1)) || usage; port=$2; shift ;;
    --host) (($# > 1)) || usage; host=$2; shift ;;
    *) usage ;;
  esac
  shift
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
  echo "web.sh: --port takes a number from 1 to 65535, not \"$port\"" >&2
  exit 2
fi
port=$((10#$port))
# A taken port is told now, not after the build.
$build_only || python3 scripts/web_serve.py --check build "$port" "$host"

scripts/install-deps.sh web
# Debian's emcc finds Debian's JavaScript modules (acorn) only through this.
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
  -DMURKHOLLOW_WEB_DIR="$PWD/build/web" >/dev/null 2>&1 ||
  emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DMURKHOLLOW_WEB_DIR="$PWD/build/web"
cmake --build build/web-cmake -j"$(nproc)"
echo "The page is in build/web/"
$build_only && exit 0

# The world table's server, built like the game by scripts/play.sh.
scripts/install-deps.sh play
cmake --preset release -DMURKHOLLOW_TESTS=OFF -DMURKHOLLOW_TOOLS=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target murkhollow-server

if [[ "$host" == 0.0.0.0 ]]; then
  echo "Murkhollow is served on every network of this machine, port $port (Ctrl+C stops it):"
  echo "  here at http://127.0.0.1:$port/"
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "  from another device at http://$address:$port/"
  done
else
  echo "Murkhollow is served at http://$host:$port/ (Ctrl+C stops it)"
fi
echo "Its world table is kept in build/world-table/."
exec build/release/murkhollow-server --listen "$host:$port" --web build/web --data build/world-table
