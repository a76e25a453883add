#pragma once

#include <glm/vec2.hpp>

#include "engine/core/random.h"

namespace Utils::Utils {

// A point on the unit circle at an angle drawn uniformly in [0, 2π).
glm::vec2 RandomOnUnitCircle(engine::Random& random);
glm::vec2 RandomOnUnitCircle();

}  // namespace Utils::Utils
