# The desktop install: `cmake --install BUILD --prefix DIR` puts the programs in DIR/bin, the assets in
# DIR/share/tokentown/assets (where the installed game looks for them, relative to its executable), a
# desktop entry in DIR/share/applications and the icon in DIR/share/icons/hicolor, so the game shows in
# the desktop's menu.
include(GNUInstallDirs)

set(TT_ICON_SOURCE ${PROJECT_SOURCE_DIR}/assets/icon/tokentown.svg)
set(TT_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS tokentown tokentown-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tokentown/assets
        PATTERN "*.md" EXCLUDE)

# The icon in the sizes the hicolor theme has, rasterised from our SVG; the SVG itself as the scalable one.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size ${TT_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/tokentown.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${TT_ICON_SOURCE}
      DEPENDS ${TT_ICON_SOURCE}
      COMMENT "Icon ${size}x${size}")
    list(APPEND icon_pngs ${png})
  endforeach()
  add_custom_target(tokentown_icons ALL DEPENDS ${icon_pngs})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): only the scalable icon is installed")
endif()
install(FILES ${TT_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The entry names the installed executable by its full path, known only when installing (--prefix).
install(CODE "
  set(TT_INSTALLED_EXECUTABLE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tokentown\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/tokentown.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/tokentown.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/tokentown.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
