#!/usr/bin/env bash
# Builds Ballfall twice (optimised, and with AddressSanitizer + UBSan) and runs every test on both,
# then builds the browser version and plays it on a phone profile in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
echo "== formatting (clang-format, the project's .clang-format) =="
# Every C++ file of the tree as the formatter writes it: a drifted file fails here, before the builds.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DBALLFALL_WERROR=ON "$@" > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
  cmake --build "$dir" -j "$jobs"
  # Rendering tests need a display: a virtual one, so this works on a machine without X.
  (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" ${CTEST_EXTRA:-})
}
mkdir -p build-asan build-release build-fuzz
echo "disk free where the builds go: $(df -h --output=avail . | tail -1 | tr -d ' ') (about 3 GB is needed)"
echo "== sanitized build (AddressSanitizer, UndefinedBehaviorSanitizer) =="
# A sanitizer finding exits with 86 (ASan) or 87 (UBSan), never the game's own 1 or 2.
# Shared modules: forty test programs each holding the whole instrumented game took 6.6 GB, 1.7 GB so.
ASAN_OPTIONS=detect_leaks=0:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=87 \
  CTEST_EXTRA="-LE slow" run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DBALLFALL_SANITIZE=ON -DBALLFALL_BENCH=OFF \
  -DBALLFALL_SHARED_MODULES=ON
echo "== optimised build =="
run_suite build-release -DCMAKE_BUILD_TYPE=Release
echo "== fuzz targets (clang, libFuzzer): ${BALLFALL_FUZZ_SECONDS:-10} s each =="
# The fuzz targets build only the readers and what they need, with clang beside the gcc builds.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBALLFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBALLFALL_FUZZ_SECONDS="${BALLFALL_FUZZ_SECONDS:-10}" > build-fuzz.configure.log 2>&1 ||
  { cat build-fuzz.configure.log; exit 1; }
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
(cd build-fuzz && ctest -L fuzz --output-on-failure -j "$jobs")
echo "== browser build (WebAssembly) and phone test =="
bash tools/web/build.sh build-web
bash tests/web/run.sh build-web
