/*
 * Gives the presenter a pickup it can show, hide, move and listen to. The latest hop is kept in
 * _jump so that StopJump can end it, and both trigger streams come from the same box collider on
 * the object.
 */
#include "game/boosters/x2_tokens_booster_view.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"

namespace Game::Boosters {

void X2TokensBoosterView::SetActive(bool active) { GetGameObject().SetActive(active); }

bool X2TokensBoosterView::IsActive() const { return GetGameObject().ActiveSelf(); }

void X2TokensBoosterView::JumpToPosition(glm::vec3 startPosition, glm::vec3 targetPosition,
                                         std::function<void()> callback) {
  engine::Transform& transform = GetTransform();
  // The pickup's height at the call serves for both ends, and the heights passed in are ignored:
  // at y 0.3, a hop from (2, 0, 3) to (3, 0, 3) runs from (2, 0.3, 3) to (3, 0.3, 3).
  const float restingHeight = transform.Position().y;
  transform.SetPosition({startPosition.x, restingHeight, startPosition.z});
  engine::Tweens::Kill(&transform);
  *_jump = engine::Tweens::Jump(transform, {targetPosition.x, restingHeight, targetPosition.z}, JumpPower, 1,
                                JumpDuration)
               .OnComplete(std::move(callback));
}

void X2TokensBoosterView::StopJump() { _jump->Kill(); }

glm::vec3 X2TokensBoosterView::Position() const { return GetTransform().Position(); }

engine::Observable<engine::Collider*> X2TokensBoosterView::TriggerEntered() const {
  const engine::BoxCollider* volume = TriggerVolume();
  return volume != nullptr ? volume->TriggerEntered() : engine::Observable<engine::Collider*>();
}

engine::Observable<engine::Collider*> X2TokensBoosterView::TriggerExited() const {
  const engine::BoxCollider* volume = TriggerVolume();
  return volume != nullptr ? volume->TriggerExited() : engine::Observable<engine::Collider*>();
}

const engine::BoxCollider* X2TokensBoosterView::TriggerVolume() const {
  // Looked up anew on each call, so an object without a usable box logs the error once for each
  // stream requested. A box that is not a trigger counts as missing.
  const auto* volume = GetGameObject().GetComponent<engine::BoxCollider>();
  if (volume == nullptr || !volume->IsTrigger()) {
    engine::Log::Error("X2TokensBoosterView on " + GetGameObject().Name() +
                       " has no trigger BoxCollider: nobody can step on the booster");
    return nullptr;
  }
  return volume;
}

}  // namespace Game::Boosters
