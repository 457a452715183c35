# The browser build's libraries, under the target names the desktop build finds them by.
# Header-only ones come from their Debian packages; SQLite and SQLiteCpp are compiled to
# WebAssembly from Debian's sources, inside the build tree (fetched and built once, then cached),
# and Bullet as on the desktop (cmake/Bullet.cmake).

# Compile flags, as measured with bench/web/frame_bench.mjs: the optimisation level, how C++
# exceptions are thrown (bad files are reported through exceptions in JSON and SQLite, so they
# must be catchable here too: "wasm" uses WebAssembly's own exceptions, "emulated" a JavaScript
# round trip around every call that may throw, Bullet's solver rows included), and SIMD.
# Measured on level 30 at 4x, side by side: wasm exceptions take the frame's median from 34 to
# 21 ms and the wasm from 3.30 to 2.93 MB; -O3 measured no faster than -O2 and is 3.5% larger;
# SIMD (2% larger) stays off: its speed was not measured apart from the noise.
# Bullet's SSE paths as WebAssembly SIMD (BALLFALL_WEB_BULLET_SIMD=sse, tools/bullet's browser
# patch) take a 300-ball heap's step from 0.80 to 0.66 ms under Node on one core (-18%) and
# level 30's frame median at 4x from 9.5 to 8.7 ms (median of 5 alternated runs on a loaded
# machine; its p99, 19.0 and 18.5 ms, within the noise), for 0.2% more wasm. Their SSE in the
# vector API too (sse-api) or the SIMD vector type (sse-vector3) gain 1-2% more on the step for
# 0.6% or 2.8% more wasm; -msimd128 on Bullet alone (autovec), or Bullet at -O3, took the step
# as long as the default does. A higher SSE level than -msse2 compiles Bullet to the same code.
set(BALLFALL_WEB_OPT "-O2" CACHE STRING "Optimisation flag of the browser build")
set(BALLFALL_WEB_EXCEPTIONS "wasm" CACHE STRING "C++ exceptions in the browser: wasm or emulated")
option(BALLFALL_WEB_SIMD "Build the browser version with WebAssembly SIMD" OFF)
set(BALLFALL_WEB_BULLET_SIMD "sse" CACHE STRING
    "Bullet's SIMD in the browser: off, autovec, sse, sse-api or sse-vector3")
set_property(CACHE BALLFALL_WEB_BULLET_SIMD PROPERTY STRINGS off autovec sse sse-api sse-vector3)
if(NOT BALLFALL_WEB_BULLET_SIMD MATCHES "^(off|autovec|sse|sse-api|sse-vector3)$")
  message(FATAL_ERROR "BALLFALL_WEB_BULLET_SIMD is ${BALLFALL_WEB_BULLET_SIMD}: "
                      "use off, autovec, sse, sse-api or sse-vector3")
endif()
set(BALLFALL_WEB_BULLET_OPT "" CACHE STRING "Bullet's optimisation flag in the browser (empty: the build's)")
set(CMAKE_C_FLAGS_RELEASE "${BALLFALL_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${BALLFALL_WEB_OPT} -DNDEBUG")
if(BALLFALL_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
if(BALLFALL_WEB_SIMD)
  add_compile_options(-msimd128)
  add_link_options(-msimd128)
endif()
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(BALLFALL_WEB_DEPS ${CMAKE_BINARY_DIR}/web-deps)
execute_process(
  COMMAND bash ${BALLFALL_SOURCE_DIR}/tools/web/fetch-sources.sh ${BALLFALL_WEB_DEPS}/src
  RESULT_VARIABLE fetch_result)
if(NOT fetch_result EQUAL 0)
  message(FATAL_ERROR "Cannot fetch the sources of the browser build's libraries")
endif()

# Only the header folders we use, so the host's other headers never reach emcc.
set(web_headers ${BALLFALL_WEB_DEPS}/include)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder IN ITEMS nlohmann glm)
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${web_headers}/stb)
  file(CREATE_LINK /usr/include/stb ${web_headers}/stb SYMBOLIC)
endif()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(glm::glm ALIAS web_headers)

# Debian links stb's implementations from libstb.so; here they are compiled in.
add_library(web_stb STATIC ${BALLFALL_SOURCE_DIR}/cmake/web/StbImplementations.c)
target_include_directories(web_stb SYSTEM PUBLIC ${web_headers}/stb)
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS web_stb)

# WebGL 2 comes with emscripten's GL headers. Sound needs no library: the page's Web Audio is
# reached from engine/audio's own JavaScript.
add_library(web_gl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS web_gl)

# Bullet: the same patched source package as the desktop build (cmake/Bullet.cmake).
include(${BALLFALL_SOURCE_DIR}/cmake/Bullet.cmake)

set(sqlitecpp_src ${BALLFALL_WEB_DEPS}/src/sqlitecpp)
add_library(web_sqlite STATIC ${sqlitecpp_src}/sqlite3/sqlite3.c)
target_include_directories(web_sqlite SYSTEM PUBLIC ${sqlitecpp_src}/sqlite3)
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(web_sqlite PRIVATE -w)
file(GLOB sqlitecpp_sources ${sqlitecpp_src}/src/*.cpp)
add_library(web_sqlitecpp STATIC ${sqlitecpp_sources})
target_include_directories(web_sqlitecpp SYSTEM PUBLIC ${sqlitecpp_src}/include)
target_compile_options(web_sqlitecpp PRIVATE -w)
target_link_libraries(web_sqlitecpp PUBLIC web_sqlite)
add_library(SQLiteCpp ALIAS web_sqlitecpp)
