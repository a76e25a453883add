#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace Input {

// The invisible UI area the player steers on: press anywhere on it and drag away from the press point to
// walk that way. Lies at the back of the town's UI, so every press that no button above it takes lands
// here; it needs a graphic that is a raycast target on the same object (a transparent Image will do).
// It takes presses under an open popup's dim too, where the buttons beneath take none: walking away is
// how a machine's popup closes.
class PlayerMovementPanel final : public engine::ComponentOf<PlayerMovementPanel>,
                                  public engine::ui::IPointerDownHandler,
                                  public engine::ui::IDragHandler,
                                  public engine::ui::IPointerUpHandler,
                                  public engine::ui::IPressedUnderDims {
 public:
  // Below this distance from the press point the finger counts as back on it: no direction.
  static constexpr float MinDragDistance = 1e-5f;

  glm::vec2 MovementDirection() const { return _movementDirection; }
  void SetMovementDirection(glm::vec2 direction) { _movementDirection = direction; }

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnDrag(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

  // A panel switched off in the middle of a press never hears the release; without this the character
  // would walk on by itself.
  void OnDisable() override;

 private:
  glm::vec2 _pointerDownPosition{0.f};
  glm::vec2 _movementDirection{0.f};
};

}  // namespace Input
