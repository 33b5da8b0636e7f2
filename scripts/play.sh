#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
# Playing needs neither the tests nor the generators of the committed art.
cmake --preset release -DMURKHOLLOW_TESTS=OFF -DMURKHOLLOW_TOOLS=OFF >/dev/null
cmake --build --preset release -j"$(nproc)" --target murkhollow
exec build/release/murkhollow
