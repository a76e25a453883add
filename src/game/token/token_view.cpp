/*
 * Moves a reusable token and reports when it lands. Both flight methods cancel the current flight,
 * store the callback in one arrival slot and start a tween whose completion empties that slot and
 * runs what it held. Spawning marks the token as in use, and disposal clears the mark, stops the
 * flight and deactivates the object.
 */
#include "game/token/token_view.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"

namespace Game::Token {

void TokenView::Awake() {
  // The scale is multiplied in once, here; later scale changes do not reach the size. Without a
  // box collider the size keeps its initial value.
  if (const auto* collider = GetGameObject().GetComponent<engine::BoxCollider>()) {
    _size = collider->Size() * GetTransform().LossyScale();
  }
}

bool TokenView::IsMoving() const { return engine::Tweens::IsTweening(&GetTransform()); }

glm::vec3 TokenView::Position() const { return GetTransform().Position(); }

void TokenView::SetParent(engine::Transform& parent) { GetTransform().SetParent(&parent, true); }

void TokenView::SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }

void TokenView::SetLocalPosition(glm::vec3 localPosition) { GetTransform().SetLocalPosition(localPosition); }

void TokenView::JumpToLocalPosition(glm::vec3 targetLocalPosition, glm::vec3 targetLocalRotation, float duration,
                                    std::function<void()> callback) {
  // Has to come before the callback is stored, since stopping clears the same slot.
  StopMoving();
  *_arrival = std::move(callback);
  engine::Transform& transform = GetTransform();
  // The explicit target lets IsMoving and StopMoving find the sequence, as both look tweens up by
  // this transform.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::LocalJump(transform, targetLocalPosition, JumpPower, JumpCount, duration))
      .Join(engine::Tweens::LocalRotate(transform, targetLocalRotation, duration))
      .SetTarget(&transform)
      .SetLink(GetGameObject())
      .OnComplete([this] { Arrive(); });
}

void TokenView::MoveToPosition(glm::vec3 targetPosition, float duration, std::function<void()> callback) {
  StopMoving();
  *_arrival = std::move(callback);
  engine::Tweens::Move(GetTransform(), targetPosition, duration).OnComplete([this] { Arrive(); });
}

void TokenView::OnSpawned(engine::Transform& parentRoot) {
  _spawned = true;
  engine::Transform& transform = GetTransform();
  transform.SetParent(&parentRoot, true);
  transform.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  transform.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void TokenView::Dispose() {
  // Makes a second disposal, or one of a token never spawned, do nothing.
  if (!_spawned) return;
  StopMoving();
  _spawned = false;
  GetGameObject().SetActive(false);
}

// Dropping the stored callback means an interrupted flight does not report an arrival.
void TokenView::StopMoving() {
  engine::Tweens::Kill(&GetTransform());
  *_arrival = nullptr;
}

void TokenView::Arrive() {
  // Emptied before the call because the callback may dispose the token or start another flight,
  // and both write this slot; running it in place would destroy the function during its own call.
  std::function<void()> arrival = std::exchange(*_arrival, nullptr);
  if (arrival) arrival();
}

}  // namespace Game::Token
