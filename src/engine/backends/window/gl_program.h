#pragma once

#include <string_view>

#include "engine/backends/window/gl.h"

namespace engine {

// A linked GLSL program. Compile and link errors go to the log with the program's name; a failed
// program is invalid and drawing with it is skipped by the passes.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  bool Valid() const { return _program != 0; }
  GLuint Id() const { return _program; }
  GLint Uniform(const char* name) const;

 private:
  GLuint _program = 0;
};

}  // namespace engine
