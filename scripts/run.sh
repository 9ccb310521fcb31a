#!/bin/sh
# Installs what is missing, builds the release build and runs the main job: the gallery in a
# real window when there is a display, otherwise its forms rendered to PNG files.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOG_TESTS=OFF
cmake --build build
exec ./build/bin/gallery "$@"
