/*
 * Computes a frame's pinch from two touches, or falls back to the scroll axis for any other touch
 * count.
 */
#include "input/pinch.h"

#include <glm/geometric.hpp>

#include "engine/input/input_state.h"

namespace Input {

float PinchValue(glm::vec2 position0, glm::vec2 delta0, glm::vec2 position1, glm::vec2 delta1) {
  const float distanceNow = glm::length(position0 - position1);
  // Subtracting each delta recovers the previous positions: 300 px apart before and 450 px now
  // give 150 / 750 = 0.2.
  const float distanceBefore = glm::length((position0 - delta0) - (position1 - delta1));
  return (distanceNow - distanceBefore) / PinchPixelsPerUnit;
}

float TouchPinchOrScroll(const engine::InputState& input) {
  if (input.TouchCount() != 2) return input.GetAxis(engine::InputState::ScrollWheelAxis);
  const engine::Touch& first = input.GetTouch(0);
  const engine::Touch& second = input.GetTouch(1);
  return PinchValue(first.position, first.deltaPosition, second.position, second.deltaPosition);
}

}  // namespace Input
