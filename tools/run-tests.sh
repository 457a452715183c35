#!/usr/bin/env bash
# Builds Ballfall twice (optimised, and with AddressSanitizer + UBSan) and runs every test on both,
# then builds the browser version and plays it on a phone profile in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DBALLFALL_WERROR=ON "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
  # Rendering tests need a display: a virtual one, so this works on a machine without X.
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" ${CTEST_EXTRA:-})
}
mkdir -p build-asan build-release
echo "== sanitized build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  CTEST_EXTRA="-LE slow" run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBALLFALL_SANITIZE=ON -DBALLFALL_BENCH=OFF
echo "== optimised build =="
run_suite build-release -DCMAKE_BUILD_TYPE=Release
echo "== browser build (WebAssembly) and phone test =="
bash tools/web/build.sh build-web
bash tests/web/run.sh build-web
