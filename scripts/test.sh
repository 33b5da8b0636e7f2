#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the debug build runs
# the whole suite (with the browser build in headless Chromium), the sanitizer build runs
# the tests that exercise game code. Both builds' tests run even when the first fails, so
# one failure never hides the other build's results; the exit status is non-zero if
# either failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

# The browser build's page, which the browser tests load.
bash scripts/web.sh --build-only

failed=()

cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs" || failed+=("debug")

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs" -L 'unit|sanitize' || failed+=("asan")

if ((${#failed[@]})); then
  echo "Tests failed in: ${failed[*]}" >&2
  exit 1
fi
echo "All tests passed in both builds."
