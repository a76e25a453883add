/*
 * Reads Bullet's boxes and capsules back as the engine's own shapes and passes them to the
 * separation and sweep functions. BoxOf and CapsuleOf return nothing for another shape type, and
 * SeparateFrom and SweepAgainst use that to choose the function to call. For a sweep, an empty
 * result therefore stands for a miss as well as for a shape of neither kind.
 */
#pragma once

// The physics module's own view of its Bullet colliders as exact shapes (see capsule_separation.h).

#include <btBulletCollisionCommon.h>

#include <optional>

#include "engine/physics/bullet_math.h"
#include "engine/physics/capsule_separation.h"

namespace engine::bullet {

// Upright, since no rotation is applied. The half height leaves out the round caps: with half
// height 0.5, radius 0.5 and centre y = 1, the segment runs from 0.5 to 1.5 and the surface from 0
// to 2.
inline Capsule CapsuleAt(const btCapsuleShape& shape, const btVector3& center) {
  const btVector3 half(0, shape.getHalfHeight(), 0);
  return Capsule{ToGlm(center - half), ToGlm(center + half), shape.getRadius()};
}

inline std::optional<Capsule> CapsuleOf(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return std::nullopt;
  const auto& capsule = *static_cast<const btCapsuleShape*>(shape);
  const btTransform& transform = object.getWorldTransform();
  const btVector3 half(0, capsule.getHalfHeight(), 0);
  return Capsule{ToGlm(transform * -half), ToGlm(transform * half), capsule.getRadius()};
}

inline std::optional<OrientedBox> BoxOf(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
  const btTransform& transform = object.getWorldTransform();
  const btQuaternion rotation = transform.getRotation();
  // glm's constructor takes w first. The extents are read with the margin because Bullet stores
  // them reduced by it.
  return OrientedBox{ToGlm(transform.getOrigin()), glm::quat(rotation.w(), rotation.x(), rotation.y(), rotation.z()),
                     ToGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin())};
}

// The separation of a capsule from one of the world's colliders (boxes and capsules are all it holds).
inline std::optional<Separation> SeparateFrom(const Capsule& capsule, const btCollisionObject& other) {
  if (const std::optional<OrientedBox> box = BoxOf(other)) return SeparateCapsuleFromBox(capsule, *box);
  if (const std::optional<Capsule> otherCapsule = CapsuleOf(other)) return SeparateCapsules(capsule, *otherCapsule);
  return std::nullopt;
}

// The impact's fraction is a share of `motion`: 0.25 of a 4-unit move is 1 unit along. A gap of up
// to `tolerance` counts as contact.
inline std::optional<Impact> SweepAgainst(const Capsule& capsule, glm::vec3 motion, const btCollisionObject& other,
                                          float tolerance) {
  if (const std::optional<OrientedBox> box = BoxOf(other)) return SweepCapsuleAgainstBox(capsule, motion, *box, tolerance);
  if (const std::optional<Capsule> otherCapsule = CapsuleOf(other)) {
    return SweepCapsuleAgainstCapsule(capsule, motion, *otherCapsule, tolerance);
  }
  return std::nullopt;
}

}  // namespace engine::bullet
