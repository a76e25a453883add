#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"

namespace engine {
class Animator;
class CharacterControllerComponent;
class ObjectRemap;
}  // namespace engine

namespace Game::Character {

// The walking body of the player character and of the mini helper: ramps its speed up and down, turns
// smoothly toward where it walks and moves through the physics world with its character controller, so
// it slides along buildings and never passes through them. The animator hears the speed as the float
// "MovingSpeed", which plays the walk.
class MovablePerson : public engine::ComponentOf<MovablePerson> {
 public:
  static constexpr float MovementSpeed = 5.f;     // world units per second at full speed, multiplier 1
  static constexpr float DeltaSpeedFactor = 5.f;  // speed factor per second: 0 → 1 in 0.2 s
  static constexpr float TurnSpeed = 1000.f;      // degrees per second at most, multiplier 1
  // Below this squared input length the person is not being steered.
  static constexpr float MinSteeringSquared = 0.001f;
  // Smaller changes of the animation speed are not worth telling the animator.
  static constexpr float AnimationSpeedTolerance = 1e-6f;
  // How far a teleported person is moved down so that it settles on the ground.
  static constexpr float SettleDrop = 1.f;

  // The animator id of "MovingSpeed".
  static int MovingSpeed();

  // Set in the scene (may stay unset: then nothing is animated).
  engine::Animator* animator = nullptr;

  glm::vec3 Position() const;
  float MovementSpeedMultiplier() const { return _movementSpeedMultiplier; }
  void SetMovementSpeedMultiplier(float multiplier) { _movementSpeedMultiplier = multiplier; }
  float SpeedFactor() const { return _speedFactor; }

  // Puts the person at (x, its own height, z) of `position` and lets it settle on the ground.
  void SetPosition(glm::vec3 position);
  // One frame of walking toward `movementDirection` (screen axes: x → world +x, y → world +z), unit
  // length or zero; `deltaTime` is that frame's length.
  void Move(glm::vec2 movementDirection, float deltaTime);

  void Awake() override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("animator", &MovablePerson::animator)};
  }
  void RemapReferences(const engine::ObjectRemap& remap) override;

 private:
  float GetTargetStepAngleY(glm::vec3 direction, float deltaTime) const;

  engine::CharacterControllerComponent* _characterController = nullptr;
  float _speedFactor = 0.f;
  float _previousAnimationSpeed = 0.f;
  float _movementSpeedMultiplier = 1.f;
};

}  // namespace Game::Character
