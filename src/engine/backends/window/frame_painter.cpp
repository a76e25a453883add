/*
 * Paints a frame in layers: a render source fills `_frame`, the renderer draws the scene from it,
 * and the labels and UI follow within one ImGui frame.
 */
#include "engine/backends/window/frame_painter.h"

#include "engine/backends/window/engine_session.h"
#include "engine/backends/window/sdl_window.h"

#include <cstdlib>
#include <string_view>

namespace engine {

FramePainter::FramePainter(const SdlWindow& window)
    : _imgui(window.Handle(), window.Context()), _uiRenderer(_imgui, nullptr) {
  _uiRenderer.AwaitSheet();
  _frame.meshes.reserve(1024);
  _frame.particles.reserve(1024);
  _frame.labels.reserve(64);
  // For the frame benchmark's side-by-side runs: the frame without the character's silhouette and the
  // labels' separation, so what they cost can be measured.
  if (const char* plain = std::getenv(PlainFrameVariable); plain != nullptr && std::string_view(plain) == "1") {
    _renderer.SetSilhouettes(false);
    _labels.SetSeparation(false);
  }
}

void FramePainter::MakeSpriteSheet() {
  _sprites.emplace(SpriteSheet::LoadGamePictures());
  // Draw calls this only while `_sprites` is empty, so the sheet whose address is passed here is
  // not replaced by a later frame.
  _uiRenderer.SetSheet(&*_sprites);
}

void FramePainter::Draw(EngineSession& session, glm::ivec2 drawable) {
  // Loading waits until the second call, so the first frame is not held up by the pictures.
  if (!_sprites && _firstFrameDrawn) MakeSpriteSheet();
  // Asked anew each frame, so the game can switch sources between frames; null falls back to the
  // scenes' own.
  IRenderFrameSource* source = session.Context().RenderSource();
  (source != nullptr ? *source : static_cast<IRenderFrameSource&>(_sceneSource)).Collect(_frame);
  _renderer.Render(_frame, drawable.x, drawable.y);

  _imgui.BeginFrame(drawable);
  _labels.Draw(_imgui.DrawList(), _imgui, _frame, drawable);
  _uiRenderer.Draw(session.GetUi().BuildDrawList(), static_cast<float>(drawable.y));
  _imgui.Render();
  _firstFrameDrawn = true;
}

}  // namespace engine
