#pragma once

#include "engine/backends/window/blob_shadow_pass.h"
#include "engine/backends/window/mesh_pass.h"
#include "engine/backends/window/particle_pass.h"
#include "engine/backends/window/render_frame.h"
#include "engine/backends/window/scaled_scene_target.h"

namespace engine {

// The 3D part of a frame: clears to the sky colour, then meshes, blob shadows and particles. Below a
// render scale of 1 it draws that fraction of the drawable's width and height offscreen and stretches
// it over the window (a phone's or a large window's many pixels cost the 3D pass more than they show);
// what is drawn after it (labels, UI) keeps the full resolution. Needs a current GL 3.3 core context for
// its whole life.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Valid() const { return _meshes.Valid(); }
  void Render(const RenderFrame& frame, int drawableWidth, int drawableHeight);
  // Clamped to [MinRenderScale, 1].
  void SetRenderScale(float scale);
  float RenderScale() const { return _renderScale; }

  static constexpr float MinRenderScale = 0.25f;
  int DrawCallsLastFrame() const { return _meshes.DrawCallsLastFrame(); }
  void SetSilhouettes(bool on) { _meshes.SetSilhouettes(on); }

 private:
  MeshPass _meshes;
  BlobShadowPass _shadows;
  ParticlePass _particles;
  ScaledSceneTarget _scaledTarget;
  float _renderScale = 1.f;
};

}  // namespace engine
