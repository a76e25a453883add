#include "screens/loading_screen/loading_screen_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace Screens::LoadingScreen {

void LoadingScreenView::SetLoadingStatus(bool enable) {
  GetGameObject().SetActive(enable);
  StopPulse();
  if (enable) StartPulse();
}

void LoadingScreenView::OnDisable() { StopPulse(); }

void LoadingScreenView::OnDestroy() { StopPulse(); }

void LoadingScreenView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void LoadingScreenView::Construct(engine::Scheduler& scheduler, const engine::Time& time) {
  _scheduler = &scheduler;
  _time = &time;
}

void LoadingScreenView::StartPulse() {
  if (_loadingText == nullptr) return;
  _pulse = Pulse{_loadingText->Alpha(), true};
  // The first step runs at once, as a routine's body does up to its first wait; the next one a frame later.
  _pulseStartFrame = _time->FrameCount();
  StepPulse(_time->DeltaTime());
  *_pulseRoutine = _scheduler->EveryUpdate().Subscribe([this] {
    if (_time->FrameCount() == _pulseStartFrame) return;
    StepPulse(_time->DeltaTime());
  });
}

void LoadingScreenView::StopPulse() { _pulseRoutine->Dispose(); }

void LoadingScreenView::StepPulse(float deltaSeconds) {
  // At most one turn per frame: a half that is already past its bound hands over to the other half,
  // which then always has a step to make.
  for (int turn = 0; turn < 2; ++turn) {
    if (_pulse.fading) {
      if (_pulse.alpha > PulseLowAlpha) {
        _pulse.alpha -= PulseRate * deltaSeconds;
        ApplyAlpha(_pulse.alpha);
        return;
      }
      _pulse.fading = false;
    } else {
      if (_pulse.alpha < PulseHighAlpha) {
        _pulse.alpha += PulseRate * deltaSeconds;
        ApplyAlpha(_pulse.alpha);
        return;
      }
      // The next half starts from what the text really shows.
      _pulse.alpha = _loadingText->Alpha();
      _pulse.fading = true;
    }
  }
}

void LoadingScreenView::ApplyAlpha(float alpha) {
  if (_loadingText != nullptr) _loadingText->SetAlpha(alpha);
}

}  // namespace Screens::LoadingScreen
