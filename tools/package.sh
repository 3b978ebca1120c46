#!/usr/bin/env bash
# Builds the Debian package in one command: installs what building needs, compiles a release
# build with Debian's hardening flags, optimised by a profile of the game's own play, and writes
# out/quadrillo_VERSION_amd64.deb with the metainfo's screenshots beside it (out/screenshots/,
# for publishing; not in the package).
# Then: sudo apt-get install ./out/quadrillo_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/install-deps.sh
build="build-package"
# Debian's own compiler and linker flags for packages, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
bash tools/build-release.sh "$build"
cmake --build "$build" --target quadrillo_screenshots
rm -rf out/screenshots out/quadrillo_*.deb
mkdir -p out/screenshots
(cd "$build" && cpack -G DEB -B "$root/out/cpack") >/dev/null
mv out/cpack/quadrillo_*.deb out/
rm -rf out/cpack
cp "$build"/screenshots/*.png out/screenshots/
deb="$(ls out/quadrillo_*_amd64.deb)"
echo "$deb"
echo "install it with: sudo apt-get install ./$deb"
