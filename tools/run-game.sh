#!/usr/bin/env bash
# Builds Ballfall and opens the game window. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build-release -j "$(nproc)" --target ballfall
exec ./build-release/app/ballfall "$@"
