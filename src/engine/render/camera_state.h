#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera is and how it sees: what the backend's view and projection are made from.
struct CameraState {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 50.f;  // vertical, degrees

  glm::vec3 Forward() const { return rotation * glm::vec3(0.f, 0.f, 1.f); }

  // weight 0 gives a, 1 gives b; positions and the field of view straight, rotations along the shortest arc.
  static CameraState Blend(const CameraState& a, const CameraState& b, float weight);
};

}  // namespace engine
