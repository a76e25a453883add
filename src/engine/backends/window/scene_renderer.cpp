/*
 * Draws a frame's meshes, shadows and particles with one shared view-projection matrix, either
 * straight to the window or into the scaled target, which is stretched over the window at the end.
 */
#include "engine/backends/window/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/window/gl.h"

#include "engine/backends/window/camera_matrices.h"

namespace engine {

void SceneRenderer::SetRenderScale(float scale) {
  // std::clamp would let NaN through, so non-finite scales become 1.
  _renderScale = std::isfinite(scale) ? std::clamp(scale, MinRenderScale, 1.f) : 1.f;
}

void SceneRenderer::Render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return;
  const glm::ivec2 window(drawableWidth, drawableHeight);
  // Adding 0.5 rounds to the nearest pixel: 1079 at 0.5 gives 540. The minimum of 1 keeps a tiny
  // window from scaling to nothing.
  const glm::ivec2 scaled = glm::max(glm::ivec2(1), glm::ivec2(glm::vec2(window) * _renderScale + 0.5f));
  const bool offscreen = scaled != window && _scaledTarget.Bind(scaled);
  const glm::ivec2 target = offscreen ? scaled : window;
  glViewport(0, 0, target.x, target.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  const glm::mat4 viewProjection = ProjectionMatrix(frame.camera, aspect) * ViewMatrix(frame.camera);
  _meshes.Draw(frame, viewProjection);
  _shadows.Draw(frame, viewProjection);
  _particles.Draw(frame, viewProjection);
  glUseProgram(0);
  if (offscreen) _scaledTarget.Present(window);
}

}  // namespace engine
