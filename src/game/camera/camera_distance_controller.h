#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "game/camera/camera_distance_change.h"

namespace engine {
class Scheduler;
class Time;
class VirtualCamera;
}

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}

namespace Game::Camera {

// Sits on the follow camera and pulls it back as the character's token load grows from 61 to 150, so
// the tall stack on the character's back stays in view. The distance set in the scene is the closest.
class CameraDistanceController final : public engine::ComponentOf<CameraDistanceController> {
 public:
  static constexpr float MaxCameraDistance = 17.f;
  static constexpr int StartZoomOutTokensCount = 60;
  static constexpr int MaxZoomOutTokensCount = 150;
  static constexpr float CameraZoomSpeed = 1.25f;

  // Injection by the town scope. The token count is followed from Start on (or from here, when the
  // component has already started).
  void Construct(const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                 engine::Scheduler& scheduler, const engine::Time& time);

  float MinCameraDistance() const { return _minCameraDistance; }
  bool IsChangingDistance() const { return _change.has_value(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SubscribeTokens();
  void OnTokensChanged(int tokens);
  void StepChange();
  void StopChange();

  const Data::DataProxy::Character::ICharacterDataProxy* _characterDataProxy = nullptr;
  engine::Scheduler* _scheduler = nullptr;
  const engine::Time* _time = nullptr;
  engine::VirtualCamera* _framingBody = nullptr;
  float _minCameraDistance = 0.f;
  std::optional<CameraDistanceChange> _change;
  engine::NotCopied<engine::Disposable> _cameraDistanceChangingRoutine;
  engine::NotCopied<engine::Disposable> _tokensSubscription;
  bool _started = false;
};

}  // namespace Game::Camera
