#!/usr/bin/env bash
# Builds the browser version into DIR (default build-web): DIR/app holds index.html,
# ballfall.js, ballfall.wasm and ballfall.data. Bullet and SQLite are compiled once into
# DIR/web-deps and kept there.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-web}
# emcc's JavaScript optimiser needs Debian's node modules (acorn), which Node does not look in.
export NODE_PATH=${NODE_PATH:-$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')" | xargs dirname)}
mkdir -p "$dir"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBALLFALL_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)" --target ballfall
