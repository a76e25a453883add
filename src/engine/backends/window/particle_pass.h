#pragma once

#include "engine/backends/window/gl.h"
#include <glm/glm.hpp>

#include "engine/backends/window/gl_program.h"
#include "engine/backends/window/instanced_quad.h"
#include "engine/backends/window/render_frame.h"

namespace engine {

// Draws the frame's particles as soft round sprites facing the camera, in one instanced call, after the
// opaque scene (they test depth but do not write it).
class ParticlePass {
 public:
  ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  void Draw(const RenderFrame& frame, const glm::mat4& viewProjection);

 private:
  GlProgram _program;
  GLint _viewProjection = -1;
  GLint _cameraRight = -1;
  GLint _cameraUp = -1;
  InstancedQuad _quad;
};

}  // namespace engine
