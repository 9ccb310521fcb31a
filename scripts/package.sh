#!/bin/sh
# Builds the Debian packages of the pack: libsolvane1 (the runtime libraries), libsolvane-dev
# (headers, the CMake package and pkg-config files) and solvane-tools (vog-form, vog-designer
# and the gallery), from a release build for /usr in build-package/ (or BUILD_DIR), and shows
# what each holds and needs. With lintian installed it checks them as well.
#   sh scripts/package.sh [BUILD_DIR]
# Install them with: apt install ./build-package/*.deb
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
sh "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOG_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_DOCDIR=share/doc/libsolvane1 -DVOG_DEBIAN=ON
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
for deb in "$build"/*.deb; do
  echo "== $deb"
  dpkg-deb --field "$deb" Package Version Depends Recommends
  dpkg-deb --contents "$deb" | awk '{print "  " $6 ($7 ? " " $7 " " $8 : "")}'
done
if command -v lintian >/dev/null 2>&1; then
  lintian --tag-display-limit 0 "$build"/*.deb
fi
