/*
 * Keeps a game object's transform and its capsule controller in step. Each move hands the
 * transform's position to the controller if something else changed it, lets the controller move,
 * then writes the result back. `_lastPosition` is the position both sides last agreed on, which
 * tells an outside change from the component's own write.
 */
#include "engine/physics/character_controller_component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_system.h"

namespace engine {

void CharacterControllerComponent::SetSettings(const CharacterControllerSettings& settings) {
  _settings = settings;
  // The new controller starts at the transform's position with no fall speed and not grounded.
  // Without a controller the settings wait for CreateBody.
  if (Controller() != nullptr) RecreateBody();
}

ColliderId CharacterControllerComponent::CreateBody(PhysicsSystem& system) {
  _lastPosition = GetTransform().Position();
  *_controller = system.World().CreateCharacterController(_settings, _lastPosition);
  return *_controller ? (*_controller)->Id() : ColliderId{};
}

void CharacterControllerComponent::BodyRemoved() { _controller->reset(); }

void CharacterControllerComponent::SetBodyEnabled(bool enabled) {
  CharacterController* controller = Controller();
  if (controller == nullptr) return;
  if (enabled) {
    // Enabled again where the object now is: the way a character is teleported.
    _lastPosition = GetTransform().Position();
    controller->SetPosition(_lastPosition);
  }
  controller->SetEnabled(enabled);
}

void CharacterControllerComponent::TakeOverTransform() {
  CharacterController* controller = Controller();
  const glm::vec3 position = GetTransform().Position();
  // SetPosition clears the fall speed and the grounded state, so calling it without a real change
  // would restart gravity on each SimpleMove and stop steps from being climbed.
  if (controller == nullptr || position == _lastPosition) return;
  controller->SetPosition(position);
  _lastPosition = position;
}

// Needs a controller; both callers return early without one.
void CharacterControllerComponent::ApplyToTransform() {
  _lastPosition = Controller()->Position();
  GetTransform().SetPosition(_lastPosition);
}

CollisionFlags CharacterControllerComponent::Move(glm::vec3 offset) {
  if (!IsActiveAndEnabled()) return CollisionFlags::None;
  CharacterController* controller = Controller();
  if (controller == nullptr) {
    GetTransform().Translate(offset);
    return CollisionFlags::None;
  }
  TakeOverTransform();
  const CollisionFlags flags = controller->Move(offset);
  ApplyToTransform();
  return flags;
}

bool CharacterControllerComponent::SimpleMove(glm::vec3 velocity) {
  if (!IsActiveAndEnabled()) return false;
  const float deltaTime = Runtime::Current().GetTime().DeltaTime();
  CharacterController* controller = Controller();
  if (controller == nullptr) {
    GetTransform().Translate(glm::vec3(velocity.x, 0.f, velocity.z) * deltaTime);
    return true;
  }
  TakeOverTransform();
  const bool grounded = controller->SimpleMove(velocity, deltaTime);
  ApplyToTransform();
  return grounded;
}

bool CharacterControllerComponent::IsGrounded() const {
  const CharacterController* controller = Controller();
  // Nothing falls without a controller, so this agrees with the true that SimpleMove returns then.
  return controller == nullptr || controller->IsGrounded();
}

CollisionFlags CharacterControllerComponent::LastCollisionFlags() const {
  const CharacterController* controller = Controller();
  return controller != nullptr ? controller->LastCollisionFlags() : CollisionFlags::None;
}

}  // namespace engine
