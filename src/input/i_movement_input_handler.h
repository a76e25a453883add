#pragma once

#include <glm/vec2.hpp>

namespace Input {

// Where the player wants to walk this frame: x is the screen's horizontal axis (right positive), y its
// vertical axis (up positive). Unit length while the player steers, zero otherwise.
class IMovementInputHandler {
 public:
  virtual ~IMovementInputHandler() = default;
  virtual glm::vec2 MovementDirection() const = 0;
};

}  // namespace Input
