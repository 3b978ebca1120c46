#!/usr/bin/env bash
# Sets up, builds (optimised by a profile of its own play) and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build-release.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: try 'build-release/quadrillo simulate --mode Quick4 --matches 10', 'build-release/quadrillo screenshot --out shot.png' or 'build-release/quadrillo gallery --out gallery'."
  exit 0
fi
exec build-release/quadrillo "$@"
