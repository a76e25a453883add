if(TT_BUILD_WEB)
  include(${CMAKE_CURRENT_LIST_DIR}/web_dependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Header-only libraries.
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)

# Bullet's collision world.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship plain libraries without a package file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

if(TT_BUILD_DESKTOP)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  set(TT_WINDOW_SYSTEM_DEPS PkgConfig::SDL2 PkgConfig::EPOXY)
  # The desktop's notification service, on the session bus.
  pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
  # The window's X errors are handled by the game (a window destroyed from outside saves and quits).
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()

if(TT_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
