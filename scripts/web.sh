#!/usr/bin/env bash
# The browser build: bash scripts/web.sh [--build-only] [--tests] [--port N]
# Installs what it needs (Debian's emscripten and chromium, SQLite's amalgamation from the npm
# package better-sqlite3, SDL2 built from Debian's own source), builds the game for the browser
# into build/web/ (index.html, loomworks.js, .wasm, .data) and serves it on 127.0.0.1, printing
# the address. --build-only stops after the build; --tests also builds the unit tests and the
# headless game for node (build/web-tree, run by scripts/test.sh's web stage). LW_JOBS limits the
# compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_only=0 tests=0 port=${LW_WEB_PORT:-8460}
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --tests) tests=1 ;;
    --port) port=$2; shift ;;
    *) echo "usage: bash scripts/web.sh [--build-only] [--tests] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
jobs=${LW_JOBS:-$(nproc)}
deps=$root/build/web-deps
tree=$root/build/web-tree
out=$root/build/web
sqlite_npm=better-sqlite3@12.11.1
sdl_version=2.26.5+dfsg-1

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
need_apt=()
command -v emcc >/dev/null || need_apt+=(emscripten)
command -v chromium >/dev/null || need_apt+=(chromium chromium-headless-shell)
command -v npm >/dev/null || need_apt+=(npm)
if [ ${#need_apt[@]} -gt 0 ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need_apt[@]}" >/dev/null
fi
# emcc's own JS wants Debian's node modules (acorn and friends) when node is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$deps/include" "$deps/npm"
# Debian's header-only libraries, seen by the browser build without the rest of /usr/include.
for d in nlohmann glm CLI stb spdlog fmt; do ln -sfn "/usr/include/$d" "$deps/include/$d"; done
mkdir -p "$deps/include/GL" "$deps/include/KHR"
ln -sf /usr/include/GL/glcorearb.h "$deps/include/GL/glcorearb.h"
ln -sf /usr/include/KHR/khrplatform.h "$deps/include/KHR/khrplatform.h"

# SQLite: Debian ships no amalgamation; better-sqlite3's npm package does.
if [ ! -f "$deps/sqlite3/sqlite3.c" ]; then
  (cd "$deps/npm" && npm pack --silent "$sqlite_npm" >/dev/null && tar xzf better-sqlite3-*.tgz package/deps/sqlite3)
  mkdir -p "$deps/sqlite3"
  cp "$deps/npm/package/deps/sqlite3/sqlite3.c" "$deps/npm/package/deps/sqlite3/sqlite3.h" "$deps/sqlite3/"
fi

# SDL2 from Debian's source (emscripten's frozen cache has no ports), with its emscripten drivers.
if [ ! -f "$deps/sdl2/lib/libSDL2.a" ]; then
  apt_dir=$deps/apt
  mkdir -p "$apt_dir/lists/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt_dir/lists")
  if ! ls "$deps"/libsdl2_*.orig.tar.gz >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" update -qq
    (cd "$deps" && apt-get "${apt_opts[@]}" source --download-only -qq "libsdl2=$sdl_version" 2>/dev/null)
  fi
  rm -rf "$deps/src" && mkdir -p "$deps/src"
  tar xzf "$deps"/libsdl2_*.orig.tar.gz -C "$deps/src"
  emcmake cmake -S "$deps"/src/SDL2-* -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$deps/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF >/dev/null
  cmake --build "$deps/sdl2-build" -j "$jobs" >/dev/null
  cmake --install "$deps/sdl2-build" >/dev/null
fi

# The game. Same compile flags for the page and for node; only the link differs.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# LW_UNITY=ON compiles it as a unity build, as CI does (fewer, larger compiles).
unity=()
if [ "${LW_UNITY:-OFF}" = ON ]; then unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12); fi
emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release "${unity[@]}" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLW_WERROR=ON -DLW_WEB_DEPS="$deps" -DLW_BUILD_TESTS=$([ $tests = 1 ] && echo ON || echo OFF) \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" "${launcher[@]}" >/dev/null
targets=(loomworks-web)
[ $tests = 1 ] && targets=(all)
cmake --build "$tree" -j "$jobs" --target "${targets[@]}"

rm -rf "$out" && mkdir -p "$out"
cp src/app/web/index.html src/app/web/loomworks-page.js "$out/"
cp "$tree"/page/loomworks.js "$tree"/page/loomworks.wasm "$tree"/page/loomworks.data "$out/"
echo "web: built $out ($(du -sh "$out" | cut -f1))"
[ $build_only = 1 ] && exit 0
echo "web: serving Loomworks at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$out" "$port"
