/*
 * Packs the object's position and rotation with the field of view into a fresh CameraState on each
 * call, and registers the camera with the RenderWorld.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

CameraState Camera::State() const {
  const Transform& transform = GetTransform();
  return CameraState{transform.Position(), transform.Rotation(), _fieldOfView};
}

void Camera::AddTo(RenderWorld& world) { world.Add(*this); }
void Camera::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
