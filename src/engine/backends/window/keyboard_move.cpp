/*
 * Turns four key states into a walking direction and passes it to the input state.
 */
#include "engine/backends/window/keyboard_move.h"

#include "engine/input/input_state.h"

namespace engine {

glm::vec2 KeyboardMoveVector(bool up, bool down, bool left, bool right) {
  const glm::vec2 direction(static_cast<float>(right) - static_cast<float>(left),
                            static_cast<float>(up) - static_cast<float>(down));
  // Normalising a zero vector would divide by zero. Up and right together give (1, 1), shortened
  // to about (0.707, 0.707).
  if (direction.x == 0.f && direction.y == 0.f) return direction;
  return glm::normalize(direction);
}

void PublishKeyboardMove(InputState& input, glm::vec2 direction) { input.FeedKeyboardMove(direction); }

}  // namespace engine
