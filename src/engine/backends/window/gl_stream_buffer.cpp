#include "engine/backends/window/gl_stream_buffer.h"

#include <algorithm>

namespace engine {

GlStreamBuffer::GlStreamBuffer() { glGenBuffers(1, &_buffer); }

GlStreamBuffer::~GlStreamBuffer() {
  if (_buffer != 0) glDeleteBuffers(1, &_buffer);
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  if (bytes > _capacity) {
    _capacity = std::max<std::size_t>({bytes, _capacity * 2, 4096});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphaning lets the driver hand us fresh storage while the previous frame may still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
