#pragma once

// Conversions between the engine's glm types and Bullet's, for the physics module's own sources.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::bullet {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btTransform MakeTransform(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// The collision groups of the world's colliders, as Bullet's broadphase filters them.
inline constexpr int StaticGroup = 1 << 1;
inline constexpr int TriggerGroup = 1 << 4;
inline constexpr int CharacterGroup = 1 << 5;

}  // namespace engine::bullet
