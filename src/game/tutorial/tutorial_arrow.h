#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/arrow/arrow_view.h"

namespace Game::Tutorial {

class TutorialArrowFactory;

// The tutorial's arrow in the town: an ArrowView handed out by TutorialArrowFactory, standing over the
// place the player is led to, turning and bobbing until it is given back.
class TutorialArrow final : public engine::ComponentOf<TutorialArrow, Arrow::ArrowView> {
 public:
  // Remembers the pool it came from, moves to `position` and starts the animation.
  void OnSpawned(glm::vec3 position, TutorialArrowFactory& pool);
  // Stops the animation and forgets the pool.
  void OnDespawned();
  // Returns the arrow to its pool (switched off); nothing for an arrow that is not out.
  void Dispose();
  bool IsSpawned() const { return _pool != nullptr; }

 private:
  TutorialArrowFactory* _pool = nullptr;
};

}  // namespace Game::Tutorial
