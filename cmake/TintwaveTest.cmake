# One GoogleTest executable per layer:
#   tintwave_add_test(NAME SOURCES a.cpp b.cpp LIBS tintwave::engine [QT])
# QT runs the tests on the offscreen platform so that widgets need no display.
include(GoogleTest)
function(tintwave_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TINTWAVE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TINTWAVE_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
  tintwave_warnings(${name})
  set(env "")
  if(ARG_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "${env}")
endfunction()
