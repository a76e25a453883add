#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// The small motions an Animator plays on parts of a model, each on one target transform and each
// measured from the target's pose when the animator first ran (its rest pose):
//   Walk        bob up by `amplitude` twice per cycle and sway `angle` degrees about `axis`, while the
//               float parameter is above 0; cycles run at `frequency` × the parameter per second, and
//               the motion fades in and out with the parameter (clamped to 0..1);
//   Swing       swing `angle` degrees about `axis` (limbs); like Walk, `phase` (in cycles) offsets it,
//               so a pair of legs takes 0 and 0.5;
//   Bob         always bob by `amplitude` at `frequency` (an idle breath, a floating sign); an optional
//               float parameter scales it;
//   Spin        turn about `axis` at `angle` degrees per second (a ferris wheel); an optional float
//               parameter scales the speed;
//   ScalePunch  on its trigger, grow by `amplitude` (0.2: to 120 %) and back over `duration` seconds;
//   BoolPose    while its bool parameter is true, move by `offset` and turn by `rotation` (Euler
//               degrees), blending in and out over `duration` seconds (hands up with money).
enum class ProceduralClipKind : std::uint8_t { Walk, Swing, Bob, Spin, ScalePunch, BoolPose };

struct ProceduralClip {
  ProceduralClipKind kind = ProceduralClipKind::Walk;
  Transform* target = nullptr;
  int parameter = 0;  // Animator::StringToHash of the driving parameter; 0 for none
  float amplitude = 0.1f;
  float angle = 10.f;
  float frequency = 1.5f;
  float phase = 0.f;
  float duration = 0.2f;
  glm::vec3 axis{0.f, 0.f, 1.f};
  glm::vec3 offset{0.f};
  glm::vec3 rotation{0.f};

  // Playing state.
  float cycle = 0.f;
  float weight = 0.f;
  float time = -1.f;  // ScalePunch: seconds into the punch, negative when none runs
  bool hasRestPose = false;
  // Bob: the parameter the last step scaled by. owing: the step's pose is owed to the target (see
  // Animator); nextOwing: the next clip of the animator owing the same target one.
  float stepParameter = 1.f;
  bool owing = false;
  std::uint32_t nextOwing = 0xFFFFFFFFu;
  glm::vec3 restPosition{0.f};
  glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 restScale{1.f};
};

}  // namespace engine
