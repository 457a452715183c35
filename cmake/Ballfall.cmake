# ballfall_module(NAME name SOURCES ... DEPS ...): one library per folder (static, or
# shared with BALLFALL_SHARED_MODULES).
function(ballfall_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(BALLFALL_SHARED_MODULES)
    add_library(${M_NAME} SHARED ${M_SOURCES})
  else()
    add_library(${M_NAME} STATIC ${M_SOURCES})
  endif()
  target_include_directories(${M_NAME} PUBLIC ${BALLFALL_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  target_compile_definitions(${M_NAME} PUBLIC
    BALLFALL_SOURCE_DIR="${BALLFALL_SOURCE_DIR}"
    BALLFALL_VERSION="${PROJECT_VERSION}")
endfunction()

# ballfall_test(NAME name SOURCES ... DEPS ... [LABELS ...]): one GoogleTest executable, registered with CTest.
function(ballfall_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()
