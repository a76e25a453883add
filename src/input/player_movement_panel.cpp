#include "input/player_movement_panel.h"

#include <glm/geometric.hpp>

namespace Input {

void PlayerMovementPanel::OnPointerDown(const engine::ui::PointerEventData& eventData) {
  // The press point stays where the finger first touched for the whole press.
  _pointerDownPosition = eventData.position;
}

void PlayerMovementPanel::OnDrag(const engine::ui::PointerEventData& eventData) {
  const glm::vec2 offset = eventData.position - _pointerDownPosition;
  const float distance = glm::length(offset);
  // Full speed in any direction away from the press point: the drag length is not a speed.
  _movementDirection = distance > MinDragDistance ? offset / distance : glm::vec2(0.f);
}

void PlayerMovementPanel::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
  _movementDirection = glm::vec2(0.f);
}

void PlayerMovementPanel::OnDisable() { _movementDirection = glm::vec2(0.f); }

}  // namespace Input
