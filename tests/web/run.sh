#!/usr/bin/env bash
# The browser build's tests: a headless run of the wasm game under Node, then the phone test in
# headless Chromium, served from the deployable folder DIR/deploy. Pictures go to DIR/web-test.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=${1:-build-web}
runner="$PWD/tests/web/headless.cjs"
if grep -q '^BALLFALL_WEB_BULLET_SIMD:STRING=sse' "$dir/CMakeCache.txt"; then
  echo "-- Bullet's SSE paths as WebAssembly SIMD"
  log=$(node --no-experimental-fetch "$dir/bullet_simd_rows.js" 2>&1) || {
    echo "$log"; echo "FAIL Bullet's solver does not take its SIMD rows"; exit 1; }
  echo "ok   $log"
fi
echo "-- headless wasm run under Node: the bot plays level 1"
# The packed content is found beside the page, from the folder Node runs in.
log=$(cd "$dir/app" && node --no-experimental-fetch "$runner" --headless --autoplay \
        --frames 900 --seed 7 2>&1) || { echo "$log"; echo "FAIL headless wasm run"; exit 1; }
if ! grep -q "LevelCompleted 1" <<< "$log"; then
  echo "$log"
  echo "FAIL headless wasm run: level 1 not won"
  exit 1
fi
echo "ok   headless wasm run wins level 1"
# Every language's texts drawn from the packed faces and, for a CJK language, the faces the page
# fetches for it (all cut to what is shown).
for lang in ja ko zh-Hans zh-Hant ru sv; do
  log=$(cd "$dir/app" && node --no-experimental-fetch "$runner" --headless --lang "$lang" \
          --frames 30 2>&1) || { echo "$log"; echo "FAIL headless wasm run in $lang"; exit 1; }
  if grep "no face draws" <<< "$log"; then
    echo "FAIL the browser build has no glyph for a character of the $lang texts"
    exit 1
  fi
done
echo "ok   every language's characters are in the packed fonts"
echo "-- phone profile in headless Chromium"
node tests/web/phone.test.mjs "$dir/deploy" "$dir/web-test"
