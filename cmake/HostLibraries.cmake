# The real libraries behind the host's services. They are linked privately into
# stillframe_host, so only src/host/ ever sees their headers.

# Bullet: collision queries, rigid bodies and the character controller's sweeps.
find_path(BULLET_INCLUDE_DIR btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
find_library(BULLET_DYNAMICS_LIBRARY BulletDynamics REQUIRED)
find_library(BULLET_COLLISION_LIBRARY BulletCollision REQUIRED)
find_library(BULLET_LINEARMATH_LIBRARY LinearMath REQUIRED)
add_library(stillframe_bullet INTERFACE)
target_include_directories(stillframe_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIR})
target_link_libraries(stillframe_bullet INTERFACE ${BULLET_DYNAMICS_LIBRARY}
                      ${BULLET_COLLISION_LIBRARY} ${BULLET_LINEARMATH_LIBRARY})

# Recast/Detour: the navigation mesh, paths and walking agents.
find_path(RECAST_INCLUDE_DIR DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(stillframe_recast INTERFACE)
target_include_directories(stillframe_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(stillframe_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                      ${RECAST_LIBRARY})

target_link_libraries(stillframe_host PRIVATE stillframe_bullet stillframe_recast)

# The physics benchmark times our casts against the same call made straight on Bullet,
# and the physics tests drive the cast trees on a bare Bullet world, so those programs
# (defined later, in bench/ and tests/) need the headers too.
cmake_language(DEFER CALL cmake_language EVAL CODE [[
  if(TARGET stillframe_bench)
    target_link_libraries(stillframe_bench PRIVATE stillframe_bullet)
  endif()
  if(TARGET stillframe_tests)
    target_link_libraries(stillframe_tests PRIVATE stillframe_bullet)
  endif()
]])

# The window front end: SDL2 for the window, input devices and sound, SDL2_mixer for
# mixing, libepoxy to reach OpenGL, stb for PNG files and font rasterising.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STILLFRAME_WINDOW REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer epoxy stb)
target_link_libraries(stillframe_host PRIVATE PkgConfig::STILLFRAME_WINDOW)
