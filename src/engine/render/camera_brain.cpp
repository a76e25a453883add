/*
 * Each Tick picks the live virtual camera from the RenderWorld, evaluates it and writes the
 * result, direct or blended, to `_output`, the object's transform and its Camera. `_live` and
 * `_liveSerial` record the camera last taken; a pick that differs from them restarts the blend
 * state. Awake seeds `_output` from the transform, so Output() matches the object before the first
 * Tick.
 */
#include "engine/render/camera_brain.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/virtual_camera.h"

namespace engine {

void CameraBrain::Awake() {
  const Transform& transform = GetTransform();
  const Camera* camera = GetGameObject().GetComponent<Camera>();
  _output = CameraState{transform.Position(), transform.Rotation(), camera != nullptr ? camera->FieldOfView() : 50.f};
}

VirtualCamera* CameraBrain::PickLive() const {
  const RenderWorld* world = World();
  if (world == nullptr) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* candidate : world->VirtualCameras()) {
    if (best == nullptr || candidate->Priority() > best->Priority() ||
        (candidate->Priority() == best->Priority() && candidate->ActivationSerial() > best->ActivationSerial())) {
      best = candidate;
    }
  }
  return best;
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
  VirtualCamera* live = PickLive();
  // Picks afresh and only compares `_live`, never dereferencing it, since that camera may be gone.
  // A camera that became live after the last Tick gives nullptr until the next one.
  return live != nullptr && live == _live && live->ActivationSerial() == _liveSerial ? live : nullptr;
}

float CameraBrain::BlendProgress() const {
  if (!_blending || _blendDuration <= 0.f) return 1.f;
  const float progress = _blendElapsed / _blendDuration;
  // Frame times summed in floats fall a hair short of the blend time; that is the end too.
  return progress > 0.9999f ? 1.f : std::clamp(progress, 0.f, 1.f);
}

void CameraBrain::Tick(float deltaSeconds) {
  VirtualCamera* live = PickLive();
  if (live == nullptr) return;
  const bool changed = live != _live || live->ActivationSerial() != _liveSerial;
  const CameraState target = live->Evaluate(deltaSeconds);
  if (changed) {
    // The first camera is simply taken; later ones are blended into from wherever the view was.
    _blending = _hasOutput && _defaultBlendTime > 0.f;
    // Starting from `_output`, not from the old camera, keeps the view from jumping when a change
    // interrupts a running blend. The frame of the change adds no elapsed time, so it still shows
    // `_blendFrom`.
    _blendFrom = _output;
    _blendElapsed = 0.f;
    _blendDuration = _defaultBlendTime;
    _live = live;
    _liveSerial = live->ActivationSerial();
  } else if (_blending) {
    _blendElapsed += std::max(deltaSeconds, 0.f);
  }
  if (_blending) {
    const float t = BlendProgress();
    // Zero slope at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives 0.5.
    const float eased = t * t * (3.f - 2.f * t);
    _output = CameraState::Blend(_blendFrom, target, eased);
    if (t >= 1.f) _blending = false;
  } else {
    _output = target;
  }
  _hasOutput = true;
  GetTransform().SetPositionAndRotation(_output.position, _output.rotation);
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) camera->SetFieldOfView(_output.fieldOfView);
}

void CameraBrain::AddTo(RenderWorld& world) { world.Add(*this); }
void CameraBrain::RemoveFrom(RenderWorld& world) { world.Remove(*this); }

}  // namespace engine
