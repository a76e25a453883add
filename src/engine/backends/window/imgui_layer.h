#pragma once

#include <memory>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/backends/window/game_fonts.h"

struct ImDrawList;
struct ImFont;

namespace engine {

// Dear ImGui as the 2D draw layer over the 3D scene: no ImGui windows or widgets, only shapes, images
// and text added to its background draw list each frame and drawn by its OpenGL 3 backend. Input never
// goes to ImGui; the engine's UI tree handles it.
//
// Text uses the game's fonts in the player's language (GameFonts): DejaVu Sans Bold, with a CJK font
// merged in for Japanese, Korean and Chinese, rasterised at a few sizes with the glyphs the game writes.
// Every text is bold: it reads better over the busy 3D scene, so no regular face is rasterised.
class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, SDL_GLContext context);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool Valid() const { return _valid; }
  // False when DejaVu Sans was missing and ImGui's own font stands in.
  bool HasGameFont() const { return _fonts->HasGameFont(); }

  void BeginFrame(glm::ivec2 drawable);
  // Valid between BeginFrame() and Render(). Coordinates are drawable pixels, origin top-left.
  ImDrawList& DrawList();
  void Render();

  const GameFonts& Fonts() const { return *_fonts; }
  // `bold` is kept for callers; every size is the one bold face.
  ImFont* FontFor(float pixelSize, bool bold) const;

 private:
  // On the desktop the glyphs are kept as one alpha byte a pixel, read as white with that alpha: a
  // quarter of the RGBA texture ImGui's backend makes.
  void UseAlphaFontTexture();

  bool _valid = false;
  bool _inFrame = false;
  bool _fontUploaded = false;
  unsigned int _alphaFontTexture = 0;
  std::unique_ptr<GameFonts> _fonts;
};

}  // namespace engine
