#pragma once

#include <glm/vec2.hpp>

namespace Input {

// The walking direction of the arrow keys / WASD on a desktop: x right, y up, zero with no key held.
// Phones have none; a desktop build hands one to the movement input so players can walk with keys.
class IKeyboardMoveSource {
 public:
  virtual ~IKeyboardMoveSource() = default;
  virtual glm::vec2 KeyboardMove() const = 0;
};

}  // namespace Input
