#!/bin/sh
# Installs the Debian packages the build, the tests, the documentation and the demo need (only
# what is missing), and any further packages named as arguments. With nothing missing it prints
# nothing and needs no root. Otherwise it installs as root, or through sudo when that is there;
# when neither is possible it prints the command to run and fails.
#   sh scripts/setup.sh [PACKAGE...]
set -e
PACKAGES="$* cmake ninja-build g++ pkg-config googletest libgtest-dev libbenchmark-dev \
  libfreetype-dev libfontconfig-dev libpng-dev libpixman-1-dev libsdl2-dev libx11-dev \
  fonts-liberation2 fonts-dejavu-core xvfb xdotool xclip x11-apps dpkg-dev file doxygen"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
install="apt-get install -y -qq --no-install-recommends$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "setup.sh: these packages are missing:$missing" >&2
  echo "setup.sh: install them as root with: apt-get update && $install" >&2
  exit 1
fi
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$as_root env DEBIAN_FRONTEND=noninteractive $install
