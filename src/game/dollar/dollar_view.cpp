/*
 * Flies a pooled note either between two world points or to a place in its parent's space. Each
 * flight stops the one before, keeps its callback in _arrival and ends in Arrive, which runs the
 * callback and then returns the note to the pool if the flight asked for that. Awake must have
 * recorded the rotations first, since spawning and the local flight turn the note back to them.
 */
#include "game/dollar/dollar_view.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweens.h"

namespace Game::Dollar {

namespace {
// Euler angles each brought into [0, 360).
glm::vec3 NormalisedDegrees(glm::vec3 degrees) {
  for (int axis = 0; axis < 3; ++axis) {
    // fmod keeps the sign of its input: -450 gives -90 here, which the next line lifts to 270,
    // while 720 gives 0.
    degrees[axis] = std::fmod(degrees[axis], 360.f);
    if (degrees[axis] < 0.f) degrees[axis] += 360.f;
  }
  return degrees;
}
}  // namespace

void DollarView::Awake() {
  engine::Transform& transform = GetTransform();
  _defaultRotation = transform.Rotation();
  _defaultLocalRotation = transform.LocalRotation();
  if (auto* collider = GetGameObject().GetComponent<engine::BoxCollider>()) {
    // Scaled by the transform's world scale at this moment, so a box of 2 under a scale of 0.5
    // counts as 1. Later changes of scale are not followed.
    _size = collider->Size() * transform.LossyScale();
    collider->SetEnabled(false);
  }
}

glm::vec3 DollarView::Position() const { return GetTransform().Position(); }

glm::vec3 DollarView::LocalPosition() const { return GetTransform().LocalPosition(); }

void DollarView::SetPosition(glm::vec3 position) { GetTransform().SetPosition(position); }

void DollarView::SetLocalPosition(glm::vec3 localPosition) { GetTransform().SetLocalPosition(localPosition); }

void DollarView::SetParent(engine::Transform& parent) { GetTransform().SetParent(&parent, true); }

void DollarView::ResetLocalRotation() { GetTransform().SetLocalRotation(_defaultLocalRotation); }

void DollarView::MoveToPosition(glm::vec3 startPosition, glm::vec3 targetPosition, std::function<void()> callback) {
  StopMoving();
  *_arrival = std::move(callback);
  // StopMoving leaves this flag as it is, so an interrupted local flight that was to despawn would
  // otherwise send this one to the pool.
  _despawnOnArrival = false;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(startPosition);
  engine::Tweens::Move(transform, targetPosition, MovementDuration).OnComplete([this] { Arrive(); });
}

void DollarView::MoveToLocalPosition(glm::vec3 targetLocalPosition, bool despawn, std::function<void()> callback) {
  StopMoving();
  *_arrival = std::move(callback);
  _despawnOnArrival = despawn;
  engine::Transform& transform = GetTransform();
  // eulerAngles answers in radians and may give negative angles; a default turn of -90 degrees is
  // handed to the tween as 270.
  const glm::vec3 rotation = NormalisedDegrees(glm::degrees(glm::eulerAngles(_defaultLocalRotation)));
  // The sequence has the transform as its target, so StopMoving, which kills by transform, ends
  // the move and the turn together.
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::LocalMove(transform, targetLocalPosition, MovementDuration))
      .Join(engine::Tweens::LocalRotate(transform, rotation, MovementDuration))
      .SetTarget(&transform)
      .SetLink(GetGameObject())
      .OnComplete([this] { Arrive(); });
}

void DollarView::OnSpawned() {
  _spawned = true;
  GetTransform().SetRotation(_defaultRotation);
}

void DollarView::Dispose() {
  // A repeated call stops here, such as the one Arrive makes after a callback that has itself
  // disposed the note.
  if (!_spawned) return;
  StopMoving();
  _spawned = false;
  GetGameObject().SetActive(false);
}

void DollarView::StopMoving() {
  engine::Tweens::Kill(&GetTransform());
  *_arrival = nullptr;
}

void DollarView::Arrive() {
  // Taken out of the member before it runs: the callback may start another flight, which writes to
  // _arrival and would otherwise replace the function being executed.
  std::function<void()> arrival = std::exchange(*_arrival, nullptr);
  const bool despawn = std::exchange(_despawnOnArrival, false);
  struct DespawnAfter {
    DollarView& view;
    bool despawn;
    // Also when the callback throws: a note that stays out of its pool would be lost to it.
    ~DespawnAfter() {
      if (despawn) view.Dispose();
    }
  } despawnAfter{*this, despawn};
  if (arrival) arrival();
}

}  // namespace Game::Dollar
