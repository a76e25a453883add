#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/object_remap.h"
#include "engine/render/camera_state.h"
#include "engine/render/render_component.h"

namespace engine {

class SceneReader;
class Transform;

// A camera setting the CameraBrain may take: the enabled virtual camera of the highest priority is
// live, the most recently enabled among equals. With a follow target it frames the target from
// `CameraDistance` along its pitch and yaw, easing after it with `Damping` seconds of lag; without one
// it stays where its object is, looking along the object's forward axis or at its look-at target.
class VirtualCamera final : public ComponentOf<VirtualCamera, RenderComponent> {
 public:
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  float FieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

  Transform* Follow() const { return _follow; }
  void SetFollow(Transform* target) { _follow = target; }
  Transform* LookAt() const { return _lookAt; }
  void SetLookAt(Transform* target) { _lookAt = target; }
  // Distance from the framed point to the camera (the framing body's camera distance).
  float CameraDistance() const { return _cameraDistance; }
  void SetCameraDistance(float distance) { _cameraDistance = distance; }
  float PitchDegrees() const { return _pitch; }
  float YawDegrees() const { return _yaw; }
  void SetAngles(float pitchDegrees, float yawDegrees) {
    _pitch = pitchDegrees;
    _yaw = yawDegrees;
  }
  // Added to the target's position to get the framed point.
  glm::vec3 TrackedOffset() const { return _trackedOffset; }
  void SetTrackedOffset(glm::vec3 offset) { _trackedOffset = offset; }
  // Seconds for the framed point to close about two thirds of its gap to the target; 0 follows rigidly.
  float Damping() const { return _damping; }
  void SetDamping(float seconds) { _damping = seconds; }

  // Where this camera looks from after `deltaSeconds` more of following. Moves its object there too.
  CameraState Evaluate(float deltaSeconds);
  // The next Evaluate jumps straight onto the target (after a teleport).
  void SnapNextEvaluation() { _snap = true; }
  // Increases each time a virtual camera becomes enabled; the newest wins among equal priorities.
  std::uint64_t ActivationSerial() const { return _activationSerial; }

  // The scene file's fields (see RegisterRenderComponents).
  static void ReadSceneFields(const SceneReader& reader, VirtualCamera& camera);

  void OnEnable() override;
  // The references, read from scene files and remapped by Instantiate; ReadSceneFields reads the values,
  // which it checks.
  static constexpr auto Fields() {
    return std::tuple{Field("follow", &VirtualCamera::_follow), Field("lookAt", &VirtualCamera::_lookAt)};
  }
  void RemapReferences(const ObjectRemap& remap) override;

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;

  int _priority = 10;
  float _fieldOfView = 50.f;
  Transform* _follow = nullptr;
  Transform* _lookAt = nullptr;
  float _cameraDistance = 12.f;
  float _pitch = 50.f;
  float _yaw = 0.f;
  glm::vec3 _trackedOffset{0.f};
  float _damping = 0.f;
  glm::vec3 _framedPoint{0.f};
  bool _snap = true;
  std::uint64_t _activationSerial = 0;
};

}  // namespace engine
