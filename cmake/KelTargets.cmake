# One static library per folder of src/; every header is included as "folder/File.h" from src/.
#
#   kel_library(name SOURCES ... [RESOURCES ...] [PUBLIC deps...] [PRIVATE deps...])
#
# PUBLIC deps are part of the library's door (their headers appear in its headers); PRIVATE deps
# are used inside only. With KEL_SANITIZE set, a library is built with those sanitizers. A library
# may link only libraries made before it: the folders of src/ are added in dependency order, so a
# link to a later folder is a layering fault. kel_check_layers() at the end of the top-level list
# reports every such link.
function(kel_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;RESOURCES;PUBLIC;PRIVATE")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kel_library(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR "kel_library(${name}): no values after ${ARG_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "kel_library(${name}): SOURCES is required")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
  target_compile_options(${name} PRIVATE ${KEL_SANITIZE_OPTIONS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})

  get_property(made GLOBAL PROPERTY KEL_LIBRARIES)
  set_property(GLOBAL PROPERTY KEL_LIBRARY_DEPS_${name} ${ARG_PUBLIC} ${ARG_PRIVATE})
  set_property(GLOBAL PROPERTY KEL_LIBRARY_BEFORE_${name} ${made})
  set_property(GLOBAL APPEND PROPERTY KEL_LIBRARIES ${name})
endfunction()

# Fails the configuration when a library links one made after it.
function(kel_check_layers)
  get_property(libraries GLOBAL PROPERTY KEL_LIBRARIES)
  set(faults "")
  foreach(library IN LISTS libraries)
    get_property(deps GLOBAL PROPERTY KEL_LIBRARY_DEPS_${library})
    get_property(before GLOBAL PROPERTY KEL_LIBRARY_BEFORE_${library})
    foreach(dep IN LISTS deps)
      if(dep IN_LIST libraries AND NOT dep IN_LIST before)
        list(APPEND faults "${library} -> ${dep}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Libraries that link a library of a later folder:\n  ${text}")
  endif()
endfunction()

# One executable per test file group; every gtest case becomes a ctest entry. The offscreen
# platform, the db/ sources and the output folder are compiled into test_support as defaults
# (gtest_discover_tests splits an ENVIRONMENT list at its semicolons, so only the first variable
# would arrive); a variable set in the environment still wins. A table case is named by its
# suite's name generator alone (CaseLabel, EngineName): NO_PRETTY_VALUES keeps the printed
# parameter, raw bytes and addresses, out of its ctest name.
#
#   kel_test(name SOURCES ... [DEPS ...] [ENGINES sqlite postgres] [ON_SERVER])
#
# ENGINES registers every case once per engine (named Case@sqlite, Case@postgres): the program
# runs with --kel-engine=<engine> and every TestDatabase it makes is on that engine. ON_SERVER is
# for suites whose cases choose their engine themselves (EngineTest): they may need the server
# too. Cases on the server need the run's test server, which ctest starts once (kel_test_server).
function(kel_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "ON_SERVER;SERIAL" "" "SOURCES;DEPS;ENGINES")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kel_test(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM test_pch)
  # SERIAL: cases that measure contention or a time-out run with nothing else beside them, since a
  # machine saturated by the rest of the suite can stall a server answer past any bound they set.
  set(serial "")
  if(ARG_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  set(server "")
  if(KEL_TEST_ON_SERVER)
    set(server FIXTURES_REQUIRED kel_test_server)
  endif()
  if(NOT ARG_ENGINES)
    set(properties ${serial})
    if(ARG_ON_SERVER)
      list(APPEND properties ${server})
    endif()
    if(properties)
      set(properties PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${properties})
    return()
  endif()
  foreach(engine IN LISTS ARG_ENGINES)
    if(NOT engine MATCHES "^(sqlite|postgres)$")
      message(FATAL_ERROR "kel_test(${name}): unknown engine ${engine} (sqlite or postgres)")
    endif()
    if(engine STREQUAL "postgres" AND NOT KEL_TEST_ON_SERVER)
      continue()
    endif()
    set(properties ${serial})
    if(engine STREQUAL "postgres")
      list(APPEND properties ${server})
    endif()
    if(properties)
      set(properties PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      EXTRA_ARGS --kel-engine=${engine} TEST_SUFFIX "@${engine}" ${properties})
  endforeach()
endfunction()
