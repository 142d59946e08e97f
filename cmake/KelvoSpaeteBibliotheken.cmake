# kelvo_spaet_laden(<exe> TARGETS <static library targets> LIBS <shared library files>): on x86-64 the
# program reaches the given shared libraries through entry points that load a library at its first
# call (scripts/deferred-libraries.py writes them from what the static libraries, and those they link,
# call; kelvocad-cli/start/SpaeteBibliotheken.cpp resolves them), and --as-needed leaves the libraries
# out of the program's list of needed ones. A library whose variables the code uses stays linked as
# before. Returns FALSE in <exe>_SPAET elsewhere, where the program links them as before.
function(kelvo_spaet_laden exe)
  cmake_parse_arguments(ARG "" "" "TARGETS;LIBS" ${ARGN})
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(${exe}_SPAET FALSE PARENT_SCOPE)
    return()
  endif()
  # Our static libraries, with those they link.
  set(offen ${ARG_TARGETS})
  set(archive)
  set(gesehen)
  while(offen)
    list(POP_FRONT offen t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(t IN_LIST gesehen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND gesehen ${t})
    get_target_property(typ ${t} TYPE)
    if(typ STREQUAL "STATIC_LIBRARY")
      list(APPEND archive $<TARGET_FILE:${t}>)
      get_target_property(direkt ${t} LINK_LIBRARIES)
      if(direkt)
        list(APPEND offen ${direkt})
      endif()
    endif()
    get_target_property(schnitt ${t} INTERFACE_LINK_LIBRARIES)
    if(schnitt)
      list(APPEND offen ${schnitt})
    endif()
  endwhile()
  set(bibliotheken)
  set(abhaengig)
  foreach(lib IN LISTS ARG_LIBS)
    if(TARGET ${lib})
      list(APPEND bibliotheken --lib $<TARGET_FILE:${lib}>)
      list(APPEND abhaengig ${lib})
    else()
      list(APPEND bibliotheken --lib ${lib})
    endif()
  endforeach()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(eintritte ${CMAKE_CURRENT_BINARY_DIR}/${exe}-eintritte.cpp)
  add_custom_command(OUTPUT ${eintritte}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/deferred-libraries.py --out ${eintritte}
      ${bibliotheken} -- ${archive}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/deferred-libraries.py ${archive} ${abhaengig}
    COMMENT "Entry points of the libraries ${exe} loads when first called"
    VERBATIM)
  # The resolver is the same for every program; it is compiled once.
  if(NOT TARGET KelvoSpaetLader)
    add_library(KelvoSpaetLader OBJECT ${CMAKE_SOURCE_DIR}/kelvocad-cli/start/SpaeteBibliotheken.cpp)
    kelvo_warnings(KelvoSpaetLader)
  endif()
  target_sources(${exe} PRIVATE ${eintritte})
  target_link_libraries(${exe} PRIVATE KelvoSpaetLader ${CMAKE_DL_LIBS})
  target_link_options(${exe} PRIVATE -Wl,--as-needed)
  set(${exe}_SPAET TRUE PARENT_SCOPE)
endfunction()
