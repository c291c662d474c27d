#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the end-to-end tests of the optimised
# binaries, the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, a short fuzzing run
# of every fuzz target, and a smoke run of the benchmarks. Two trees: the optimised one (a unity
# build, g++, warnings as errors) and the sanitizer one (clang), which holds the unit tests and the
# fuzz targets. (The unit tests run once, in the sanitizer tree; `scripts/build.sh release` alone
# still builds them for a developer's ctest.)
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
stage() { echo; echo "=== $1 ($(( $(date +%s) - start )) s)"; }

stage "dependencies"
bash scripts/install-deps.sh
stage "format"
bash scripts/check-format.sh
stage "layers"
python3 scripts/check-layers.py
stage "release build"
LW_UNIT_TESTS=OFF LW_UNITY=ON bash scripts/build.sh release
stage "end-to-end tests"
(cd build/release && ctest --output-on-failure -j "$(nproc)")
stage "sanitizer build (unit tests and fuzz targets)"
bash scripts/build.sh asan
stage "unit tests (sanitizers)"
(cd build/asan && ctest --output-on-failure -j "$(nproc)" -E '^e2e_')
stage "fuzzing"
bash fuzz/run.sh build/asan/fuzz "${LW_FUZZ_SECONDS:-15}"
stage "benchmark smoke"
# From another working folder: a benchmark finds its assets wherever it is started.
elsewhere=$(mktemp -d)
for b in "$PWD"/build/release/bench/bench_*; do
  [ -x "$b" ] && (cd "$elsewhere" && "$b" --benchmark_min_time=0.001 >/dev/null)
done
rmdir "$elsewhere"
stage "browser build (wasm: the page, the headless game and the unit tests for node)"
LW_UNITY=ON bash scripts/web.sh --build-only --tests
stage "unit tests under node (wasm)"
bash tests/web/node_unit_tests.sh build/web-tree
stage "native versus wasm: a scripted first hour"
bash tests/web/native_vs_wasm.sh build/release/src/app/loomworks build/web-tree/src/app/loomworks.js
stage "browser tests (headless Chromium)"
(cd build/web-deps/npm && [ -d node_modules/playwright-core ] || npm install --silent --no-save --prefix . playwright-core@1 >/dev/null)
node --test tests/web/
stage "done"
