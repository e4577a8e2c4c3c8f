# One static library per folder of src/; every header is included as "folder/File.h" from src/.
function(kel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;RESOURCES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One executable per test file group; every gtest case becomes a ctest entry.
# Tests run on the offscreen platform and find the database sources through KEL_DB_SOURCE.
function(kel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KEL_DB_SOURCE=${PROJECT_SOURCE_DIR}/db;KEL_TEST_OUTPUT=${PROJECT_BINARY_DIR}/test-output")
endfunction()
