#!/usr/bin/env bash
# Long fuzzing: every fuzz target for HOURS (default 2) in parallel, each growing its own corpus
# in build-fuzz/fuzz/found/. A finding is left as build-fuzz/fuzz/<target>-crash-*; copy it
# into fuzz/corpus/<target>/ once it is mended, so the normal builds replay it for ever.
#   tools/fuzz.sh [HOURS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:-2}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBALLFALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  > build-fuzz.configure.log
cmake --build build-fuzz -j "$(nproc)" --target fuzz_targets
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(cd fuzz/corpus && ls))
seconds=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/fuzz/found/$target"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/fuzz/$target-" \
    "build-fuzz/fuzz/found/$target" "fuzz/corpus/$target" > "build-fuzz/fuzz/$target.log" 2>&1 &
done
wait
grep -H -E "stat::number_of_executed_units|ERROR" build-fuzz/fuzz/*.log || true
ls build-fuzz/fuzz/*-crash-* build-fuzz/fuzz/*-timeout-* build-fuzz/fuzz/*-oom-* 2>/dev/null &&
  { echo "fuzz: findings above"; exit 1; } || echo "fuzz: no finding"
