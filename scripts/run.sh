#!/bin/sh
# Installs what is missing, builds the release build and runs the main job.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOG_TESTS=OFF
cmake --build build
./build/bin/vog-form check examples/Example.dfm
./build/bin/vog-form convert examples/Example.dfm
