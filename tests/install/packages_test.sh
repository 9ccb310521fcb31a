#!/bin/sh
# Builds the Debian packages from the built tree into a temporary folder and checks that each
# holds what it is for: the runtime libraries under their sonames, the development files with
# the linker names, the tools; and that their dependencies were worked out. Skipped (77)
# without dpkg-shlibdeps.
#   sh packages_test.sh BUILD_DIR
set -eu
build_dir=$1
command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "packages_test: no dpkg-shlibdeps (dpkg-dev)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packages_test: $*" >&2; exit 1; }

(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
package() { ls "$work"/"$1"_*.deb 2>/dev/null | head -n 1; }
files() { dpkg-deb --contents "$1" | awk '{print $6}'; }
holds() {  # DEB PATTERN: the package has a file whose path matches
  files "$1" | grep -q "$2" || fail "$(basename "$1") holds nothing like $2"
}
lacks() {
  ! files "$1" | grep -q "$2" || fail "$(basename "$1") holds $2"
}
depends() {
  dpkg-deb --field "$1" Depends | grep -q "$2" || fail "$(basename "$1") does not depend on $2"
}

runtime=$(package libsolvane1)
dev=$(package libsolvane-dev)
tools=$(package solvane-tools)
[ -n "$runtime" ] && [ -n "$dev" ] && [ -n "$tools" ] || fail "missing packages: $(ls "$work")"

for library in vcl vogPack4 vogPE4; do
  holds "$runtime" "/lib$library\.so\.1$"
  holds "$runtime" "/lib$library\.so\.1\.0\.0$"
  lacks "$runtime" "/lib$library\.so$"
  holds "$dev" "/lib$library\.so$"
done
depends "$runtime" "libsdl2"
depends "$runtime" "libfreetype"
holds "$dev" "/include/solvane/vcl/Forms\.h$"
holds "$dev" "/include/solvane/vogButton\.h$"
holds "$dev" "/cmake/Solvane/SolvaneConfig\.cmake$"
holds "$dev" "/cmake/Solvane/Resources\.cmake$"
holds "$dev" "/pkgconfig/solvane\.pc$"
depends "$dev" "libsolvane1 (= "
for tool in vog-form vog-designer gallery; do holds "$tools" "/bin/$tool$"; done
depends "$tools" "libsolvane1 (= "
