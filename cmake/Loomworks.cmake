# With CMAKE_UNITY_BUILD (the sanitizer tree), a target's sources are compiled a dozen at a time
# as one file; names at file scope (anonymous namespaces included) must then be unique within a
# target. Sources with coroutine bodies stay on their own: g++ 12 mixes up the frames of two
# coroutines of the same name in one file.
function(lw_unity_exclusions)
  foreach(src ${ARGN})
    file(READ ${src} text)
    if(text MATCHES "co_await|co_return|co_yield")
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# lw_library(NAME DIR [DEPS...]): a static library of every .cpp under src/DIR.
function(lw_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  if(sources)
    if(CMAKE_UNITY_BUILD)
      lw_unity_exclusions(${sources})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${LW_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# lw_test(NAME DIR [DEPS...]): one test program of every .cpp under tests/DIR, run by CTest.
function(lw_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(CMAKE_UNITY_BUILD)
    lw_unity_exclusions(${sources})
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${LW_WARNINGS})
  if(LW_SANITIZE)
    # The sanitizer tree optimises the game's code a little (-O1, so the long tests run quickly)
    # but not the test bodies, which run once each and are most of its compile time.
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # EXPECT_THROW(static_cast<T>(value), …) evaluates a conversion only for its throw.
    target_compile_options(${name} PRIVATE -Wno-unused-value)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "LW_SOURCE_DIR=${PROJECT_SOURCE_DIR};LW_BINARY_DIR=${PROJECT_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1;TZ=UTC")
endfunction()
