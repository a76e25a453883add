#pragma once

#include <vector>

#include "engine/backends/window/gl.h"
#include <glm/glm.hpp>

#include "engine/backends/window/blob_shadows.h"
#include "engine/backends/window/gl_program.h"
#include "engine/backends/window/instanced_quad.h"
#include "engine/backends/window/render_frame.h"

namespace engine {

// Draws the blob shadows of the frame's shadow casters over the opaque scene, in one instanced call.
class BlobShadowPass {
 public:
  BlobShadowPass();
  BlobShadowPass(const BlobShadowPass&) = delete;
  BlobShadowPass& operator=(const BlobShadowPass&) = delete;

  void Draw(const RenderFrame& frame, const glm::mat4& viewProjection);
  int BlobCountLastFrame() const { return static_cast<int>(_blobs.size()); }

 private:
  GlProgram _program;
  GLint _viewProjection = -1;
  InstancedQuad _quad;
  BlobShadowSettings _settings;
  std::vector<BlobShadow> _blobs;
};

}  // namespace engine
