#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [release|asan|fuzz]
# release: optimised game, tool, benchmarks, tests (LW_UNIT_TESTS=OFF leaves out the unit tests;
#   LW_UNITY=ON compiles it as a unity build, as CI does);
# asan: clang, the unit tests and the libFuzzer targets under AddressSanitizer +
#   UndefinedBehaviorSanitizer, as a unity build;
# fuzz: only the libFuzzer targets of that same tree (build/asan/fuzz).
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
    unity=()
    if [ "${LW_UNITY:-OFF}" = ON ]; then unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12); fi
    cmake -S . -B build/release "${gen[@]}" "${common[@]}" "${unity[@]}" \
      -DLW_BUILD_UNIT_TESTS="${LW_UNIT_TESTS:-ON}" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
    cmake --build build/release -j "$jobs" ;;
  asan | fuzz)
    # clang's warnings are reported, not errors: the g++ release tree checks ours. A tree an
    # older build.sh configured with g++ is made anew (CMake cannot switch its compiler).
    if [ -f build/asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' build/asan/CMakeCache.txt; then
      rm -rf build/asan
    fi
    cmake -S . -B build/asan "${gen[@]}" "${common[@]}" -DLW_WERROR=OFF \
      -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" \
      -DLW_SANITIZE=ON -DLW_BUILD_FUZZ=ON -DLW_BUILD_BENCH=OFF -DLW_BUILD_APP=OFF \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 >/dev/null
    if [ "$kind" = fuzz ]; then
      cmake --build build/asan -j "$jobs" --target lw_fuzz
    else
      cmake --build build/asan -j "$jobs"
    fi ;;
  *) echo "unknown build kind: $kind (release, asan or fuzz)" >&2; exit 2 ;;
esac
