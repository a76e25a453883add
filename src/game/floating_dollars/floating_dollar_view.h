#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"

namespace Game::FloatingDollars {

// A dollar icon of the screen overlay that flies from one point to another and then goes back to its
// pool. A pooled view without game logic.
class FloatingDollarView final : public engine::ComponentOf<FloatingDollarView> {
 public:
  static constexpr float MovingDuration = 0.7f;

  bool IsSpawned() const { return _spawned; }

  // Drawn above its siblings, put at `startPosition` and moved to `targetPosition` (world space, which
  // is screen pixels under a canvas) in MovingDuration, linearly; then `callback`, when given, and back
  // to the pool.
  void Move(glm::vec3 startPosition, glm::vec3 targetPosition, std::function<void()> callback);

  void OnSpawned() { _spawned = true; }
  void Dispose();

 private:
  void Arrive();

  bool _spawned = false;
  engine::NotCopied<std::function<void()>> _arrival;
};

}  // namespace Game::FloatingDollars
