#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/backends/window/imgui_layer.h"
#include "engine/backends/window/render_frame.h"
#include "engine/backends/window/scene_render_source.h"
#include "engine/backends/window/scene_renderer.h"
#include "engine/backends/window/sprite_sheet.h"
#include "engine/backends/window/ui_draw_list_renderer.h"
#include "engine/backends/window/world_label_painter.h"

namespace engine {

class EngineSession;
class SdlWindow;

// Turns one frame of the engine into the window's pixels: the scene (from the game's render source, or
// the scene's own objects when the game gives none), the world labels over it, the UI on top. The same
// for the desktop window and the browser's canvas.
//
// The first frame is drawn without the picture sheet, so that the loading cover is on screen as soon as
// the window is (its colour and texts; its icon joins a frame later): decoding and packing the pictures
// takes a tenth of a second, and the sheet is made before the second frame, inside the loading wait
// (at once for a counted run: MakePicturesNow).
class FramePainter {
 public:
  // Set to 1, the frame is drawn without the character's silhouette and the world labels' separation.
  static constexpr const char* PlainFrameVariable = "TOKENTOWN_PLAIN_FRAME";

  explicit FramePainter(const SdlWindow& window);
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // False when a shader or the UI's renderer did not start (logged).
  bool Ready() const { return _renderer.Valid() && _imgui.Valid(); }
  void Draw(EngineSession& session, glm::ivec2 drawable);
  // The 3D pass's share of the drawable's resolution (SceneRenderer::SetRenderScale); the UI keeps all of it.
  void SetRenderScale(float scale) { _renderer.SetRenderScale(scale); }
  float RenderScale() const { return _renderer.RenderScale(); }
  // Makes the picture sheet now rather than after the first frame: for a counted run (a screenshot, a
  // benchmark), whose frame N must look the same whenever it is taken.
  void MakePicturesNow() {
    if (!_sprites) MakeSpriteSheet();
  }
  // What the last Draw drew.
  const RenderFrame& LastFrame() const { return _frame; }

 private:
  SceneRenderer _renderer;
  ImGuiLayer _imgui;
  void MakeSpriteSheet();

  // Made before the second frame (above).
  std::optional<SpriteSheet> _sprites;
  bool _firstFrameDrawn = false;
  UiDrawListRenderer _uiRenderer;
  WorldLabelPainter _labels;
  SceneRenderSource _sceneSource;
  RenderFrame _frame;
};

}  // namespace engine
