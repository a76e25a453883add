#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_id.h"
#include "engine/physics/trigger_overlap_tracker.h"
#include "engine/reactive/observable.h"

class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace engine {

class CharacterController;
struct CharacterControllerSettings;

// The collision world of a scene: solid boxes, trigger volumes and character capsules, on Bullet's
// collision world (no rigid-body dynamics: nothing falls or bounces except through a CharacterController).
// Bullet's broadphase finds what is near; how a capsule meets a box or another capsule is then worked
// out exactly (capsule_separation.h): Bullet's own iterative sweeps miss contacts that start touching
// and tilt normals by degrees, which lets a slide along a thin wall end up through it.
//
// Characters move whenever their controller is told to (usually every frame); triggers are evaluated
// once per fixed step by Step(), which reports each trigger's enter and exit events for the characters
// that started or stopped overlapping it since the previous step. Only characters set triggers off.
//
// A disabled collider leaves the collision world: characters pass through a disabled box, and a
// disabled trigger or character ends its overlaps with an exit event at the next step (entering again
// once re-enabled), so enter and exit always come in pairs. A removed character ends its overlaps the
// same way; a removed trigger drops its overlaps silently. Disabling and re-enabling between two steps
// (a teleport) raises nothing.
//
// As an ISystem added to the Runtime, the world steps with the frame loop's fixed steps.
//
// Main thread only. Subscriptions to trigger streams and controllers may outlive the world: the
// streams fall silent and the controllers, detached, do nothing.
class PhysicsWorld final : public ISystem {
 public:
  // The fixed physics step, and how many of them make a second (the game sends one dollar package per step).
  static constexpr float FixedTimeStep = Time::FixedDeltaTime;
  static constexpr int StepsPerSecond = 50;
  static_assert(FixedTimeStep * StepsPerSecond > 0.999f && FixedTimeStep * StepsPerSecond < 1.001f);
  static constexpr float DefaultGravity = -9.81f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Boxes are given by their centre, half extents and rotation in world space. Half extents that are not
  // positive and finite, or a position that is not finite, are refused with a log line (invalid id).
  ColliderId AddStaticBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
  ColliderId AddTrigger(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
  // The controller owns its capsule; destroying the controller removes it.
  std::unique_ptr<CharacterController> CreateCharacterController(const CharacterControllerSettings& settings,
                                                                 glm::vec3 position);

  // Removes a box or trigger; false for a stale id or a character (its controller owns it).
  bool RemoveCollider(ColliderId id);
  // Moves a box or trigger (a character moves through its controller); false for stale ids and characters.
  bool SetColliderTransform(ColliderId id, glm::vec3 center, glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
  bool SetColliderEnabled(ColliderId id, bool enabled);
  bool IsColliderEnabled(ColliderId id) const;
  bool Contains(ColliderId id) const;
  std::optional<ColliderKind> KindOf(ColliderId id) const;
  std::size_t ColliderCount() const { return _liveCount; }

  // A pointer the scene layer keeps with a collider to find its own object again (nullptr by default).
  bool SetUserData(ColliderId id, void* userData);
  void* UserData(ColliderId id) const;

  // The id of the collider that entered or left the trigger. Empty streams for ids that are not triggers.
  // Handlers run inside Step(); they may add, move, enable, disable and remove colliders.
  Observable<ColliderId> TriggerEntered(ColliderId trigger) const;
  Observable<ColliderId> TriggerExited(ColliderId trigger) const;
  // Whether `other` was inside `trigger` at the last step.
  bool IsInsideTrigger(ColliderId trigger, ColliderId other) const;

  // One fixed step: finds the trigger overlaps and raises their enter and exit events.
  void Step();
  void FixedUpdate(float /*fixedDeltaSeconds*/) override { Step(); }

  float Gravity() const { return _gravity; }
  // Vertical acceleration applied by CharacterController::SimpleMove (negative: down).
  void SetGravity(float accelerationY) { _gravity = accelerationY; }

 private:
  friend class CharacterController;
  struct Record;

  ColliderId AddBox(ColliderKind kind, glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation);
  ColliderId Allocate(Record record);
  Record* Find(ColliderId id);
  const Record* Find(ColliderId id) const;
  ColliderId IdOf(const btCollisionObject* object) const;
  void AddToBullet(Record& record);
  void RemoveFromBullet(Record& record);
  void Release(ColliderId id);
  bool Overlapping(const btCollisionObject* trigger, const btCollisionObject* other) const;
  void Emit(const TriggerEvent& event);

  // Used by CharacterController.
  btCollisionWorld& Bullet() { return *_world; }
  void Moved(ColliderId id);
  void DetachController(ColliderId id);

  std::unique_ptr<btCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  // Before the broadphase: its pair cache points at the filter until it is gone.
  std::unique_ptr<btOverlapFilterCallback> _triggerPairFilter;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btCollisionWorld> _world;

  std::vector<Record> _records;
  std::vector<std::uint32_t> _freeSlots;
  std::size_t _liveCount = 0;
  TriggerOverlapTracker _overlaps;
  std::vector<TriggerEvent> _events;
  float _gravity = DefaultGravity;
  bool _stepping = false;
};

}  // namespace engine
