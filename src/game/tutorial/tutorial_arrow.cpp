/*
 * Marks an arrow as out by storing its pool in OnSpawned; Dispose tests that pointer, so returning
 * the same arrow twice does nothing the second time.
 */
#include "game/tutorial/tutorial_arrow.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Game::Tutorial {

void TutorialArrow::OnSpawned(glm::vec3 position, TutorialArrowFactory& pool) {
  _pool = &pool;
  GetTransform().SetPosition(position);
  StartAnimation();
}

void TutorialArrow::OnDespawned() {
  StopAnimation();
  _pool = nullptr;
}

void TutorialArrow::Dispose() {
  if (_pool == nullptr) return;
  OnDespawned();
  // The pool takes back what is switched off.
  GetGameObject().SetActive(false);
}

}  // namespace Game::Tutorial
