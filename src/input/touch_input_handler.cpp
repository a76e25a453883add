#include "input/touch_input_handler.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace Input {

TouchInputHandler::TouchInputHandler(const PlayerMovementPanel& playerMovementPanel,
                                     const IKeyboardMoveSource* keyboard)
    : _playerMovementPanel(playerMovementPanel), _keyboard(keyboard) {}

glm::vec2 TouchInputHandler::MovementDirection() const {
  const glm::vec2 panelDirection = _playerMovementPanel.MovementDirection();
  if (_keyboard == nullptr || panelDirection != glm::vec2(0.f)) return panelDirection;
  const glm::vec2 keys = _keyboard->KeyboardMove();
  const float length = glm::length(keys);
  // Walking is full speed or nothing, as with a drag: a diagonal is no faster than a straight line.
  if (!std::isfinite(length) || length <= PlayerMovementPanel::MinDragDistance) return glm::vec2(0.f);
  return keys / length;
}

}  // namespace Input
