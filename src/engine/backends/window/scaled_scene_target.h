#pragma once

#include <glm/vec2.hpp>

#include "engine/backends/window/gl.h"

namespace engine {

// Where the 3D pass draws when it draws at less than the window's resolution: an offscreen colour and
// depth buffer of the scaled size (multisampled like the window when the window is), stretched onto
// the window's framebuffer afterwards, so the UI drawn next stays at full sharpness. The buffers are
// made again only when the scaled size changes. Needs a current GL context for its whole life.
class ScaledSceneTarget {
 public:
  ScaledSceneTarget() = default;
  ~ScaledSceneTarget();
  ScaledSceneTarget(const ScaledSceneTarget&) = delete;
  ScaledSceneTarget& operator=(const ScaledSceneTarget&) = delete;

  // Binds the offscreen buffers at `size` (made or resized as needed). False when the driver refused
  // them: the caller then draws straight to the window.
  bool Bind(glm::ivec2 size);
  // Stretches what was drawn onto the window's framebuffer (`windowSize`) and binds that again.
  void Present(glm::ivec2 windowSize);

 private:
  void Release();

  glm::ivec2 _size{0, 0};
  int _samples = -1;
  bool _failed = false;
  GLuint _drawBuffer = 0;     // multisampled when the window is
  GLuint _colour = 0;
  GLuint _depth = 0;
  GLuint _resolveBuffer = 0;  // single-sampled copy a scaled stretch can read; only with samples
  GLuint _resolveColour = 0;
};

}  // namespace engine
