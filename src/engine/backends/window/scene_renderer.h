#pragma once

#include "engine/backends/window/blob_shadow_pass.h"
#include "engine/backends/window/mesh_pass.h"
#include "engine/backends/window/particle_pass.h"
#include "engine/backends/window/render_frame.h"

namespace engine {

// The 3D part of a frame: clears to the sky colour, then meshes, blob shadows and particles. Needs a
// current GL 3.3 core context for its whole life.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Valid() const { return _meshes.Valid(); }
  void Render(const RenderFrame& frame, int drawableWidth, int drawableHeight);
  int DrawCallsLastFrame() const { return _meshes.DrawCallsLastFrame(); }
  void SetSilhouettes(bool on) { _meshes.SetSilhouettes(on); }

 private:
  MeshPass _meshes;
  BlobShadowPass _shadows;
  ParticlePass _particles;
};

}  // namespace engine
