# The game's fonts, cut at build time to the characters it can write, so that neither the browser's
# download nor the window's memory carries whole fonts: DejaVu Sans Bold (Latin, Cyrillic and the signs of
# the number texts) and, for each language written in Chinese characters, kana or hangul, Noto Sans CJK
# Bold in that language's own glyph forms, cut to the characters of its table. Written to
# <build>/fonts/ (TT_FONTS_DIR) as "DejaVuSans-Bold.ttf" and "<language>.otf"; the window's 2D layer
# loads them from there or from the assets' "fonts" folder of an install or the browser's data
# (engine/backends/window/imgui_layer.cpp), and DejaVu whole from the system when the build could not cut
# it.
find_program(PYFTSUBSET pyftsubset)
set(TT_FONTS_DIR ${CMAKE_BINARY_DIR}/fonts CACHE INTERNAL "Where the build puts the game's cut fonts")
set(tt_latin_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(tt_cjk_font /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
# Faces of the Noto CJK collection: 0 Japanese, 1 Korean, 2 Simplified Chinese.
set(tt_cjk_faces ja 0 ko 1 zh-Hans 2)
# What DejaVu keeps whatever the tables say: the ranges the 2D layer rasterises (its Ranges list).
set(tt_latin_unicodes "U+0020-017F,U+02B0-02FF,U+0400-045F,U+1D00-1D7F,U+2010-205E,U+20A0-20CF,U+2122,U+2190-2199")
set(tt_subset_options --layout-features= --no-hinting --notdef-outline --name-IDs=0,1,2,3,4,5,6 --drop-tables+=FFTM)

file(GLOB tt_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/localisation/*.json)
set(tt_font_files)
if(PYFTSUBSET AND EXISTS ${tt_latin_font})
  set(latin ${TT_FONTS_DIR}/DejaVuSans-Bold.ttf)
  set(text_files)
  foreach(table ${tt_tables})
    list(APPEND text_files --text-file=${table})
  endforeach()
  add_custom_command(OUTPUT ${latin}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_FONTS_DIR}
    COMMAND ${PYFTSUBSET} ${tt_latin_font} --unicodes=${tt_latin_unicodes} ${text_files} ${tt_subset_options}
            --output-file=${latin}
    DEPENDS ${tt_tables} ${tt_latin_font}
    COMMENT "Cutting DejaVu Sans Bold to the game's characters"
    VERBATIM)
  list(APPEND tt_font_files ${latin})
  if(EXISTS ${tt_cjk_font})
    while(tt_cjk_faces)
      list(POP_FRONT tt_cjk_faces language face)
      set(table ${PROJECT_SOURCE_DIR}/assets/localisation/${language}.json)
      if(NOT EXISTS ${table})
        continue()
      endif()
      set(cut ${TT_FONTS_DIR}/${language}.otf)
      add_custom_command(OUTPUT ${cut}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_FONTS_DIR}
        COMMAND ${PYFTSUBSET} ${tt_cjk_font} --font-number=${face} --text-file=${table} ${tt_subset_options}
                --output-file=${cut}
        DEPENDS ${table} ${tt_cjk_font}
        COMMENT "Cutting Noto Sans CJK Bold to the ${language} texts"
        VERBATIM)
      list(APPEND tt_font_files ${cut})
    endwhile()
  else()
    message(WARNING "${tt_cjk_font} not found (Debian package fonts-noto-cjk): Japanese, Korean and Chinese texts cannot be drawn")
  endif()
  if(NOT TT_BUILD_WEB)
    install(FILES ${tt_font_files} DESTINATION share/tokentown/assets/fonts)
  endif()
else()
  message(WARNING "pyftsubset (Debian package fonttools) or ${tt_latin_font} (fonts-dejavu-core) not found: "
                  "the game draws with the whole system DejaVu and without Japanese, Korean and Chinese")
endif()
add_custom_target(tt_fonts ALL DEPENDS ${tt_font_files})
