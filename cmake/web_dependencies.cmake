# The browser build's libraries. Header-only ones come from the machine's Debian packages; the others are
# compiled here from their Debian sources, which scripts/web/fetch-sources.sh puts in TT_WEB_SOURCES. The
# targets carry the names the desktop build gets from pkg-config and find_package, so the modules above
# do not know which build they are in.
set(TT_WEB_SOURCES ${CMAKE_BINARY_DIR}/sources CACHE PATH "Unpacked library sources for the web build")
foreach(package libsdl2 bullet recastnavigation imgui)
  if(NOT EXISTS ${TT_WEB_SOURCES}/${package}/.fetched)
    message(FATAL_ERROR "${package}'s source is missing under ${TT_WEB_SOURCES}: run scripts/web/fetch-sources.sh ${TT_WEB_SOURCES}")
  endif()
endforeach()

# glm, nlohmann-json and stb from /usr/include, through a folder of links: /usr/include itself holds the
# machine's own C library headers, which must not shadow the browser's.
set(web_headers ${CMAKE_BINARY_DIR}/web_headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (Debian packages libglm-dev, nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
# stb's image reader and writer are single headers; Debian's libstb is their compiled half, made here.
file(WRITE ${CMAKE_BINARY_DIR}/stb_web.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb_web STATIC ${CMAKE_BINARY_DIR}/stb_web.c)
target_include_directories(stb_web SYSTEM PUBLIC ${web_headers}/stb)
target_compile_options(stb_web PRIVATE -O2 -w)
add_library(PkgConfig::STB ALIAS stb_web)

# Libraries compiled from source are third-party code: built without our warnings, optimised even in a
# debug build (the physics and the navigation mesh are hot).
function(tt_web_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} SYSTEM PUBLIC ${ARG_INCLUDES})
  target_compile_options(${name} PRIVATE -O2 -w)
endfunction()

# Bullet: the collision world is all the game uses.
set(bullet_src ${TT_WEB_SOURCES}/bullet/src)
file(GLOB_RECURSE bullet_sources ${bullet_src}/LinearMath/*.cpp ${bullet_src}/BulletCollision/*.cpp)
tt_web_library(bullet_web SOURCES ${bullet_sources} INCLUDES ${bullet_src})
add_library(PkgConfig::BULLET ALIAS bullet_web)

# Recast builds the navigation mesh, Detour answers path queries on it.
set(recast_src ${TT_WEB_SOURCES}/recastnavigation)
file(GLOB recast_sources ${recast_src}/Recast/Source/*.cpp ${recast_src}/Detour/Source/*.cpp)
tt_web_library(recast_detour SOURCES ${recast_sources} INCLUDES ${recast_src}/Recast/Include ${recast_src}/Detour/Include)

# SDL2 with its browser video, input and audio drivers; one static library, no threads (the page's
# main thread runs everything).
set(SDL_SHARED OFF CACHE BOOL "" FORCE)
set(SDL_STATIC ON CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
set(SDL_THREADS OFF CACHE BOOL "" FORCE)
set(SDL2_DISABLE_INSTALL ON CACHE BOOL "" FORCE)
add_subdirectory(${TT_WEB_SOURCES}/libsdl2 ${CMAKE_BINARY_DIR}/sdl2 EXCLUDE_FROM_ALL SYSTEM)
set(TT_WINDOW_SYSTEM_DEPS SDL2-static)

# Dear ImGui and its SDL2 and OpenGL ES 3 backends.
set(imgui_src ${TT_WEB_SOURCES}/imgui)
tt_web_library(imgui_web
  SOURCES ${imgui_src}/imgui.cpp ${imgui_src}/imgui_draw.cpp ${imgui_src}/imgui_tables.cpp ${imgui_src}/imgui_widgets.cpp
  INCLUDES ${imgui_src})

if(TT_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
endif()
