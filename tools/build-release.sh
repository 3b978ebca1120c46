#!/usr/bin/env bash
# Builds the release binary, optimised by a profile of the game's own play.
#   tools/build-release.sh [BUILD_DIR [cmake arguments...]]   (default: build-release)
# A first build, instrumented (BUILD_DIR-profile/), plays matches of every mode at two frame
# times and draws every screen; the counts it writes guide the compiler in BUILD_DIR. The
# training runs again only when the sources (or this script) changed since the last one.
set -euo pipefail
cd "$(dirname "$0")/.."
release="${1:-build-release}"
shift || true
train="$release-profile"
case "$release" in /*) counts="$release/profile" ;; *) counts="$PWD/$release/profile" ;; esac
jobs="$(nproc)"
# -O3: with the profile it plays about 5 % faster than -O2; without one it gained nothing.
common=(-DCMAKE_BUILD_TYPE=Release -DQUAD_TESTS=OFF -DQUAD_BENCH=OFF "$@")

sources_hash() {
  find src cmake CMakeLists.txt tools/build-release.sh -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1
}

if [ ! -x "$release/quadrillo" ] || [ "$(cat "$counts/sources" 2>/dev/null)" != "$(sources_hash)" ]; then
  echo "== training build ($train)"
  cmake -S . -B "$train" "${common[@]}" -DQUAD_PROFILE=generate -DQUAD_PROFILE_DIR="$counts" >/dev/null
  cmake --build "$train" -j"$jobs" --target quadrillo
  rm -rf "$counts" && mkdir -p "$counts"
  echo "== training: matches of every mode, every screen drawn"
  for mode in 2Player Quick2 Quick3 Quick4 QuickAI2p QuickAI; do
    "$train/quadrillo" simulate --mode "$mode" --matches 100 --frame-time 1 --jobs 1 --seed 1 >/dev/null
    "$train/quadrillo" simulate --mode "$mode" --matches 20 --frame-time 1/60 --jobs 1 --seed 2 >/dev/null
  done
  "$train/quadrillo" simulate --mode 2Player --computer --matches 50 --jobs 1 --seed 3 >/dev/null
  "$train/quadrillo" gallery --out "$train/gallery" >/dev/null
  sources_hash >"$counts/sources"
  # Every object is compiled again with the new counts.
  [ -d "$release" ] && [ -f "$release/CMakeCache.txt" ] && cmake --build "$release" --target clean
fi
echo "== release build ($release)"
cmake -S . -B "$release" "${common[@]}" -DQUAD_PROFILE=use -DQUAD_PROFILE_DIR="$counts" >/dev/null
cmake --build "$release" -j"$jobs"
