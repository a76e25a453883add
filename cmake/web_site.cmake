# The browser's game: tokentown.js and tokentown.wasm beside a page of our own (src/app/tokentown/web/)
# and tokentown.data, the packed assets, pictures and fonts, in TT_WEB_SITE_DIR: plain static files that
# any web server can serve.
set(TT_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web build puts the page and its files")
target_link_libraries(tokentown PRIVATE engine_web)
target_compile_definitions(tokentown PRIVATE TT_HAS_WEB=1)
set_target_properties(tokentown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TT_WEB_SITE_DIR} SUFFIX ".js")
add_dependencies(tokentown tt_icons)

set(web_fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${web_fonts}/${font})
    message(FATAL_ERROR "${web_fonts}/${font} is missing (Debian package fonts-dejavu-core)")
  endif()
endforeach()

target_link_options(tokentown PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web
  -sINITIAL_MEMORY=64MB
  -sTOTAL_STACK=1MB
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/engine/backends/web/sdl_helpers.js"
  -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TT_ICONS_DIR}@/assets/icons"
  "SHELL:--exclude-file *.svg"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${web_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${web_fonts}/DejaVuSans-Bold.ttf")
# The packed data changes with the assets and the rasterised pictures, which the linker does not know of.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET tokentown APPEND PROPERTY LINK_DEPENDS ${web_assets} ${tt_icon_pictures}
  ${PROJECT_SOURCE_DIR}/src/engine/backends/web/sdl_helpers.js ${PROJECT_SOURCE_DIR}/src/app/tokentown/web/index.html
  ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake)

add_custom_command(TARGET tokentown POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/src/app/tokentown/web/index.html -DSITE=${TT_WEB_SITE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg ${TT_WEB_SITE_DIR}/favicon.svg
  VERBATIM)
