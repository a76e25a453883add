if(TT_BUILD_WEB)
  # The browser's: the backends from Dear ImGui's own source, on WebGL 2 (OpenGL ES 3).
  set(imgui_backend_src ${TT_WEB_SOURCES}/imgui/backends)
  add_library(imgui_backends STATIC ${imgui_backend_src}/imgui_impl_sdl.cpp ${imgui_backend_src}/imgui_impl_opengl3.cpp)
  target_include_directories(imgui_backends SYSTEM PUBLIC ${imgui_backend_src})
  target_compile_definitions(imgui_backends PUBLIC IMGUI_IMPL_OPENGL_ES3)
  target_compile_options(imgui_backends PRIVATE -O2 -w)
  target_link_libraries(imgui_backends PUBLIC imgui_web SDL2-static PkgConfig::STB)
  return()
endif()

# Debian's libimgui-dev ships the SDL2 and OpenGL 3 backends only as example sources; we compile them here.
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
set(imgui_backend_sources)
foreach(src imgui_impl_sdl.cpp imgui_impl_opengl3.cpp)
  if(EXISTS ${IMGUI_BACKEND_DIR}/${src})
    list(APPEND imgui_backend_sources ${IMGUI_BACKEND_DIR}/${src})
  elseif(EXISTS ${IMGUI_BACKEND_DIR}/${src}.gz)
    set(unpacked ${CMAKE_BINARY_DIR}/imgui_backends/${src})
    add_custom_command(OUTPUT ${unpacked}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/imgui_backends
      COMMAND sh -c "gzip -dc ${IMGUI_BACKEND_DIR}/${src}.gz > ${unpacked}"
      DEPENDS ${IMGUI_BACKEND_DIR}/${src}.gz)
    list(APPEND imgui_backend_sources ${unpacked})
  else()
    message(FATAL_ERROR "ImGui backend ${src} not found under ${IMGUI_BACKEND_DIR}")
  endif()
endforeach()
add_library(imgui_backends STATIC ${imgui_backend_sources})
target_include_directories(imgui_backends SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_link_libraries(imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 PkgConfig::EPOXY)

# The 1.86 OpenGL 3 backend carries its own gl3w-based loader. The rest of the renderer loads GL through
# epoxy, and two loaders in one process would each resolve their own entry points; so the backend is built
# with IMGUI_IMPL_OPENGL_LOADER_CUSTOM (which skips its loader and includes no GL header) and gets
# epoxy's header forced in front instead.
target_compile_definitions(imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(imgui_backends PRIVATE -include epoxy/gl.h)
set_target_properties(imgui_backends PROPERTIES POSITION_INDEPENDENT_CODE ON)

# Debian's stb (a dependency of libimgui-dev, whose font atlas uses it) also provides stb_image_write for
# screenshots and stb_image for reading them back in the screenshot check.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(imgui_backends PUBLIC PkgConfig::STB)
