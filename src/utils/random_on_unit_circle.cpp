#include "utils/random_on_unit_circle.h"

#include <cmath>

namespace Utils::Utils {

namespace {
// 2π rounded to a float; the angle is drawn below it.
constexpr float FullTurn = 6.2831855f;
}  // namespace

glm::vec2 RandomOnUnitCircle(engine::Random& random) {
  const float angle = random.Range(0.0f, FullTurn);
  return glm::vec2(std::cos(angle), std::sin(angle));
}

glm::vec2 RandomOnUnitCircle() { return RandomOnUnitCircle(engine::DefaultRandom()); }

}  // namespace Utils::Utils
