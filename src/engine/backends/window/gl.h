#pragma once

// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through epoxy's loader, or OpenGL ES 3.0
// (WebGL 2) in the browser, whose entry points the page provides. The renderer keeps to what both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first lines of every shader: the GLSL version of the context, and on OpenGL ES the default
// precisions that desktop GLSL does not need.
inline constexpr const char* GlslPrologue =
#if defined(__EMSCRIPTEN__)
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    "#version 330 core\n";
#endif

}  // namespace engine
