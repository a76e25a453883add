#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/not_copied.h"
#include "engine/physics/collider.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"

namespace engine {

// A box in the object's space (`Center`, `Size`, turned and scaled with the object). A solid box blocks
// characters; a trigger box reports the characters that enter and leave it, once per physics step, with
// the Collider of the one that came or went. The world follows the object when it moves (checked each
// physics step); a change of size or scale rebuilds the box.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
 public:
  glm::vec3 Center() const { return _center; }
  void SetCenter(glm::vec3 center);
  glm::vec3 Size() const { return _size; }
  void SetSize(glm::vec3 size);
  bool IsTrigger() const { return _isTrigger; }
  // A body that exists already is made again as the new kind.
  void SetIsTrigger(bool isTrigger);

  // The local box: centre and size in the object's space.
  glm::vec3 BoundsMin() const { return _center - _size * 0.5f; }
  glm::vec3 BoundsMax() const { return _center + _size * 0.5f; }

  Observable<Collider*> TriggerEntered() const { return _entered->AsObservable(); }
  Observable<Collider*> TriggerExited() const { return _exited->AsObservable(); }

  // Brings the body in line with the object's transform; the physics system calls it before each step.
  void SyncTransform();

 private:
  ColliderId CreateBody(PhysicsSystem& system) override;
  void BodyRemoved() override;
  void SetBodyEnabled(bool enabled) override;
  void BeforeStep() override { SyncTransform(); }
  // Its body follows its object's pose, so a box that did not move has nothing to do.
  bool StepsOnlyWhenMoved() const override { return true; }
  void WorldBox(glm::vec3& center, glm::vec3& halfExtents, glm::quat& rotation) const;
  void Rebuild();

  glm::vec3 _center{0.f};
  glm::vec3 _size{1.f};
  bool _isTrigger = false;
  // What the body was last given, to skip steps where nothing moved.
  glm::vec3 _bodyCenter{0.f};
  glm::vec3 _bodyHalfExtents{0.f};
  glm::quat _bodyRotation{1.f, 0.f, 0.f, 0.f};
  // The transform's change count when the body was last placed: a box that did not move costs one
  // comparison a step. The largest value means "place it again" (a new centre or size).
  std::uint64_t _syncedWorldChanges = UINT64_MAX;
  NotCopied<Subject<Collider*>> _entered;
  NotCopied<Subject<Collider*>> _exited;
  NotCopied<CompositeDisposable> _bodySubscriptions;
};

}  // namespace engine
