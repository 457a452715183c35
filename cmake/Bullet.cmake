# Bullet, compiled by our build from Debian's source package with our patch, for the desktop and
# the browser alike: the target ballfall_bullet. The source is fetched with apt-get source once
# per checkout into BALLFALL_DEPS_CACHE (kept outside the build trees, so every build tree of a
# checkout shares it) and is never committed.
set(BALLFALL_BULLET_VERSION "3.24+dfsg-2")
set(BALLFALL_BULLET_PATCH ${BALLFALL_SOURCE_DIR}/tools/bullet/skip-still-friction-rows.patch)
option(BALLFALL_BULLET_PATCHED "Apply tools/bullet's patch to Bullet (off: Debian's source as it is)" ON)
set(BALLFALL_DEPS_CACHE ${BALLFALL_SOURCE_DIR}/build-deps CACHE PATH
    "Where the sources our build compiles are unpacked")

if(BALLFALL_BULLET_PATCHED)
  file(SHA256 ${BALLFALL_BULLET_PATCH} patch_hash)
  string(SUBSTRING ${patch_hash} 0 12 patch_hash)
  set(bullet_root ${BALLFALL_DEPS_CACHE}/bullet-${BALLFALL_BULLET_VERSION}-${patch_hash})
  set(bullet_patch ${BALLFALL_BULLET_PATCH})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BALLFALL_BULLET_PATCH})
else()
  set(bullet_root ${BALLFALL_DEPS_CACHE}/bullet-${BALLFALL_BULLET_VERSION})
  set(bullet_patch "")
endif()
execute_process(
  COMMAND bash ${BALLFALL_SOURCE_DIR}/tools/bullet/fetch.sh ${BALLFALL_BULLET_VERSION}
          ${bullet_root} ${bullet_patch}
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
endif()
