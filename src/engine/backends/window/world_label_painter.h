#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/window/render_frame.h"
#include "engine/backends/window/world_label_placement.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class ImGuiLayer;

// Draws the frame's world labels in the UI's font (DejaVu Sans Bold), after the 3D scene and before the
// UI, far ones first.
//
// They are not depth-tested against the town, on purpose: they carry what the player needs to read
// (a price over an area, a building's rate), and the character, a roof or a tree in front would cut
// them. Drawn as 2D text at their projected point they stay whole and crisp, share the UI's glyph
// atlas, and the UI (popups, counters) still covers them. Their size follows the distance like the town
// around them, held above a readable minimum. Labels that would run into each other on the screen are
// moved apart up or down it (SeparateLabels), the nearer keeping its place.
class WorldLabelPainter {
 public:
  // Below this a label would be a smudge on a phone-sized window; far labels keep this size.
  static constexpr float MinFontPixels = 13.f;
  // A label right in front of the camera would fill the screen; none grows past this share of its height.
  static constexpr float MaxFontShareOfScreen = 0.045f;
  // DejaVu Sans: a capital letter is 0.73 em and ImGui's font size is the line (1.164 em).
  static constexpr float CapHeightShareOfFontSize = 0.729f / 1.164f;

  // Between two labels moved apart, as a share of the largest font size.
  static constexpr float SeparationGapShare = 0.1f;

  WorldLabelPainter() {
    _order.reserve(64);
    _boxes.reserve(64);
  }

  // Off, labels are drawn where they project even when they run into each other (for measuring the pass).
  void SetSeparation(bool on) { _separation = on; }

  void Draw(ImDrawList& drawList, const ImGuiLayer& layer, const RenderFrame& frame, glm::ivec2 drawable);

 private:
  struct Placed {
    LabelPlacement placement;
    std::size_t index;
    float size = 0.f;
    ImFont* font = nullptr;
  };
  std::vector<Placed> _order;
  std::vector<LabelBox> _boxes;
  bool _separation = true;
};

}  // namespace engine
