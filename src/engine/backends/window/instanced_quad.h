#pragma once

#include <cstddef>

#include "engine/backends/window/gl.h"

#include "engine/backends/window/gl_stream_buffer.h"

namespace engine {

// A unit quad (corners at ±1, attribute 0) drawn once per instance from a per-frame instance buffer: the
// shared geometry of the passes that draw many small camera- or ground-facing sprites in one call.
class InstancedQuad {
 public:
  InstancedQuad();
  ~InstancedQuad();
  InstancedQuad(const InstancedQuad&) = delete;
  InstancedQuad& operator=(const InstancedQuad&) = delete;

  // Feeds attribute `location` (float components) once per instance from `offset` in each `stride` bytes.
  void InstanceAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset);
  // The attribute pointers live in the vertex array and refer to the buffer by name, so new storage needs
  // no rebinding.
  void UploadInstances(const void* data, std::size_t bytes) { _instanceBuffer.Upload(data, bytes); }
  void Draw(GLsizei instanceCount) const;

 private:
  GLuint _vao = 0;
  GLuint _cornerBuffer = 0;
  GlStreamBuffer _instanceBuffer;
};

}  // namespace engine
