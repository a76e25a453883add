#include "engine/backends/window/world_label_placement.h"

#include <cmath>

namespace engine {

namespace {
// A label's point may lie a little off the screen while part of its text is still on it.
constexpr float OffScreenMarginShare = 0.25f;
constexpr float NearestDepth = 0.05f;
}  // namespace

LabelPlacement PlaceLabel(const glm::mat4& viewProjection, float projectionYScale, glm::vec2 viewport,
                          glm::vec3 position, float height) {
  LabelPlacement placement;
  const glm::vec4 clip = viewProjection * glm::vec4(position, 1.f);
  if (!(clip.w > NearestDepth) || !std::isfinite(height) || height <= 0.f) return placement;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  const float limit = 1.f + 2.f * OffScreenMarginShare;
  if (std::fabs(ndc.x) > limit || std::fabs(ndc.y) > limit) return placement;
  placement.visible = true;
  placement.center = {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y};
  placement.capHeightPixels = height * projectionYScale * 0.5f * viewport.y / clip.w;
  placement.depth = clip.w;
  return placement;
}

namespace {

bool Overlap(const LabelBox& a, const LabelBox& b, float gap) {
  const glm::vec2 distance = glm::abs(a.center - b.center);
  return distance.x < a.halfSize.x + b.halfSize.x + gap && distance.y < a.halfSize.y + b.halfSize.y + gap;
}

}  // namespace

void SeparateLabels(std::span<LabelBox> boxes, float gap) {
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    LabelBox& moving = boxes[i];
    // Each move clears one box that keeps its place; a box moved onto another is moved again, and the
    // bound only stops a pathological pile from looping.
    for (std::size_t attempt = 0; attempt <= i; ++attempt) {
      std::size_t blocker = i;
      for (std::size_t j = 0; j < i; ++j) {
        if (Overlap(moving, boxes[j], gap)) {
          blocker = j;
          break;
        }
      }
      if (blocker == i) break;
      const LabelBox& fixed = boxes[blocker];
      // Away from the box it meets: down the screen when below its centre, otherwise up.
      const float direction = moving.center.y > fixed.center.y ? 1.f : -1.f;
      moving.center.y = fixed.center.y + direction * (fixed.halfSize.y + moving.halfSize.y + gap);
    }
  }
}

}  // namespace engine
