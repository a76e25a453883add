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

}  // namespace engine
