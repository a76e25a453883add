# The game's pictures: assets/icons/<name>.svg rasterised to <build>/icons/<name>.png at the size each
# SVG declares, one command per file so an edited SVG is drawn again on the next build. The desktop
# backend packs them into one sheet at start-up (engine/backends/window/icon_atlas.h).
find_program(RSVG_CONVERT rsvg-convert)
set(TT_ICONS_DIR ${CMAKE_BINARY_DIR}/icons CACHE INTERNAL "Where the build puts the rasterised icons")
file(GLOB tt_icon_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icons/*.svg)
# The game's own icon is also a picture of the game (the loading screen shows it), named "tokentown".
list(APPEND tt_icon_sources ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg)
set(tt_icon_pictures)
if(RSVG_CONVERT)
  foreach(svg ${tt_icon_sources})
    get_filename_component(name ${svg} NAME_WE)
    set(png ${TT_ICONS_DIR}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_ICONS_DIR}
      COMMAND ${RSVG_CONVERT} --format png --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rasterising icon ${name}"
      VERBATIM)
    list(APPEND tt_icon_pictures ${png})
  endforeach()
  install(FILES ${tt_icon_pictures} DESTINATION share/tokentown/assets/icons)
else()
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): the game's icons are drawn as flat shapes")
endif()
add_custom_target(tt_icons ALL DEPENDS ${tt_icon_pictures})
