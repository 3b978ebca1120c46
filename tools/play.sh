#!/usr/bin/env bash
# Sets up, builds and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target quadrillo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: try 'build/quadrillo simulate --mode Quick4 --matches 10', 'build/quadrillo screenshot --out shot.png' or 'build/quadrillo gallery --out gallery'."
  exit 0
fi
exec build/quadrillo "$@"
