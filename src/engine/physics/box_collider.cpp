/*
 * Keeps a box in the physics world matching this component's center and size and its object's
 * transform. CreateBody places the body and remembers where; SyncTransform later compares the
 * current box with that, and moves the body, rebuilds it or leaves it alone. The transform's
 * change count lets it skip objects that have not changed, and the setters spoil the remembered
 * count to force a fresh comparison.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"

namespace engine {

namespace {

// Bullet takes no flat boxes; a ground mark or a thin wall still gets a little thickness.
constexpr float MinHalfExtent = 0.001f;

bool NearlyEqual(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = glm::abs(a - b);
  return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}

// q and -q are the same rotation, hence the absolute value. Both are expected to be unit length.
bool NearlyEqual(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.f - 1e-7f; }

}  // namespace

void BoxCollider::SetCenter(glm::vec3 center) {
  _center = center;
  // A count the transform will not reach, so the next SyncTransform recomputes the box even if the
  // object has not moved.
  _syncedWorldChanges = UINT64_MAX;
  MarkStepDue();
}

void BoxCollider::SetSize(glm::vec3 size) {
  _size = glm::abs(size);
  _syncedWorldChanges = UINT64_MAX;
  MarkStepDue();
}

void BoxCollider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  // Trigger or solid is decided when the body is made, so an existing one is replaced; without a
  // body, CreateBody reads the flag later.
  if (Id().IsValid()) RecreateBody();
}

void BoxCollider::WorldBox(glm::vec3& center, glm::vec3& halfExtents, glm::quat& rotation) const {
  const Transform& transform = GetTransform();
  center = transform.TransformPoint(_center);
  rotation = transform.Rotation();
  // Size (2, 0, 4) under scale (1, 1, -3) gives (1, 0.001, 6): mirroring drops out and the flat
  // axis gets the minimum.
  halfExtents = glm::max(glm::abs(_size * 0.5f * transform.LossyScale()), glm::vec3(MinHalfExtent));
}

ColliderId BoxCollider::CreateBody(PhysicsSystem& system) {
  _syncedWorldChanges = GetTransform().WorldChangeCount();
  WorldBox(_bodyCenter, _bodyHalfExtents, _bodyRotation);
  PhysicsWorld& world = system.World();
  const ColliderId id = _isTrigger ? world.AddTrigger(_bodyCenter, _bodyHalfExtents, _bodyRotation)
                                   : world.AddStaticBox(_bodyCenter, _bodyHalfExtents, _bodyRotation);
  if (id.IsValid() && _isTrigger) {
    PhysicsWorld* bodies = &world;
    // The collider that came or went, found through the pointer each collider leaves with its body.
    world.TriggerEntered(id)
        .Subscribe([this, bodies](const ColliderId& other) {
          // A body without a collider pointer is passed over.
          if (auto* collider = static_cast<Collider*>(bodies->UserData(other))) _entered->OnNext(collider);
        })
        .AddTo(*_bodySubscriptions);
    world.TriggerExited(id)
        .Subscribe([this, bodies](const ColliderId& other) {
          if (auto* collider = static_cast<Collider*>(bodies->UserData(other))) _exited->OnNext(collider);
        })
        .AddTo(*_bodySubscriptions);
  }
  return id;
}

// The handlers belong to the body that is going; CreateBody subscribes anew for the next one.
void BoxCollider::BodyRemoved() { _bodySubscriptions->Dispose(); }

void BoxCollider::SetBodyEnabled(bool enabled) {
  // Catches up first, so the body does not come back where the object used to be.
  if (enabled) SyncTransform();
  Collider::SetBodyEnabled(enabled);
}

void BoxCollider::SyncTransform() {
  PhysicsSystem* system = System();
  if (system == nullptr || !Id().IsValid()) return;
  const std::uint64_t worldChanges = GetTransform().WorldChangeCount();
  if (worldChanges == _syncedWorldChanges) return;
  _syncedWorldChanges = worldChanges;
  glm::vec3 center;
  glm::vec3 halfExtents;
  glm::quat rotation;
  WorldBox(center, halfExtents, rotation);
  // Only a move or a turn can be applied to the existing body; new extents need a new one.
  if (!NearlyEqual(halfExtents, _bodyHalfExtents)) {
    Rebuild();
    return;
  }
  // Compared with where the body was last put, not with the previous call, so slow drift adds up:
  // at 0.000004 a step, the third step moves it.
  if (NearlyEqual(center, _bodyCenter) && NearlyEqual(rotation, _bodyRotation)) return;
  _bodyCenter = center;
  _bodyRotation = rotation;
  system->World().SetColliderTransform(Id(), center, rotation);
}

void BoxCollider::Rebuild() {
  // Overlaps of a trigger start afresh with the new body.
  RecreateBody();
}

}  // namespace engine
