# Shared helpers: every library is its folder's sources; its tests are tests/*.cpp beside it.

function(kelvo_warnings target)
  # A kind added to an enum and left out of a switch over it stops the build rather than falling through.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror=switch)
  # GCC names every member a designated initializer leaves out when its braces are an argument, which
  # is how records are written here; the members left out take their defaults, as the language says.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  endif()
endfunction()

# Build speed, switched by KELVO_PCH and KELVO_UNITY_TESTS (root CMakeLists.txt) and applied here only.
# Precompiled headers come in families by what a target can see: the standard library for everything,
# the JSON value above KelvoJSON, the CAD points, geometry and document above KelvoCADModel, Qt Widgets
# in the Qt layer, GoogleTest in test programs. One PCH per family is built and reused by its targets;
# KelvoJSON and KelvoCADModel build their own (the family's carrier links them).
set(KELVO_PCH_STD
  <algorithm> <array> <charconv> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <mutex> <numbers> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>)
set(KELVO_PCH_JSON ${CMAKE_SOURCE_DIR}/KelvoInteropKit/json/JSONValue.hpp)
set(KELVO_PCH_CAD ${CMAKE_SOURCE_DIR}/KelvoCAD/basis/CADPoint.hpp ${CMAKE_SOURCE_DIR}/KelvoCAD/basis/CADGeometrie.hpp
  ${CMAKE_SOURCE_DIR}/KelvoCAD/model/CADDocument.hpp)
set(KELVO_PCH_QT <QApplication> <QObject> <QPainter> <QString> <QWidget>)
set(KELVO_PCH_TEST <gtest/gtest.h>)

# Whether `target` links `wanted`, directly or through our own libraries.
function(_kelvo_reicht_an out target wanted)
  set(offen ${target})
  set(gesehen)
  while(offen)
    list(POP_FRONT offen t)
    if(t IN_LIST gesehen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND gesehen ${t})
    get_target_property(typ ${t} TYPE)
    set(libs)
    if(NOT typ STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direkt ${t} LINK_LIBRARIES)
      if(direkt)
        list(APPEND libs ${direkt})
      endif()
    endif()
    get_target_property(schnitt ${t} INTERFACE_LINK_LIBRARIES)
    if(schnitt)
      list(APPEND libs ${schnitt})
    endif()
    foreach(l IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(l STREQUAL wanted)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      list(APPEND offen ${l})
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# GLib's pkg-config files hand on -pthread, which only defines _REENTRANT when compiling (glibc needs
# no flag); a define the precompiled headers lack would keep a library from using them.
function(kelvo_ohne_pthread)
  foreach(t IN LISTS ARGN)
    get_target_property(optionen ${t} INTERFACE_COMPILE_OPTIONS)
    if(optionen)
      list(REMOVE_ITEM optionen -pthread)
      set_target_properties(${t} PROPERTIES INTERFACE_COMPILE_OPTIONS "${optionen}")
    endif()
  endforeach()
endfunction()

# kelvo_speed(<target> [TEST]): the target's PCH family and, for a test program or (KELVO_UNITY_LIBS) a
# library, unity batches.
function(kelvo_speed target)
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if((ARG_TEST AND KELVO_UNITY_TESTS) OR (NOT ARG_TEST AND KELVO_UNITY_LIBS))
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELVO_UNITY_BATCH})
    # In a batch every source is an included file, so GCC would take a type in an anonymous namespace
    # (a test fixture, a helper of a library file) as a header's and warn on each type that uses it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(ARG_TEST AND KELVO_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${KELVO_TEST_OPTIMIZE})
  endif()
  if(NOT KELVO_PCH)
    return()
  endif()
  _kelvo_reicht_an(qt ${target} Qt6::Widgets)
  _kelvo_reicht_an(cad ${target} KelvoCADModel)
  _kelvo_reicht_an(json ${target} KelvoJSON)
  set(familie std)
  set(kopf ${KELVO_PCH_STD})
  set(anker)
  if(json OR target STREQUAL "KelvoJSON")
    set(familie json)
    list(APPEND kopf ${KELVO_PCH_JSON})
    set(anker KelvoJSON)
  endif()
  if(cad OR target STREQUAL "KelvoCADModel")
    set(familie cad)
    list(APPEND kopf ${KELVO_PCH_CAD})
    set(anker KelvoCADModel)
  endif()
  if(qt)
    set(familie qt)
    list(APPEND kopf ${KELVO_PCH_QT})
    list(APPEND anker Qt6::Widgets)
  endif()
  if(ARG_TEST)
    string(APPEND familie _test)
    list(APPEND kopf ${KELVO_PCH_TEST})
    list(APPEND anker GTest::gtest)
  endif()
  # A header precompiled without -fPIC does not fit a position-independent library.
  get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
  if(pic)
    string(APPEND familie _pic)
  endif()
  # A header that no longer fits its precompiled form is parsed as text; the warning says so.
  target_compile_options(${target} PRIVATE -Winvalid-pch)
  # The libraries whose own headers are in a family cannot reuse it (the carrier links them).
  if(target STREQUAL "KelvoJSON" OR target STREQUAL "KelvoCADModel")
    target_precompile_headers(${target} PRIVATE ${kopf})
    return()
  endif()
  set(spender KelvoPCH_${familie})
  if(NOT TARGET ${spender})
    set(leer ${CMAKE_BINARY_DIR}/pch/${spender}.cpp)
    file(WRITE ${leer} "// Carries the ${familie} precompiled headers.\n")
    add_library(${spender} OBJECT ${leer})
    set_target_properties(${spender} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(pic)
      set_target_properties(${spender} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    target_link_libraries(${spender} PRIVATE ${anker})
    kelvo_warnings(${spender})
    target_compile_options(${spender} PRIVATE -Winvalid-pch)
    if(ARG_TEST AND KELVO_TEST_OPTIMIZE)
      # A precompiled header holds only with the optimisation it was made with.
      target_compile_options(${spender} PRIVATE ${KELVO_TEST_OPTIMIZE})
    endif()
    target_precompile_headers(${spender} PRIVATE ${kopf})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${spender})
endfunction()

# kelvo_library(<name> [SUBDIRS_ONLY] [PIC] [SUBDIRS d1 d2 ...] [DEPS ...] [PRIVATE_DEPS ...] [UNITY_SKIP f1 ...])
# Sources are the .cpp files directly in the folder (unless SUBDIRS_ONLY) and in the listed subfolders;
# Every include names its path from the repository root, the one include folder of every target. UNITY_SKIP names sources (relative to the folder) compiled
# alone in a unity build: a file-local name of theirs is also another file's, or they have a
# `using namespace` outside a function (scripts/check-unity-names.py finds both). PIC: compiled
# position-independent, for a library the shared library takes in.
function(kelvo_library name)
  cmake_parse_arguments(ARG "SUBDIRS_ONLY;PIC" "" "SUBDIRS;DEPS;PRIVATE_DEPS;UNITY_SKIP" ${ARGN})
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
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kelvo_warnings(${name})
  if(ARG_PIC)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  kelvo_speed(${name})
  # Also without unity batches: the name check below runs in every build with tests, so a clash
  # shows before a batched build meets it.
  set(alleine)
  foreach(f IN LISTS ARG_UNITY_SKIP)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${f})
      message(FATAL_ERROR "${name}: UNITY_SKIP names ${f}, which is not there")
    endif()
    list(APPEND alleine ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  if(alleine)
    set_source_files_properties(${alleine} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  # scripts/check-unity-names.py checks the batched sources for file-local names that would meet.
  set(gebuendelt)
  foreach(f IN LISTS sources)
    if(NOT f IN_LIST alleine)
      file(RELATIVE_PATH f ${CMAKE_CURRENT_SOURCE_DIR} ${f})
      list(APPEND gebuendelt ${f})
    endif()
  endforeach()
  list(JOIN gebuendelt "," gebuendelt)
  set_property(GLOBAL APPEND PROPERTY KELVO_UNITY_LIBS_SOURCES
    "${name}=${CMAKE_CURRENT_SOURCE_DIR}:${gebuendelt}")
endfunction()

# kelvo_tests(<library> [RECURSE] [DIR tests] [NAME exe] [DEPS ...] [EXTRA glob ...] [EXCLUDE file ...]
#             [ONLY glob ...]): a test program registered with ctest. Its sources are DIR's .cpp files
# without those EXCLUDE names (relative to DIR), plus the EXTRA files or globs (relative to DIR); with
# ONLY, just the files or globs it names (relative to DIR). Its fixtures lie in DIR/fixtures.
# RECURSE takes the sources of the folder's subfolders too, except probe/ and fixtures/, which hold
# programs and data of their own.
function(kelvo_tests lib)
  if(NOT KELVO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "RECURSE" "DIR;NAME" "DEPS;EXTRA;EXCLUDE;ONLY" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR tests)
  endif()
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  set(unity_dir ${dir})
  if(ARG_ONLY)
    # Several programs from one folder, or one program from folders beside each other.
    set(sources)
  elseif(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "^${dir}/(.*/)?(probe|fixtures)/")
    # check-unity-names.py reads a folder ending in /** the same way.
    set(unity_dir ${dir}/**)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  foreach(f IN LISTS ARG_EXCLUDE)
    if(NOT EXISTS ${dir}/${f})
      message(FATAL_ERROR "kelvo_tests: EXCLUDE names ${ARG_DIR}/${f}, which is not there")
    endif()
    list(REMOVE_ITEM sources ${dir}/${f})
  endforeach()
  foreach(g IN LISTS ARG_ONLY ARG_EXTRA)
    file(GLOB more CONFIGURE_DEPENDS ${dir}/${g})
    list(APPEND sources ${more})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(exe ${lib}Tests)
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${lib} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  # testsupport/KelvoTestTools.hpp: tests that need an outside tool fail without it under CI.
  target_link_libraries(${exe} PRIVATE KelvoTestSupport KelvoTestWaechter)
  target_compile_definitions(${exe} PRIVATE
    KELVO_FIXTURES_DIR="${dir}/fixtures"
    KELVO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KELVO_XVFB="${CMAKE_SOURCE_DIR}/testsupport/kelvo-xvfb"
    KELVO_FAKE_FILE_MANAGER="${CMAKE_SOURCE_DIR}/testsupport/fake-file-manager.py")
  kelvo_warnings(${exe})
  kelvo_speed(${exe} TEST)
  # scripts/check-unity-names.py checks these folders for helpers that would meet in one batch.
  if(ARG_EXTRA OR ARG_EXCLUDE OR ARG_ONLY)
    # Not one folder's files: the program's own list (relative to DIR) is checked.
    set(eigene)
    foreach(f IN LISTS sources)
      file(RELATIVE_PATH f ${dir} ${f})
      list(APPEND eigene ${f})
    endforeach()
    list(JOIN eigene "," eigene)
    set_property(GLOBAL APPEND PROPERTY KELVO_UNITY_TEST_DIRS "test:${exe}=${dir}:${eigene}")
  else()
    set_property(GLOBAL APPEND PROPERTY KELVO_UNITY_TEST_DIRS ${unity_dir})
  endif()
  kelvo_register_tests(${exe})
endfunction()

# kelvo_register_tests(<exe>): the program's tests in ctest. With KELVO_TEST_SHARDS at 0 every test
# case is an entry of its own (found by running the program after the link); with N > 0 the program
# runs as N processes that split its cases between them (GoogleTest sharding). One process per case
# spends most of its time starting up (sanitizer set-up, loading and static set-up of a large
# program), so the shards are what keeps a full run affordable on few cores.
# The OpenGL driver keeps allocations past its own teardown; lsan-treiber.supp names its libraries.
# GCC 12's runtime misreads the dynamic TLS blocks of loaded drivers as old glibc headers when it
# intercepts __tls_get_addr, and the leak check's tracer then dies at exit now and then.
function(kelvo_register_tests exe)
  # A program of its own (not made by kelvo_tests) would otherwise leave a hung case to ctest's limit.
  get_target_property(gelinkt ${exe} LINK_LIBRARIES)
  if(NOT "KelvoTestWaechter" IN_LIST gelinkt)
    message(FATAL_ERROR "kelvo_register_tests: ${exe} does not link KelvoTestWaechter")
  endif()
  set(env "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-treiber.supp" "UBSAN_OPTIONS=print_stacktrace=1")
  if(KELVO_TEST_SHARDS GREATER 0)
    math(EXPR last "${KELVO_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${exe}.${index} COMMAND ${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${exe}.${index} PROPERTIES LABELS ${exe}
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${KELVO_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    gtest_discover_tests(${exe} DISCOVERY_MODE POST_BUILD DISCOVERY_TIMEOUT 120 PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()
