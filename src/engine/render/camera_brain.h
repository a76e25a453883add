#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/camera_state.h"
#include "engine/render/render_component.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the real camera of its object from the virtual cameras: each frame it takes the live one
// (highest priority, newest among equals) and, when that changes, blends from where the camera was to
// the new camera over `DefaultBlendTime` seconds (ease in and out). The result moves its object and sets
// the field of view of a Camera on it. Runs in the RenderWorld's LateUpdate, after the frame's movement.
class CameraBrain final : public ComponentOf<CameraBrain, RenderComponent> {
 public:
  float DefaultBlendTime() const { return _defaultBlendTime; }
  void SetDefaultBlendTime(float seconds) { _defaultBlendTime = seconds; }

  // The live virtual camera as of the last update, or nullptr.
  VirtualCamera* ActiveVirtualCamera() const;
  bool IsBlending() const { return _blending; }
  // 0..1 through the running blend (1 when none runs).
  float BlendProgress() const;
  // What the camera shows after the last update.
  const CameraState& Output() const { return _output; }

  void Tick(float deltaSeconds);

  void Awake() override;

 private:
  void AddTo(RenderWorld& world) override;
  void RemoveFrom(RenderWorld& world) override;
  VirtualCamera* PickLive() const;

  float _defaultBlendTime = 1.f;
  // Identity of the live camera: its address and activation serial (an address alone may be reused).
  const VirtualCamera* _live = nullptr;
  std::uint64_t _liveSerial = 0;
  bool _hasOutput = false;
  bool _blending = false;
  float _blendElapsed = 0.f;
  float _blendDuration = 0.f;
  CameraState _blendFrom;
  CameraState _output;
};

}  // namespace engine
