# Fails when a ctest name carries more than its case's label: the printed parameter of a table
# case (raw bytes, heap addresses) would give one case another name on each engine and each run.
# Reads the test lists that gtest_discover_tests wrote under BUILD_DIR for this run.
#
#   cmake -DBUILD_DIR=<build> -P CaseNames.cmake
file(GLOB_RECURSE lists "${BUILD_DIR}/tests/*_tests.cmake")
set(count 0)
set(faults "")
foreach(list_file IN LISTS lists)
  file(READ "${list_file}" text)
  string(REGEX MATCHALL "add_test\\(\\[=\\[[^]]*\\]=\\]" names "${text}")
  foreach(name IN LISTS names)
    math(EXPR count "${count} + 1")
    string(REGEX REPLACE "^add_test\\(\\[=\\[(.*)\\]=\\]$" "\\1" name "${name}")
    if(name MATCHES "[# ]|GetParam|object <|0x[0-9a-fA-F]")
      string(APPEND faults "\n  ${name}")
    endif()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "No test list found under ${BUILD_DIR}/tests")
endif()
if(faults)
  message(FATAL_ERROR "Case names that carry more than their label:${faults}")
endif()
message(STATUS "${count} case names, each its label")
