/*
 * Turns a pixel budget into a scale per side.
 */
#include "engine/backends/window/scene_pixel_budget.h"

#include <cmath>

namespace engine {

float SceneRenderScale(glm::ivec2 drawable, double maxPixels) {
  const double pixels = static_cast<double>(drawable.x) * static_cast<double>(drawable.y);
  if (pixels <= maxPixels || pixels <= 0.0) return 1.f;
  // Both sides shrink, hence the root: a quarter of the pixels gives 0.5.
  return static_cast<float>(std::sqrt(maxPixels / pixels));
}

}  // namespace engine
