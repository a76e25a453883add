#pragma once

#include <cstddef>

#include "engine/backends/window/gl.h"

namespace engine {

// A vertex buffer rewritten every frame. Its storage only grows (doubling), so a steady scene uploads
// into the same storage each frame without reallocating on either side.
class GlStreamBuffer {
 public:
  GlStreamBuffer();
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  GLuint Id() const { return _buffer; }
  // Binds the buffer to GL_ARRAY_BUFFER and replaces its contents with `bytes` bytes of `data`.
  void Upload(const void* data, std::size_t bytes);

 private:
  GLuint _buffer = 0;
  std::size_t _capacity = 0;
};

}  // namespace engine
