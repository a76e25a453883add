#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/not_copied.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_flags.h"

namespace engine {

// A character's upright capsule moving its object through the physics world: Move and SimpleMove slide
// along the solid boxes and put the object where the capsule ended up. The object's transform stays the
// truth between moves: moving the object directly (a teleport) is taken over by the next move, and
// enabling the component places the capsule where the object is. Switching it off takes the character
// out of collisions and triggers (its triggers hear it leave). Without a physics system the moves just
// translate the object.
class CharacterControllerComponent final : public ComponentOf<CharacterControllerComponent, Collider> {
 public:
  const CharacterControllerSettings& Settings() const { return _settings; }
  // A body that exists already is made again with them.
  void SetSettings(const CharacterControllerSettings& settings);

  // Moves by `offset` as far as the world allows. Nothing when disabled.
  CollisionFlags Move(glm::vec3 offset);
  // Moves at `velocity` (its y ignored) for this frame's delta time, with gravity. Returns grounded.
  bool SimpleMove(glm::vec3 velocity);
  bool IsGrounded() const;
  CollisionFlags LastCollisionFlags() const;

  // The controller in the world, or nullptr without a body.
  CharacterController* Controller() const { return _controller->get(); }

 private:
  ColliderId CreateBody(PhysicsSystem& system) override;
  void BodyRemoved() override;
  void SetBodyEnabled(bool enabled) override;
  void BeforeStep() override { TakeOverTransform(); }
  // The capsule catches up with a transform that was moved since the last move.
  void TakeOverTransform();
  void ApplyToTransform();

  CharacterControllerSettings _settings;
  NotCopied<std::unique_ptr<CharacterController>> _controller;
  glm::vec3 _lastPosition{0.f};
};

}  // namespace engine
