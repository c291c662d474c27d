#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end tests, the same
# unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, a short fuzzing run of every
# fuzz target, and a smoke run of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
stage() { echo; echo "=== $1 ($(( $(date +%s) - start )) s)"; }

stage "dependencies"
bash scripts/install-deps.sh
stage "format"
bash scripts/check-format.sh
stage "release build"
bash scripts/build.sh release
stage "release tests"
(cd build/release && ctest --output-on-failure -j "$(nproc)")
stage "sanitizer build"
bash scripts/build.sh asan
stage "sanitizer tests"
(cd build/asan && ctest --output-on-failure -j "$(nproc)" -E '^e2e_')
stage "fuzzing"
bash scripts/build.sh fuzz
bash fuzz/run.sh build/fuzz "${LW_FUZZ_SECONDS:-15}"
stage "benchmark smoke"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.001 >/dev/null
done
stage "done"
