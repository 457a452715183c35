# Bullet, compiled by our build from Debian's source package with our patch, for the desktop and
# the browser alike (the browser adds one that lets its SIMD run Bullet's SSE paths): the target
# ballfall_bullet. The source is fetched with apt-get source once per checkout into
# BALLFALL_DEPS_CACHE (kept outside the build trees, so every build tree of a checkout shares it)
# and is never committed.
set(BALLFALL_BULLET_VERSION "3.24+dfsg-2")
set(BALLFALL_BULLET_PATCH ${BALLFALL_SOURCE_DIR}/tools/bullet/skip-still-friction-rows.patch)
option(BALLFALL_BULLET_PATCHED "Apply tools/bullet's patch to Bullet (off: Debian's source as it is)" ON)
set(BALLFALL_DEPS_CACHE ${BALLFALL_SOURCE_DIR}/build-deps CACHE PATH
    "Where the sources our build compiles are unpacked")

set(bullet_patches "")
if(BALLFALL_BULLET_PATCHED)
  list(APPEND bullet_patches ${BALLFALL_BULLET_PATCH})
endif()
# The browser build's SIMD runs Bullet's SSE paths (cmake/Web.cmake), which need this one too.
if(EMSCRIPTEN AND NOT BALLFALL_WEB_BULLET_SIMD MATCHES "^(off|autovec)$")
  list(APPEND bullet_patches ${BALLFALL_SOURCE_DIR}/tools/bullet/sse-in-the-browser.patch)
endif()
# One unpacked tree per set of patches, named by their hashes chained in order.
set(bullet_root ${BALLFALL_DEPS_CACHE}/bullet-${BALLFALL_BULLET_VERSION})
set(patch_hash "")
foreach(patch IN LISTS bullet_patches)
  file(SHA256 ${patch} hash)
  if(NOT patch_hash STREQUAL "")
    string(SHA256 hash "${patch_hash}${hash}")
  endif()
  set(patch_hash ${hash})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch})
endforeach()
if(NOT patch_hash STREQUAL "")
  string(SUBSTRING ${patch_hash} 0 12 patch_hash)
  set(bullet_root ${bullet_root}-${patch_hash})
endif()
execute_process(
  COMMAND bash ${BALLFALL_SOURCE_DIR}/tools/bullet/fetch.sh ${BALLFALL_BULLET_VERSION}
          ${bullet_root} ${bullet_patches}
  RESULT_VARIABLE fetch_result)
if(NOT fetch_result EQUAL 0)
  message(FATAL_ERROR "Cannot fetch Bullet's source (run tools/setup.sh)")
endif()

# Only the parts a rigid-body world uses (no soft bodies, multibodies, vehicles or GImpact),
# compiled in batches so the build adds little to the test command.
set(bullet_src ${bullet_root}/src)
file(GLOB_RECURSE bullet_sources
  ${bullet_src}/LinearMath/*.cpp
  ${bullet_src}/BulletCollision/BroadphaseCollision/*.cpp
  ${bullet_src}/BulletCollision/CollisionDispatch/*.cpp
  ${bullet_src}/BulletCollision/CollisionShapes/*.cpp
  ${bullet_src}/BulletCollision/NarrowPhaseCollision/*.cpp
  ${bullet_src}/BulletDynamics/ConstraintSolver/*.cpp
  ${bullet_src}/BulletDynamics/Dynamics/*.cpp)
add_library(ballfall_bullet STATIC ${bullet_sources})
set_target_properties(ballfall_bullet PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
target_include_directories(ballfall_bullet SYSTEM PUBLIC ${bullet_src})
# Single precision and no threading, as Debian's libbullet; its warnings are not ours.
target_compile_options(ballfall_bullet PRIVATE -w)
target_compile_definitions(ballfall_bullet PRIVATE NDEBUG)
if(NOT EMSCRIPTEN)
  # Debian's optimisation level in every build type (a debug build's physics-heavy tests stay
  # fast; -O3 measured within 1% of it), and outside the sanitizers, as the system library was.
  target_compile_options(ballfall_bullet PRIVATE -O2)
  if(BALLFALL_SANITIZE OR BALLFALL_FUZZ)
    target_compile_options(ballfall_bullet PRIVATE -fno-sanitize=all)
  endif()
  if(BALLFALL_SHARED_MODULES)
    set_target_properties(ballfall_bullet PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
else()
  # The browser build's choices for Bullet, as measured (cmake/Web.cmake).
  if(NOT BALLFALL_WEB_BULLET_OPT STREQUAL "")
    target_compile_options(ballfall_bullet PRIVATE ${BALLFALL_WEB_BULLET_OPT})
  endif()
  if(BALLFALL_WEB_BULLET_SIMD STREQUAL "autovec")
    target_compile_options(ballfall_bullet PRIVATE -msimd128)
    target_link_options(ballfall_bullet PUBLIC -msimd128)
  elseif(NOT BALLFALL_WEB_BULLET_SIMD STREQUAL "off")
    # Public: every file that includes Bullet's headers must see the same vector layout.
    target_compile_definitions(ballfall_bullet PUBLIC BT_USE_SSE)
    if(BALLFALL_WEB_BULLET_SIMD MATCHES "^sse-(api|vector3)$")
      target_compile_definitions(ballfall_bullet PUBLIC BT_USE_SSE_IN_API)
    endif()
    if(BALLFALL_WEB_BULLET_SIMD STREQUAL "sse-vector3")
      target_compile_definitions(ballfall_bullet PUBLIC BT_USE_SIMD_VECTOR3)
    endif()
    # Emscripten's SSE headers; a higher SSE level compiles Bullet to the same code.
    target_compile_options(ballfall_bullet PUBLIC -msimd128 -msse2)
    target_link_options(ballfall_bullet PUBLIC -msimd128)
    # Checked by tests/web/run.sh: the solver really takes the SIMD rows.
    add_executable(bullet_simd_rows ${BALLFALL_SOURCE_DIR}/tests/web/BulletSimdRows.cpp)
    target_link_libraries(bullet_simd_rows PRIVATE ballfall_bullet)
  endif()
endif()
