#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it at http://127.0.0.1:8080/ with
# its world table (murkhollow-server, the table in build/world-table/).
# Usage: scripts/web.sh [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
# Debian's emcc finds Debian's JavaScript modules (acorn) only through this.
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
  -DMURKHOLLOW_WEB_DIR="$PWD/build/web" >/dev/null 2>&1 ||
  emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release -DMURKHOLLOW_WEB_DIR="$PWD/build/web"
cmake --build build/web-cmake -j"$(nproc)"
echo "The page is in build/web/"
[[ "${1:-}" == --build-only ]] && exit 0

# The world table's server, built like the game by scripts/play.sh.
scripts/install-deps.sh play
cmake --preset release -DMURKHOLLOW_TESTS=OFF -DMURKHOLLOW_TOOLS=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target murkhollow-server
echo "Murkhollow is served at http://127.0.0.1:8080/ with its world table in build/world-table/ (Ctrl+C stops it)"
exec build/release/murkhollow-server --listen 127.0.0.1:8080 --web build/web --data build/world-table
