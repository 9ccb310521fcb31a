#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need (only what is missing),
# and any further packages named as arguments.
#   sh scripts/setup.sh [PACKAGE...]
set -e
PACKAGES="$* cmake ninja-build g++ pkg-config googletest libgtest-dev libbenchmark-dev \
  libfreetype-dev libfontconfig-dev libpng-dev libpixman-1-dev libsdl2-dev libx11-dev \
  fonts-liberation2 fonts-dejavu-core xvfb xdotool x11-apps"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
fi
