#include "game/character/walking_steps.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Game::Character {

namespace {
constexpr double DegreesPerRadian = 57.29578;
// Below this product of lengths there is no direction to turn toward.
constexpr double MinDirectionProduct = 1e-15;
// The turn slows in proportion to what remains below this angle.
constexpr float SlowdownAngle = 90.f;
}  // namespace

float NextSpeedFactor(float speedFactor, bool steering, float deltaTime, float deltaSpeedFactor) {
  const float sign = steering ? 1.f : -1.f;
  return std::clamp(speedFactor + sign * deltaTime * deltaSpeedFactor, 0.f, 1.f);
}

float TargetStepAngleY(glm::vec3 forward, glm::vec3 target, float deltaTime, float turnSpeed, float multiplier) {
  // Double precision: the product is compared with 1e-15, below what a float can resolve near 1.
  const glm::dvec3 f(forward);
  const glm::dvec3 t(target);
  const double lengths = glm::length(f) * glm::length(t);
  float angle = 0.f;
  if (lengths >= MinDirectionProduct) {
    const double cosine = std::clamp(glm::dot(f, t) / lengths, -1.0, 1.0);
    angle = static_cast<float>(std::acos(cosine) * DegreesPerRadian);
    if (glm::cross(f, t).y < 0.0) angle = -angle;
  }
  // sign(0) counts as +1, and A = 0 gives no turn either way.
  const float sign = angle < 0.f ? -1.f : 1.f;
  const float proportion = sign * std::min(std::abs(angle) / SlowdownAngle, 1.f);
  const float step = deltaTime * proportion * turnSpeed * multiplier;
  if ((angle < 0.f && step < angle) || (angle > 0.f && step > angle)) return angle;
  return step;
}

}  // namespace Game::Character
