#!/bin/sh
# Installs the built tree into a temporary prefix, moves the prefix (nothing may point back into
# the build tree or to where it was installed first), then builds examples/consumer against it
# with the CMake package and its pixel checker with pkg-config's flags alone, renders the
# consumer's form on the headless desktop and checks pixels of the picture; last, the installed
# tools find their package from where they are.
#   sh consumer_test.sh SOURCE_DIR BUILD_DIR [COMPILER_FLAGS]
set -eu
source_dir=$1
build_dir=$2
flags=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "consumer_test: $*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
prefix=$work/prefix

# Text files must not name the build tree, the sources or the first prefix; the programs and
# libraries find each other through $ORIGIN only.
for file in $(find "$prefix" -type f -name '*.cmake' -o -type f -name '*.pc'); do
  for path in "$build_dir" "$source_dir" "$work/first"; do
    ! grep -q "$path" "$file" || fail "$file names $path"
  done
done
for file in $(find "$prefix" -type f -name '*.so.*' -o -type f -path '*/bin/*'); do
  runpath=$(readelf -d "$file" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$runpath" in
    '$ORIGIN'*) ;;
    *) fail "$file has the library path '$runpath'" ;;
  esac
done

cmake -S "$source_dir/examples/consumer" -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/consumer" >/dev/null

pkgconfig_dir=$(dirname "$(find "$prefix" -name solvane.pc)")
export PKG_CONFIG_PATH="$pkgconfig_dir"
libdir=$(pkg-config --variable=libdir solvane-vcl)
# shellcheck disable=SC2046,SC2086  # the flags are words
c++ -std=c++20 $flags "$source_dir/examples/consumer/pixel.cpp" -o "$work/pixel" \
  $(pkg-config --cflags --libs solvane) -Wl,-rpath,"$libdir"

VOG_BACKEND=headless "$work/consumer/consumer" "$work/form.png"
# The form's white client area around the button's raised face and dark lower right edges.
"$work/pixel" "$work/form.png" 4 4 clWhite 236 136 clWhite 14 30 clBtnFace 106 34 clBtnShadow 107 35 cl3DDkShadow

env -u VOG_PACKAGE_PATH "$prefix/bin/vog-designer" palette | grep -q '^Solvane: .*TvogButtonBox' \
  || fail "the installed vog-designer does not list the pack's components"
