/*
 * Keeps one static quad and a rewritable instance buffer behind a single vertex array. Callers
 * describe the instance layout once with InstanceAttribute, then upload and draw; the shader
 * program and blend state are theirs to set before Draw.
 */
#include "engine/backends/window/instanced_quad.h"

namespace engine {

namespace {

// Ordered for a triangle strip: the middle two corners are shared by both triangles.
constexpr float Corners[8] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};

}  // namespace

InstancedQuad::InstancedQuad() {
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_cornerBuffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Corners), Corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  _instanceBuffer.Upload(nullptr, 0);
  glBindVertexArray(0);
}

InstancedQuad::~InstancedQuad() {
  if (_vao != 0) glDeleteVertexArrays(1, &_vao);
  if (_cornerBuffer != 0) glDeleteBuffers(1, &_cornerBuffer);
}

// The attribute pointer captures the buffer bound at that moment, so the instance buffer is bound
// first. Location 0 is taken by the corners.
void InstancedQuad::InstanceAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset) {
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.Id());
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(location, 1);
  glBindVertexArray(0);
}

void InstancedQuad::Draw(GLsizei instanceCount) const {
  glBindVertexArray(_vao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, instanceCount);
  glBindVertexArray(0);
}

}  // namespace engine
