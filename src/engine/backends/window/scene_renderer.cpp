/*
 * Draws one gathered frame into the window: meshes go first, so that their depth is in place when
 * the particles are tested against it.
 */
#include "engine/backends/window/scene_renderer.h"

#include "engine/backends/window/gl.h"

#include "engine/backends/window/camera_matrices.h"

namespace engine {

void SceneRenderer::Render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return;
  glViewport(0, 0, drawableWidth, drawableHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.f);
  // glClear obeys the depth mask; with it off, old depth values would stay and hide parts of the
  // new frame.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
  const glm::mat4 viewProjection = ProjectionMatrix(frame.camera, aspect) * ViewMatrix(frame.camera);
  _meshes.Draw(frame, viewProjection);
  _shadows.Draw(frame, viewProjection);
  _particles.Draw(frame, viewProjection);
  glUseProgram(0);
}

}  // namespace engine
