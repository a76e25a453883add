/*
 * Works out where a virtual camera stands, either from a follow target or from its own transform,
 * and keeps the eased point from one evaluation to the next. Enabling takes a new serial and arms
 * a snap, which the next evaluation with a target uses up.
 */
#include "engine/render/virtual_camera.h"

#include <cmath>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {

std::uint64_t& ActivationCounter() {
  static std::uint64_t counter = 0;
  return counter;
}

}  // namespace

void VirtualCamera::OnEnable() {
  _activationSerial = ++ActivationCounter();
  _snap = true;
  RenderComponent::OnEnable();
}

CameraState VirtualCamera::Evaluate(float deltaSeconds) {
  Transform& transform = GetTransform();
  CameraState state;
  state.fieldOfView = _fieldOfView;
  if (_follow != nullptr) {
    const glm::vec3 goal = _follow->Position() + _trackedOffset;
    if (_snap || _damping <= 0.f) {
      _framedPoint = goal;
    } else if (deltaSeconds > 0.f) {
      // Over damping seconds the gap shrinks by 1 - 1/e, about 63%. For a still goal, two half
      // steps land where one whole step does.
      _framedPoint += (goal - _framedPoint) * (1.f - std::exp(-deltaSeconds / _damping));
    }
    // Cleared only when following, so a snap requested without a target waits for one.
    _snap = false;
    const glm::vec3 radians = glm::radians(glm::vec3(_pitch, _yaw, 0.f));
    state.rotation = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    state.position = _framedPoint - state.Forward() * _cameraDistance;
    transform.SetPositionAndRotation(state.position, state.rotation);
    return state;
  }
  if (_lookAt != nullptr) transform.LookAt(_lookAt->Position());
  state.position = transform.Position();
  state.rotation = transform.Rotation();
  return state;
}

void VirtualCamera::RemapReferences(const ObjectRemap& remap) { RemapFields(remap, *this); }

void VirtualCamera::AddTo(RenderWorld& world) { world.Add(*this); }
void VirtualCamera::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
