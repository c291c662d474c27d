# The browser build (emscripten's toolchain file; scripts/web.sh configures it). Emscripten's
# frozen library cache has no ports, so the outside libraries come from what scripts/web.sh
# gathers into LW_WEB_DEPS: one folder of links to Debian's header-only libraries (include/),
# SQLite's amalgamation (sqlite3/) and SDL2 built from Debian's source (sdl2/).
set(LW_WEB_DEPS "${PROJECT_BINARY_DIR}/../web-deps" CACHE PATH "What scripts/web.sh gathered for the browser build")
get_filename_component(LW_WEB_DEPS "${LW_WEB_DEPS}" ABSOLUTE)
foreach(need include/nlohmann sqlite3/sqlite3.c sdl2/lib/libSDL2.a)
  if(NOT EXISTS "${LW_WEB_DEPS}/${need}")
    message(FATAL_ERROR "browser build: ${LW_WEB_DEPS}/${need} is missing (run bash scripts/web.sh --build-only)")
  endif()
endforeach()

# This libc++ lacks <coroutine>, std::bit_cast and floating-point <charconv>: src/compat/web fills
# them in, ahead of the toolchain's own headers.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/compat/web")
include_directories(SYSTEM "${LW_WEB_DEPS}/include")

# Wasm tail calls carry the routines' symmetric transfer. clang 14 with -mtail-call alone also
# turns ordinary sibling calls that pass a struct by value into return_call, and the callee then
# reads a copy from a frame that is gone (the native-versus-wasm comparison of a scripted first
# hour is the check). Sibling-call optimisation stays off.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fexceptions -mtail-call)
# clang reports unused constants that g++ does not, and calls the experimental coroutine traits
# (which src/compat/web names in std) deprecated; neither is a fault of the web build.
set(LW_WEB_WARNINGS -Wno-unused-const-variable -Wno-deprecated-experimental-coroutine)

# Programs for node (the headless game, the unit tests): the real file system, growing memory.
set(LW_NODE_LINK -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
add_library(spdlog::spdlog INTERFACE IMPORTED)
# Debian's spdlog over fmt, both header-only here.
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_COMPILE_DEFINITIONS
  "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")

add_library(lw_sqlite3 STATIC "${LW_WEB_DEPS}/sqlite3/sqlite3.c")
target_include_directories(lw_sqlite3 SYSTEM PUBLIC "${LW_WEB_DEPS}/sqlite3")
# One thread; no extension loading (no dlopen in the browser).
target_compile_definitions(lw_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(lw_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS lw_sqlite3)

add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LW_WEB_DEPS}/sdl2/include/SDL2"
  INTERFACE_LINK_LIBRARIES "${LW_WEB_DEPS}/sdl2/lib/libSDL2.a")
set(SDL2_FOUND TRUE)

set(GTest_FOUND FALSE)
if(LW_BUILD_TESTS AND EXISTS /usr/src/googletest/CMakeLists.txt)
  # GoogleTest from Debian's source, built here as the tests' library.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
endif()
