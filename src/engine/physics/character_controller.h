#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider_id.h"
#include "engine/physics/collision_flags.h"

class btCollisionObject;
struct btDbvtProxy;

namespace engine {

class PhysicsWorld;

struct CharacterControllerSettings {
  float radius = 0.5f;
  float height = 2.f;          // the whole capsule, both rounded ends included (at least 2 × radius)
  glm::vec3 center{0.f};       // the capsule's centre relative to Position()
  // The gap kept between the capsule and what it touches, so the next move starts clear of it.
  float skinWidth = 0.02f;
  // Ledges up to this height are stepped onto while walking on the ground.
  float stepOffset = 0.3f;
  // Steeper ground counts as a wall: it is not walked up and does not make the character grounded.
  float slopeLimitDegrees = 45.f;
  // Two characters block each other only when both say so.
  bool collideWithCharacters = true;
};

// A capsule that moves through a PhysicsWorld without passing through its boxes: each move sweeps the
// capsule, stops short of what it hits and slides along it, then pushes itself out of anything it ended
// up inside. The capsule is upright and never turns. Made by PhysicsWorld::CreateCharacterController.
//
// A disabled controller takes no part in collisions and triggers; Move and SimpleMove do nothing on it,
// while SetPosition still places it (the way to teleport: disable, set the position, enable, move).
class CharacterController {
 public:
  ~CharacterController();
  CharacterController(const CharacterController&) = delete;
  CharacterController& operator=(const CharacterController&) = delete;

  // Moves by `offset` as far as the world allows, sliding along what blocks it. No gravity.
  CollisionFlags Move(glm::vec3 offset);
  // Moves for one frame at `velocity` (its y is ignored) plus the fall speed that gravity builds up
  // while the character is in the air. Returns whether the character stands on the ground afterwards.
  bool SimpleMove(glm::vec3 velocity, float deltaTime);

  // Whether the last move ended touching walkable ground below.
  bool IsGrounded() const { return HasFlag(_flags, CollisionFlags::Below); }
  CollisionFlags LastCollisionFlags() const { return _flags; }
  float FallSpeed() const { return _verticalSpeed; }

  glm::vec3 Position() const { return _position; }
  // Places the character at once, without collisions (the next move pushes it out of anything it is in).
  void SetPosition(glm::vec3 position);

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  ColliderId Id() const { return _id; }
  const CharacterControllerSettings& Settings() const { return _settings; }

 private:
  friend class PhysicsWorld;
  CharacterController(PhysicsWorld& world, ColliderId id, btCollisionObject& object,
                      const CharacterControllerSettings& settings, glm::vec3 position);
  void Detach();
  void SyncObject();

  PhysicsWorld* _world;
  ColliderId _id;
  btCollisionObject* _object;
  CharacterControllerSettings _settings;
  glm::vec3 _position;
  float _verticalSpeed = 0.f;
  CollisionFlags _flags = CollisionFlags::None;
  bool _enabled = true;
  // The bodies near the capsule during one move (see character_controller.cpp), kept for its capacity.
  std::vector<const btDbvtProxy*> _nearby;
};

}  // namespace engine
