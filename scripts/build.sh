#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [release|asan|fuzz]
# release: optimised game, tool, benchmarks, tests (LW_UNIT_TESTS=OFF leaves out the unit tests);
# asan: the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer, as a unity build;
# fuzz: the libFuzzer targets (clang).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${LW_JOBS:-$(nproc)}
gen=()
# Warnings are errors here (a plain cmake build only reports them); LW_CMAKE_ARGS adds options.
read -r -a extra <<<"${LW_CMAKE_ARGS:-}"
common=(-DLW_WERROR=ON "${extra[@]}")
if command -v ninja >/dev/null; then gen=(-G Ninja); fi
case "$kind" in
  release)
    cmake -S . -B build/release "${gen[@]}" "${common[@]}" -DLW_BUILD_UNIT_TESTS="${LW_UNIT_TESTS:-ON}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
    cmake --build build/release -j "$jobs" ;;
  asan)
    cmake -S . -B build/asan "${gen[@]}" "${common[@]}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
      -DLW_SANITIZE=ON -DLW_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 \
      -DLW_BUILD_APP=OFF >/dev/null
    cmake --build build/asan -j "$jobs" ;;
  fuzz)
    cmake -S fuzz -B build/fuzz "${gen[@]}" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1" >/dev/null
    cmake --build build/fuzz -j "$jobs" ;;
  *) echo "unknown build kind: $kind (release, asan or fuzz)" >&2; exit 2 ;;
esac
