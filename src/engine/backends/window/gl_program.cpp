/*
 * Compiles and links a vertex and fragment shader pair and owns the resulting program object. A
 * failure at either stage is logged, and _program is assigned only after a successful link.
 * Construction, uniform lookup and deletion of a program all need the GL context to be current.
 */
#include "engine/backends/window/gl_program.h"

#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing null. The loop below strips it along with trailing
  // newlines, so an empty log ends as an empty string.
  std::string text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
  return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  // The sources carry no version line: the context's GLSL version comes first (engine/backends/window/gl.h).
  const char* const parts[] = {GlslPrologue, source};
  // Null lengths mean both parts are null-terminated. The prologue must be first, since GLSL wants
  // the version line ahead of other code.
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this check, so errors in both get logged; the one that did
  // compile is freed here.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader deleted while attached lives on until it is detached, so detaching first lets the
  // deletes below free it.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("Shader " + std::string(name) + " does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return;
  }
  _program = program;
}

GlProgram::~GlProgram() {
  if (_program != 0) glDeleteProgram(_program);
}

// The source is left with 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : _program(std::exchange(other._program, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check a self-move would delete the program and keep its dead id.
  if (this != &other) {
    if (_program != 0) glDeleteProgram(_program);
    _program = std::exchange(other._program, 0);
  }
  return *this;
}

// GL ignores uniform writes to location -1, so a missing name raises no error.
GLint GlProgram::Uniform(const char* name) const { return _program != 0 ? glGetUniformLocation(_program, name) : -1; }

}  // namespace engine
