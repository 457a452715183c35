# ballfall_module(NAME name SOURCES ... DEPS ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]): one library
# per folder (static, or shared with BALLFALL_SHARED_MODULES). DEPS are the project's modules it
# builds on; a third-party library goes in PUBLIC_LIBS when one of the module's own headers
# includes the library's headers, else in PRIVATE_LIBS, so no module sees a library it does not
# use through a neighbour (a static library still carries its private libraries to the link).
function(ballfall_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  foreach(dep IN LISTS M_DEPS)
    if(NOT dep MATCHES "^(engine|game|fixtures)_")
      message(FATAL_ERROR "${M_NAME}: '${dep}' is not a module of the project; a third-party "
                          "library goes in PUBLIC_LIBS or PRIVATE_LIBS")
    endif()
  endforeach()
  if(BALLFALL_SHARED_MODULES)
    add_library(${M_NAME} SHARED ${M_SOURCES})
  else()
    add_library(${M_NAME} STATIC ${M_SOURCES})
  endif()
  target_include_directories(${M_NAME} PUBLIC ${BALLFALL_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  set_property(GLOBAL APPEND PROPERTY BALLFALL_MODULES ${M_NAME})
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

# Writes the module graph as the build has it: one line per module, "name: its module deps", and
# a last line "game reaches: ..." with every module the game's executable links, directly or not.
# tools/module-graph.py turns it into the map's graph section (docs/ARCHITECTURE.md).
function(ballfall_write_module_graph file root)
  get_property(modules GLOBAL PROPERTY BALLFALL_MODULES)
  list(SORT modules)
  set(text "")
  foreach(module IN LISTS modules)
    get_target_property(links ${module} LINK_LIBRARIES)
    set(deps "")
    foreach(link IN LISTS links)
      if(link IN_LIST modules)
        list(APPEND deps ${link})
      endif()
    endforeach()
    list(SORT deps)
    list(JOIN deps " " deps)
    string(APPEND text "${module}: ${deps}\n")
  endforeach()
  set(reached "")
  set(queue ${root})
  while(queue)
    list(POP_FRONT queue target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST modules AND NOT link IN_LIST reached)
        list(APPEND reached ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  list(SORT reached)
  list(JOIN reached " " reached)
  string(APPEND text "game reaches: ${reached}\n")
  file(WRITE ${file} "${text}")
endfunction()
