# One GoogleTest executable per layer:
#   tintwave_add_test(NAME SOURCES a.cpp b.cpp LIBS tintwave::engine [QT])
# QT runs the tests on the offscreen platform unless QT_QPA_PLATFORM names another.
include(GoogleTest)
function(tintwave_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TINTWAVE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TINTWAVE_SHARED_DATA="${PROJECT_SOURCE_DIR}/../shared/testdata")
  tintwave_warnings(${name})
  if(ARG_QT)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/OffscreenPlatform.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Core)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
