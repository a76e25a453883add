/*
 * Moves the follow camera's distance as the character's token count changes. Each count that
 * yields a target replaces the move in progress with a new one, which a per-frame subscription
 * advances until it finishes. Awake finds the camera, while Construct and Start may come in either
 * order: whichever is later makes the token subscription.
 */
#include "game/camera/camera_distance_controller.h"

#include "data/proxies/character/i_character_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/render/virtual_camera.h"

namespace Game::Camera {

void CameraDistanceController::Construct(const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                                         engine::Scheduler& scheduler, const engine::Time& time) {
  _characterDataProxy = &characterDataProxy;
  _scheduler = &scheduler;
  _time = &time;
  if (_started) SubscribeTokens();
}

void CameraDistanceController::Awake() {
  _framingBody = GetGameObject().GetComponent<engine::VirtualCamera>();
  if (_framingBody == nullptr) {
    engine::Log::Error("CameraDistanceController on " + GetGameObject().Name() +
                       " has no VirtualCamera: the camera distance will not follow the tokens");
    return;
  }
  // Read before any move has changed the distance, since it is the near end of every later
  // calculation.
  _minCameraDistance = _framingBody->CameraDistance();
}

void CameraDistanceController::Start() {
  _started = true;
  SubscribeTokens();
}

void CameraDistanceController::OnDestroy() {
  _tokensSubscription->Dispose();
  StopChange();
}

void CameraDistanceController::SubscribeTokens() {
  if (_characterDataProxy == nullptr || _framingBody == nullptr) return;
  *_tokensSubscription = _characterDataProxy->Tokens().Subscribe([this](const int& tokens) { OnTokensChanged(tokens); });
}

// For example, with a scene distance of 11, 105 tokens are halfway from 60 to 150, so the target
// is 14; from 11 that takes 3 / 1.25 = 2.4 s.
void CameraDistanceController::OnTokensChanged(int tokens) {
  const std::optional<float> target = TargetCameraDistance(tokens, _minCameraDistance, MaxCameraDistance,
                                                           StartZoomOutTokensCount, MaxZoomOutTokensCount);
  // Returning before StopChange lets a move already under way run on to its old target.
  if (!target) return;
  StopChange();
  // A new change starts wherever the camera is now, even in the middle of the previous one.
  _change.emplace(_framingBody->CameraDistance(), *target, CameraZoomSpeed);
  // The camera is already at the target, so there is nothing to spread over frames.
  if (_change->Duration() <= 0.f) {
    _framingBody->SetCameraDistance(*target);
    _change.reset();
    return;
  }
  *_cameraDistanceChangingRoutine = _scheduler->EveryUpdate().Subscribe([this] { StepChange(); });
}

void CameraDistanceController::StepChange() {
  if (!_change) return;
  _framingBody->SetCameraDistance(_change->Advance(_time->DeltaTime()));
  // Also drops the per-frame subscription, so no frame work remains between moves.
  if (_change->Finished()) StopChange();
}

void CameraDistanceController::StopChange() {
  _change.reset();
  _cameraDistanceChangingRoutine->Dispose();
}

}  // namespace Game::Camera
