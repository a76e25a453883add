/*
 * Turns a 2D point about a pivot by rotating its offset from the pivot and adding the pivot back.
 */
#include "utils/vector_extensions.h"

#include <cmath>

namespace Utils::Extensions {

glm::vec2 RotateAroundClockwise(glm::vec2 point, glm::vec2 origin, float radAngle) {
  const glm::vec2 d = point - origin;
  const float cos = std::cos(radAngle);
  const float sin = std::sin(radAngle);
  return origin + glm::vec2(d.x * cos + d.y * sin, d.y * cos - d.x * sin);
}

}  // namespace Utils::Extensions
