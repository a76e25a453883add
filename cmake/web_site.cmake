# The browser's game: tokentown.js and tokentown.wasm beside a page of our own (src/app/tokentown/web/)
# and tokentown.data, the packed assets, pictures and fonts, in TT_WEB_SITE_DIR: plain static files that
# any web server can serve.
set(TT_WEB_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web build puts the page and its files")
target_link_libraries(tokentown PRIVATE engine_web)
target_compile_definitions(tokentown PRIVATE TT_HAS_WEB=1)
set_target_properties(tokentown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TT_WEB_SITE_DIR} SUFFIX ".js")
add_dependencies(tokentown tt_icons)

# The fonts are the build's cut ones (cmake/fonts.cmake), a few hundred kilobytes instead of whole fonts.
if(NOT tt_font_files)
  message(FATAL_ERROR "The web build needs its cut fonts: Debian packages fonttools, fonts-dejavu-core and fonts-noto-cjk")
endif()
add_dependencies(tokentown tt_fonts)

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
  "SHELL:--preload-file ${TT_FONTS_DIR}@/assets/fonts"
  "SHELL:--exclude-file *.svg")
# The packed data changes with the assets and the rasterised pictures, which the linker does not know of.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET tokentown APPEND PROPERTY LINK_DEPENDS ${web_assets} ${tt_icon_pictures} ${tt_font_files}
  ${PROJECT_SOURCE_DIR}/src/engine/backends/web/sdl_helpers.js ${PROJECT_SOURCE_DIR}/src/app/tokentown/web/index.html
  ${PROJECT_SOURCE_DIR}/src/app/tokentown/web/sw.js ${PROJECT_SOURCE_DIR}/src/app/tokentown/web/manifest.webmanifest
  ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake)

# Precompressed copies beside each file (Debian packages brotli and gzip); without the tools the site
# is served uncompressed.
find_program(TT_BROTLI brotli)
find_program(TT_GZIP gzip)
if(NOT TT_BROTLI)
  message(WARNING "brotli not found (Debian package brotli): the web site gets no .br files")
endif()
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found (Debian package librsvg2-bin): the web site needs its icons")
endif()
set(web_page ${PROJECT_SOURCE_DIR}/src/app/tokentown/web)
add_custom_command(TARGET tokentown POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg ${TT_WEB_SITE_DIR}/favicon.svg
  COMMAND ${RSVG_CONVERT} --format png --width 192 --height 192 --output ${TT_WEB_SITE_DIR}/icon-192.png
    ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg
  COMMAND ${RSVG_CONVERT} --format png --width 512 --height 512 --output ${TT_WEB_SITE_DIR}/icon-512.png
    ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${web_page} -DSITE=${TT_WEB_SITE_DIR}
    -DBROTLI=${TT_BROTLI} -DGZIP=${TT_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/web_page.cmake
  VERBATIM)
