/*
 * Drawing goes into renderbuffers of an offscreen framebuffer, which are then copied to
 * framebuffer 0. Bind makes or reuses them and leaves them bound for drawing; Present reads them
 * back, so it belongs after a Bind that returned true. _size tells which size the buffers hold,
 * and one refusal sets _failed, after which Bind returns false at once.
 */
#include "engine/backends/window/scaled_scene_target.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// With 0 samples the storage is single-sampled, so this serves the resolve buffer too. The new
// buffer stays bound; Bind unbinds it.
GLuint MakeRenderbuffer(GLenum format, int samples, glm::ivec2 size) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  return buffer;
}

}  // namespace

ScaledSceneTarget::~ScaledSceneTarget() { Release(); }

// GL ignores the name 0 when deleting, so this works on a half-built set and when called twice.
// The zeroed _drawBuffer makes the next Bind build again.
void ScaledSceneTarget::Release() {
  const GLuint framebuffers[] = {_drawBuffer, _resolveBuffer};
  const GLuint renderbuffers[] = {_colour, _depth, _resolveColour};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(3, renderbuffers);
  _drawBuffer = _colour = _depth = _resolveBuffer = _resolveColour = 0;
  _size = {0, 0};
}

bool ScaledSceneTarget::Bind(glm::ivec2 size) {
  if (_failed) return false;
  if (size != _size || _drawBuffer == 0) {
    Release();
    // Negative means not read yet. This has to come before the offscreen framebuffer is bound,
    // because GL_SAMPLES describes whichever one is bound.
    if (_samples < 0) {
      // The window's own sample count, read while its framebuffer is bound.
      GLint samples = 0;
      glGetIntegerv(GL_SAMPLES, &samples);
      _samples = samples;
    }
    glGenFramebuffers(1, &_drawBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer);
    _colour = MakeRenderbuffer(GL_RGBA8, _samples, size);
    _depth = MakeRenderbuffer(GL_DEPTH24_STENCIL8, _samples, size);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Without samples _resolveBuffer stays 0, which tells Present to stretch straight from the
    // draw buffer.
    if (complete && _samples > 0) {
      glGenFramebuffers(1, &_resolveBuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, _resolveBuffer);
      _resolveColour = MakeRenderbuffer(GL_RGBA8, 0, size);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColour);
      complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
      Log::Warning("The scene cannot be drawn at a lower resolution here (" + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + " offscreen buffer refused); it is drawn at full resolution");
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      _failed = true;
      return false;
    }
    _size = size;
  }
  // Present leaves the window's framebuffer bound, so reused buffers need binding again.
  glBindFramebuffer(GL_FRAMEBUFFER, _drawBuffer);
  return true;
}

void ScaledSceneTarget::Present(glm::ivec2 windowSize) {
  GLuint source = _drawBuffer;
  if (_resolveBuffer != 0) {
    // A multisampled buffer can only be copied at its own size: resolve first, then stretch.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveBuffer);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = _resolveBuffer;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied; the window's own depth is left as it was.
  glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowSize.x, windowSize.y);
}

}  // namespace engine
