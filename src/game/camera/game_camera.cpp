/*
 * Swaps which of two camera objects is active and calls back once the blend time has passed.
 * Construct must come before SetActiveTutorialCamera, which needs the scheduler for its timer.
 */
#include "game/camera/game_camera.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_remap.h"
#include "engine/core/scheduler.h"
#include "engine/render/camera_brain.h"

namespace Game::Camera {

void GameCamera::Construct(engine::Scheduler& scheduler) { _scheduler = &scheduler; }

void GameCamera::SetActiveTutorialCamera(bool active, std::function<void()> callback) {
  // The timer is started whether or not both cameras exist, so a caller waiting on the callback
  // still gets it. Timers gather in one collection: a second switch does not cancel the first
  // one's callback.
  _scheduler
      ->Timer(BlendTime(),
              [callback = std::move(callback)] {
                if (callback) callback();
              })
      .AddTo(*_timers);
  if (followCamera != nullptr) followCamera->SetActive(!active);
  if (tutorialCamera != nullptr) tutorialCamera->SetActive(active);
  if (followCamera == nullptr || tutorialCamera == nullptr) {
    engine::Log::Error("GameCamera on " + GetGameObject().Name() + " lacks its follow or tutorial camera");
  }
}

float GameCamera::BlendTime() const {
  if (cameraBrain != nullptr) return cameraBrain->DefaultBlendTime();
  engine::Log::Error("GameCamera on " + GetGameObject().Name() + " has no camera brain: no blend to wait for");
  // The callback then waits on a timer of zero length.
  return 0.f;
}

void GameCamera::OnDestroy() { _timers->Dispose(); }

void GameCamera::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::Camera
