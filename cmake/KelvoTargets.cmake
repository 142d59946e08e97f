# Shared helpers: every library is its folder's sources; its tests are tests/*.cpp beside it.

function(kelvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# kelvo_library(<name> [SUBDIRS_ONLY] [SUBDIRS d1 d2 ...] [DEPS ...] [PRIVATE_DEPS ...])
# Sources are the .cpp files directly in the folder (unless SUBDIRS_ONLY) and in the listed subfolders;
# the folder is the include root either way.
function(kelvo_library name)
  cmake_parse_arguments(ARG "SUBDIRS_ONLY" "" "SUBDIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(globs)
  if(NOT ARG_SUBDIRS_ONLY)
    set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    # Headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kelvo_warnings(${name})
endfunction()

# kelvo_tests(<library> [DIR tests] [NAME exe] [DEPS ...]): a test program registered with ctest.
function(kelvo_tests lib)
  if(NOT KELVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR;NAME" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR tests)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe ${lib}Tests)
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # KelvoTestTools.hpp: tests that need an outside tool fail without it under CI.
  target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
  target_compile_definitions(${exe} PRIVATE
    KELVO_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/fixtures"
    KELVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  kelvo_warnings(${exe})
  # The OpenGL driver keeps allocations past its own teardown; lsan-treiber.supp names its libraries.
  gtest_discover_tests(${exe} DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-treiber.supp;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
