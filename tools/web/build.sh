#!/usr/bin/env bash
# Builds the browser version into DIR (default build-web): DIR/app holds index.html,
# ballfall.js, ballfall.wasm and ballfall.data. SQLite is compiled once into DIR/web-deps and
# kept there; Bullet's source is the desktop builds' (cmake/Bullet.cmake). Each module compiles
# in batches of files (a unity build), which keeps the browser build a small part of the test
# command; should a batch not compile, the build says so and goes on file by file. DIR/deploy
# is then the folder to put on a host (tools/web/deploy.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-web}
# emcc's JavaScript optimiser needs Debian's node modules (acorn), which Node does not look in.
export NODE_PATH=${NODE_PATH:-$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')" | xargs dirname)}
configure() {
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBALLFALL_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DCMAKE_UNITY_BUILD="$1" -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
    > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
}
mkdir -p "$dir"
configure ON
# With Bullet's SSE paths on, also the check that its solver takes them (tests/web/run.sh).
targets=(ballfall)
if grep -q '^BALLFALL_WEB_BULLET_SIMD:STRING=sse' "$dir/CMakeCache.txt"; then
  targets+=(bullet_simd_rows)
fi
if ! cmake --build "$dir" -j "${BALLFALL_JOBS:-6}" --target "${targets[@]}"; then
  echo "web build: a batch of files does not compile together (two files share a file-local" \
       "name, see above); building file by file" >&2
  configure OFF
  cmake --build "$dir" -j "${BALLFALL_JOBS:-6}" --target "${targets[@]}"
fi
# The folder a host serves: hashed names, precompressed twins, the service worker and the icons.
node tools/web/deploy.mjs "$dir/app" "$dir/deploy"
