#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Collider;

// The physics of the running scenes: one PhysicsWorld, the collider components' bodies in it, and the
// fixed step that keeps them in line with their objects and reports the trigger events. A system of its
// runtime (FixedUpdate), Current() for its lifetime (the most recent one wins); colliders enabled while
// it exists get their bodies in its world, and those enabled before it are picked up when it starts.
// It may end before or after its runtime and its components.
class PhysicsSystem final : public ISystem {
 public:
  // Before the other fixed-step systems: the game's per-step work sees this step's trigger events.
  static constexpr int SystemOrder = -100;

  explicit PhysicsSystem(Runtime& runtime, int order = SystemOrder);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem& Current();
  static bool HasCurrent();
  static PhysicsSystem* CurrentOrNull();

  PhysicsWorld& World() { return *_world; }
  const PhysicsWorld& World() const { return *_world; }
  std::size_t ColliderCount() const { return _colliders.size(); }

  // Moved bodies follow their objects, then the world steps and raises the trigger events.
  void FixedUpdate(float fixedDeltaSeconds) override;

 private:
  friend class Collider;
  struct RuntimeLink;

  void Register(Collider& collider);
  void Unregister(Collider& collider);

  std::shared_ptr<RuntimeLink> _runtime;
  std::unique_ptr<PhysicsWorld> _world;
  std::vector<Collider*> _colliders;
  // Beside each collider: whether the next step calls its BeforeStep. Kept apart from the colliders and
  // their objects, so a step over a town of unmoved boxes reads one byte for each.
  std::vector<std::uint8_t> _stepDue;
};

}  // namespace engine
