/*
 * Interpolates two camera states part by part; the weight is not clamped here, and CameraBrain
 * passes an eased value already within 0..1.
 */
#include "engine/render/camera_state.h"

namespace engine {

CameraState CameraState::Blend(const CameraState& a, const CameraState& b, float weight) {
  CameraState blended;
  blended.position = glm::mix(a.position, b.position, weight);
  blended.rotation = glm::slerp(a.rotation, b.rotation, weight);
  blended.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * weight;
  return blended;
}

}  // namespace engine
