/*
 * Projects the frame's labels to the screen, sizes them by distance, moves overlapping ones apart
 * and writes them as outlined text. Draw does this in passes over two lists: `_order` holds the
 * visible labels from near to far, and `_boxes` holds their screen boxes at the same indices. Both
 * are refilled on each call and kept as members so that their memory is reused.
 */
#include "engine/backends/window/world_label_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "engine/backends/window/camera_matrices.h"
#include "engine/backends/window/imgui_layer.h"

namespace engine {

namespace {

// Alpha comes in separately and `color.a` is not read. That lets the fixed outline colour fade
// together with its label.
ImU32 ToImColor(const Color& color, float alpha) {
  auto channel = [](float value) {
    return static_cast<int>(std::lround(std::clamp(std::isfinite(value) ? value : 0.f, 0.f, 1.f) * 255.f));
  };
  return IM_COL32(channel(color.r), channel(color.g), channel(color.b), channel(alpha));
}

// The outline: the text stamped in a dark colour around the eight compass points.
constexpr float OutlineShare = 0.07f;
constexpr float Diagonal = 0.7071f;
const ImVec2 OutlineDirections[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f},
                                        {Diagonal, Diagonal}, {-Diagonal, Diagonal}, {Diagonal, -Diagonal},
                                        {-Diagonal, -Diagonal}};
const Color OutlineColor{0.09f, 0.08f, 0.14f, 1.f};

}  // namespace

void WorldLabelPainter::Draw(ImDrawList& drawList, const ImGuiLayer& layer, const RenderFrame& frame,
                             glm::ivec2 drawable) {
  // A window without width or height would make the aspect ratio or the projection meaningless.
  if (frame.labels.empty() || drawable.x <= 0 || drawable.y <= 0) return;
  const float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
  const glm::mat4 projection = ProjectionMatrix(frame.camera, aspect);
  const glm::mat4 viewProjection = projection * ViewMatrix(frame.camera);
  const glm::vec2 viewport(drawable);
  // The upper limit never drops below the minimum, since std::clamp needs its bounds in order. A
  // height of 1080 gives 48.6 pixels; a height of 200 would give 9 and is raised to 13.
  const float maxFontPixels = std::max(MinFontPixels, MaxFontShareOfScreen * viewport.y);

  _order.clear();
  for (std::size_t i = 0; i < frame.labels.size(); ++i) {
    const LabelInstance& label = frame.labels[i];
    const LabelPlacement placement = PlaceLabel(viewProjection, projection[1][1], viewport, label.position, label.height);
    if (placement.visible) _order.push_back({placement, i});
  }
  // Nearest first for the separation, so a near label keeps its place and a far one gives way.
  std::sort(_order.begin(), _order.end(),
            [](const Placed& a, const Placed& b) { return a.placement.depth < b.placement.depth; });
  _boxes.clear();
  for (Placed& placed : _order) {
    const LabelInstance& label = frame.labels[placed.index];
    // Converts the projected height of a capital letter to ImGui's line size: 10 pixels become
    // about 16.
    placed.size = std::clamp(placed.placement.capHeightPixels / CapHeightShareOfFontSize, MinFontPixels, maxFontPixels);
    placed.font = layer.FontFor(placed.size, true);
    const char* begin = label.text.data();
    const ImVec2 extent = placed.font->CalcTextSizeA(placed.size, FLT_MAX, 0.f, begin, begin + label.text.size());
    // Box k belongs to entry k of `_order`, so neither list may be reordered after this.
    _boxes.push_back(LabelBox{placed.placement.center, glm::vec2(extent.x, extent.y) * 0.5f});
  }
  if (_separation) {
    SeparateLabels(_boxes, SeparationGapShare * maxFontPixels);
    // A label whose point is on the screen is read whole: its text is kept inside the screen's sides.
    for (LabelBox& box : _boxes) {
      // A label centred off the screen is left to slide out. One as wide as the screen is skipped
      // because the clamp's lower bound would pass its upper one. Otherwise, on a screen 400 wide,
      // a label with half width 50 centred at 20 moves to 50.
      if (box.center.x < 0.f || box.center.x > viewport.x || 2.f * box.halfSize.x >= viewport.x) continue;
      box.center.x = std::clamp(box.center.x, box.halfSize.x, viewport.x - box.halfSize.x);
    }
  }

  // Far ones first, so a near label draws over a far one.
  for (std::size_t k = _order.size(); k-- > 0;) {
    const Placed& placed = _order[k];
    const LabelInstance& label = frame.labels[placed.index];
    const float size = placed.size;
    ImFont* font = placed.font;
    const char* begin = label.text.data();
    const char* end = begin + label.text.size();
    const LabelBox& box = _boxes[k];
    const ImVec2 at(std::round(box.center.x - box.halfSize.x), std::round(box.center.y - box.halfSize.y));
    if (label.outline) {
      // Size 40 gives 2.8 pixels; size 13 would give 0.91 and is raised to 1.
      const float thickness = std::max(1.f, OutlineShare * size);
      const ImU32 outline = ToImColor(OutlineColor, label.color.a);
      for (const ImVec2& direction : OutlineDirections) {
        drawList.AddText(font, size, ImVec2(at.x + direction.x * thickness, at.y + direction.y * thickness), outline,
                         begin, end);
      }
    }
    drawList.AddText(font, size, at, ToImColor(label.color, label.color.a), begin, end);
  }
}

}  // namespace engine
