#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_id.h"

namespace engine {

class PhysicsSystem;

// A component with a body in the current PhysicsSystem's world: a box, a trigger box or a character's
// capsule. Trigger events name the Collider that came or went, so game code can tell its own
// character from any other body by looking at that collider's GameObject.
// Without a physics system the component is plain data; a system made later picks it up.
class Collider : public Component, private WorldChangeListener {
 public:
  // Invalid while the component has no body (no system, or not yet enabled).
  ColliderId Id() const { return _id; }
  PhysicsSystem* System() const { return _system; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider() = default;
  // A copy starts without a body; it makes its own when enabled.
  Collider(const Collider& other) : Component(other), WorldChangeListener() {}

  // Makes the body in the system's world (enabled); returns its id, or an invalid id when refused.
  virtual ColliderId CreateBody(PhysicsSystem& system) = 0;
  // The body is about to go (the component is destroyed, or the system ends).
  virtual void BodyRemoved() {}
  // Switches the body on or off with the component.
  virtual void SetBodyEnabled(bool enabled);
  // Called by the system before each physics step while the component is enabled and active; only
  // after its object moved (or MarkStepDue) when StepsOnlyWhenMoved.
  virtual void BeforeStep() {}
  virtual bool StepsOnlyWhenMoved() const { return false; }
  // The next step calls BeforeStep even though the object did not move.
  void MarkStepDue();

  void DestroyBody();
  // A new body in place of the old one (a box that changed size), keeping the registration.
  void RecreateBody();

 private:
  friend class PhysicsSystem;
  void Attach(PhysicsSystem& system);
  // The system ends first: forget it without touching its world.
  void Detach();
  void WorldPoseChanged() override { MarkStepDue(); }

  PhysicsSystem* _system = nullptr;
  ColliderId _id;
  std::uint32_t _stepIndex = 0;  // among the system's colliders
};

}  // namespace engine
