#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"

namespace engine {
class Transform;
}

namespace Game::Dollar {

// One bundle of dollar notes: lying in a purchase area's stack or in the mini helper's hands, and flying
// between them. A pooled view without game logic; every movement first stops the one before.
class DollarView final : public engine::ComponentOf<DollarView> {
 public:
  static constexpr float MovementDuration = 0.5f;

  glm::vec3 Position() const;
  glm::vec3 LocalPosition() const;
  // The collider box's size, measured when the view was made (the collider is then switched off: a note
  // never blocks anyone).
  glm::vec3 Size() const { return _size; }
  glm::quat DefaultLocalRotation() const { return _defaultLocalRotation; }
  bool IsSpawned() const { return _spawned; }

  void SetPosition(glm::vec3 position);
  void SetLocalPosition(glm::vec3 localPosition);
  void SetParent(engine::Transform& parent);
  void ResetLocalRotation();

  // Puts the note at `startPosition` and moves it to `targetPosition` (both world space) in
  // MovementDuration with the default ease; then `callback`, when given.
  void MoveToPosition(glm::vec3 startPosition, glm::vec3 targetPosition, std::function<void()> callback);
  // Moves the note in its parent's space to `targetLocalPosition` while turning back to its default
  // local rotation, both in MovementDuration; then `callback`, when given, and then, if `despawn`, back
  // to the pool.
  void MoveToLocalPosition(glm::vec3 targetLocalPosition, bool despawn, std::function<void()> callback);

  // Stops the flight in progress where it is; its callback never runs.
  void StopMoving();
  // Taken from the pool: turned to the template's world rotation.
  void OnSpawned();
  // Back to the pool: the flight in progress stops and its callback never runs.
  void Dispose();

  void Awake() override;

 private:
  void Arrive();

  glm::vec3 _size{0.f};
  glm::quat _defaultRotation{1.f, 0.f, 0.f, 0.f};
  glm::quat _defaultLocalRotation{1.f, 0.f, 0.f, 0.f};
  bool _spawned = false;
  bool _despawnOnArrival = false;
  // Kept here rather than in the tween, so starting a flight allocates nothing for the callback.
  engine::NotCopied<std::function<void()>> _arrival;
};

}  // namespace Game::Dollar
