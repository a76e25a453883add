#pragma once

#include <array>

#include <SDL.h>
#include <glm/vec2.hpp>

struct ImDrawList;
struct ImFont;

namespace engine {

// Dear ImGui as the 2D draw layer over the 3D scene: no ImGui windows or widgets, only shapes, images
// and text added to its background draw list each frame and drawn by its OpenGL 3 backend. Input never
// goes to ImGui; the engine's UI tree handles it.
//
// Text uses DejaVu Sans, rasterised at a few sizes with the glyphs the game writes (Latin, spacing
// modifier letters U+02B0-U+02FF, phonetic extensions U+1D00-U+1D7F, common punctuation), regular and
// bold.
class ImGuiLayer {
 public:
  static constexpr const char* RegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Text is drawn from the smallest rasterised size at least as large as asked for, scaled down.
  static constexpr std::array<float, 3> RasterSizes = {22.f, 44.f, 88.f};

  ImGuiLayer(SDL_Window* window, SDL_GLContext context);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  bool Valid() const { return _valid; }
  // False when DejaVu Sans was missing and ImGui's own font stands in.
  bool HasGameFont() const { return _hasGameFont; }

  void BeginFrame(glm::ivec2 drawable);
  // Valid between BeginFrame() and Render(). Coordinates are drawable pixels, origin top-left.
  ImDrawList& DrawList();
  void Render();

  ImFont* FontFor(float pixelSize, bool bold) const;

  // The ranges handed to the font atlas, zero-terminated pairs of first and last code point.
  static const unsigned short* GlyphRanges();

 private:
  bool _valid = false;
  bool _hasGameFont = false;
  bool _inFrame = false;
  std::array<ImFont*, RasterSizes.size()> _regular{};
  std::array<ImFont*, RasterSizes.size()> _bold{};
};

}  // namespace engine
