#!/usr/bin/env bash
# The Debian package made by CPack from this build: named quadrillo_VERSION_amd64.deb, small,
# its dependencies worked out from the binary, holding the installed tree, and lintian finds
# neither errors nor warnings. Usage: deb.sh path/to/quadrillo (in its build folder)
set -euo pipefail
bin="$(realpath "$1")"
build="$(dirname "$bin")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run tools/install-deps.sh"
done

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/out/quadrillo_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb="${debs[0]}"
field() { dpkg-deb -f "$deb" "$1"; }

version="$(field Version)"
[ "$(basename "$deb")" = "quadrillo_${version}_amd64.deb" ] || fail "the package is called $(basename "$deb")"
[ "$(field Package)" = quadrillo ] && [ "$(field Architecture)" = amd64 ] && [ "$(field Section)" = games ] ||
  fail "wrong package name, architecture or section"

# Dependencies: the libraries the binary links, with versions from dpkg-shlibdeps, and the font.
depends="$(field Depends)"
echo "Depends: $depends"
names="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')"
for dep in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libcurl4 libpng16-16 \
           libjpeg62-turbo fonts-dejavu-core; do
  grep -qxF "$dep" <<<"$names" || fail "the package does not depend on $dep"
done
grep -q "libsdl2-2.0-0 (>= " <<<"$depends" || fail "the library dependencies carry no versions: not from dpkg-shlibdeps"

size="$(field Installed-Size)"
echo "Installed-Size: $size KiB"
# A sanitizer build's code is several times larger: the size goal is the normal build's.
if ldd "$bin" 2>/dev/null | grep -q libasan; then
  echo "size goal not checked: a sanitizer build"
else
  [ "$size" -lt 10240 ] || fail "the package takes $size KiB installed, not under 10 MiB"
fi

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/quadrillo ./usr/share/applications/com.quadrillo.ludo.desktop \
         ./usr/share/metainfo/com.quadrillo.ludo.metainfo.xml ./usr/share/man/man6/quadrillo.6.gz \
         ./usr/share/icons/hicolor/64x64/apps/com.quadrillo.ludo.png ./usr/share/doc/quadrillo/copyright \
         ./usr/share/doc/quadrillo/changelog.gz; do
  grep -qx -- "$f" "$work/contents" || fail "the package lacks $f"
done
# The changelog's latest entry is this version.
dpkg-deb -x "$deb" "$work/root"
head -n1 < <(gzip -dc "$work/root/usr/share/doc/quadrillo/changelog.gz") | grep -qF "quadrillo ($version)" ||
  fail "the changelog's latest entry is not $version"

# lintian as root says so on stderr; its findings go to stdout.
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>"$work/lintian.err" || {
  cat "$work/lintian.log" "$work/lintian.err"
  fail "lintian found errors or warnings"
}
cat "$work/lintian.log"
echo "deb: $(basename "$deb"), $size KiB installed, lintian clean"
