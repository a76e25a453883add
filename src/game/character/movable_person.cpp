/*
 * Turns a steering direction into ramped walking, animation and turning. Move updates
 * _speedFactor, tells the animator, moves the controller and then rotates the transform, using the
 * arithmetic in walking_steps. Awake finds the controller that Move and SetPosition use; without
 * it a person can still turn and be teleported.
 */
#include "game/character/movable_person.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_remap.h"
#include "engine/physics/character_controller_component.h"
#include "game/character/walking_steps.h"

namespace Game::Character {

// The name is hashed on the first call and the id reused from then on.
int MovablePerson::MovingSpeed() {
  static const int id = engine::Animator::StringToHash("MovingSpeed");
  return id;
}

void MovablePerson::Awake() {
  _characterController = GetGameObject().GetComponent<engine::CharacterControllerComponent>();
  if (_characterController == nullptr) {
    engine::Log::Error("MovablePerson on " + GetGameObject().Name() +
                       " has no CharacterController: it turns but cannot walk");
  }
}

void MovablePerson::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

glm::vec3 MovablePerson::Position() const { return GetTransform().Position(); }

void MovablePerson::SetPosition(glm::vec3 position) {
  engine::Transform& transform = GetTransform();
  const glm::vec3 target(position.x, transform.Position().y, position.z);
  if (_characterController == nullptr) {
    transform.SetPosition(target);
    return;
  }
  // Off while it jumps, so the capsule is not swept from the old place to the new one through the town.
  _characterController->SetEnabled(false);
  transform.SetPosition(target);
  _characterController->SetEnabled(true);
  // Needs the controller enabled again: the drop is a controller move, so the ground can stop it,
  // which setting the transform would not do.
  _characterController->Move(glm::vec3(0.f, -SettleDrop, 0.f));
}

void MovablePerson::Move(glm::vec2 movementDirection, float deltaTime) {
  const float steering = movementDirection.x * movementDirection.x + movementDirection.y * movementDirection.y;
  // Compares squared lengths to spare a square root: an input of 0.03 gives 0.0009 and does not
  // steer, 0.04 gives 0.0016 and does.
  const bool steered = steering > MinSteeringSquared;
  // Standing still costs nothing: no animator call, no turn, no gravity step.
  if (!steered && _speedFactor == 0.f) return;

  // A 0.02 s frame changes the factor by 0.02 × 5 = 0.1, so full speed takes ten such frames.
  _speedFactor = NextSpeedFactor(_speedFactor, steered, deltaTime, DeltaSpeedFactor);

  const float animationSpeed = _speedFactor * _movementSpeedMultiplier;
  if (animator != nullptr && std::abs(_previousAnimationSpeed - animationSpeed) > AnimationSpeedTolerance) {
    animator->SetFloat(MovingSpeed(), animationSpeed);
  }
  _previousAnimationSpeed = animationSpeed;

  const glm::vec3 direction(movementDirection.x, 0.f, movementDirection.y);
  // At factor 0.5 and multiplier 1.2 a unit direction gives 5 × 0.6 = 3 units per second. A zero
  // direction stops the walk at once, while the animation speed still ramps down.
  if (_characterController != nullptr) _characterController->SimpleMove(direction * MovementSpeed * animationSpeed);

  // With 45° left, a 0.02 s frame and multiplier 1, the turn is 0.02 × 0.5 × 1000 = 10°. A zero
  // direction gives 0, so the person keeps its facing.
  const float angle = GetTargetStepAngleY(direction, deltaTime);
  engine::Transform& transform = GetTransform();
  transform.SetRotation(transform.Rotation() * glm::angleAxis(glm::radians(angle), glm::vec3(0.f, 1.f, 0.f)));
}

float MovablePerson::GetTargetStepAngleY(glm::vec3 direction, float deltaTime) const {
  return TargetStepAngleY(GetTransform().Forward(), direction, deltaTime, TurnSpeed, _movementSpeedMultiplier);
}

}  // namespace Game::Character
