#pragma once

#include <glm/vec3.hpp>

#include "game/tutorial/tutorial_arrow.h"
#include "utils/pool.h"

namespace engine {
class Transform;
}

namespace Game::Tutorial {

// Hands out the tutorial's arrows in the town from a pool of copies of the scene's arrow template, kept
// under the tutorial-arrows root. One copy is made up front: the tutorial shows one arrow at a time.
class TutorialArrowFactory {
 public:
  static constexpr int InitialPoolSize = 1;

  // Neither is owned: both are scene objects that outlive the factory.
  TutorialArrowFactory(TutorialArrow& arrowTemplate, engine::Transform& poolRoot)
      : _pool(InitialPoolSize, arrowTemplate, poolRoot) {}
  TutorialArrowFactory(const TutorialArrowFactory&) = delete;
  TutorialArrowFactory& operator=(const TutorialArrowFactory&) = delete;

  // An arrow standing at `position`, animating; TutorialArrow::Dispose gives it back.
  TutorialArrow& Create(glm::vec3 position) {
    TutorialArrow& arrow = _pool.Create();
    arrow.OnSpawned(position, *this);
    return arrow;
  }
  Utils::Pool<TutorialArrow>& Pool() { return _pool; }

 private:
  Utils::Pool<TutorialArrow> _pool;
};

}  // namespace Game::Tutorial
