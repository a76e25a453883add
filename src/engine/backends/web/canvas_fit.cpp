#include "engine/backends/web/canvas_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {

glm::ivec2 CanvasBufferSize(glm::dvec2 cssSize, double pixelRatio, double maxPixels) {
  if (!std::isfinite(pixelRatio) || pixelRatio <= 0.0) pixelRatio = 1.0;
  glm::dvec2 device = glm::max(cssSize, glm::dvec2(0.0)) * pixelRatio;
  const double pixels = device.x * device.y;
  if (pixels > maxPixels) device *= std::sqrt(maxPixels / pixels);
  // Rounded down, so the cap holds; a buffer of whole device pixels stays as it is.
  const auto whole = [](double size) { return std::max(1, static_cast<int>(std::floor(size + 1e-6))); };
  return {whole(device.x), whole(device.y)};
}

}  // namespace engine
