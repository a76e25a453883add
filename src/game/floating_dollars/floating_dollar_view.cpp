/*
 * Flies one overlay icon to its target and hands it back when it lands. Move stores the callback,
 * Arrive takes it out and runs it, and Dispose drops a callback still waiting when the flight is
 * cut short.
 */
#include "game/floating_dollars/floating_dollar_view.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Game::FloatingDollars {

void FloatingDollarView::Move(glm::vec3 startPosition, glm::vec3 targetPosition, std::function<void()> callback) {
  engine::Transform& transform = GetTransform();
  transform.SetAsLastSibling();
  engine::Tweens::Kill(&transform);
  *_arrival = std::move(callback);
  transform.SetPosition(startPosition);
  engine::Tweens::Move(transform, targetPosition, MovingDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { Arrive(); });
}

void FloatingDollarView::Dispose() {
  if (!_spawned) return;
  engine::Tweens::Kill(&GetTransform());
  *_arrival = nullptr;
  _spawned = false;
  GetGameObject().SetActive(false);
}

void FloatingDollarView::Arrive() {
  std::function<void()> arrival = std::exchange(*_arrival, nullptr);
  struct DespawnAfter {
    FloatingDollarView& view;
    // Returning the icon from a destructor covers a callback that throws. It also means that a new
    // Move begun inside the callback is stopped at once.
    ~DespawnAfter() { view.Dispose(); }
  } despawnAfter{*this};
  if (arrival) arrival();
}

}  // namespace Game::FloatingDollars
