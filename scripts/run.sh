#!/bin/sh
# Installs what is missing, builds the release build and runs the main job: the gallery in a
# real window when there is a display, otherwise its forms rendered to PNG files. Runs from any
# folder: the gallery starts in the caller's folder, so its arguments and the pictures it
# prints are where the caller expects them.
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
sh "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOG_TESTS=OFF
cmake --build "$root/build"
exec "$root/build/bin/gallery" "$@"
