#include "screens/loading_screen/loading_screen_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_reader.h"

namespace Screens::LoadingScreen {

void LoadingScreenView::SetLoadingStatus(bool enable) {
  GetGameObject().SetActive(enable);
  StopPulse();
  if (enable) StartPulse();
}

void LoadingScreenView::OnDisable() { StopPulse(); }

void LoadingScreenView::OnDestroy() { StopPulse(); }

void LoadingScreenView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void LoadingScreenView::StartPulse() {
  if (_loadingText == nullptr) return;
  engine::Runtime& runtime = engine::Runtime::Current();
  _pulse = Pulse{_loadingText->Alpha(), true};
  // The first step runs at once, as a routine's body does up to its first wait; the next one a frame later.
  _pulseStartFrame = runtime.GetTime().FrameCount();
  StepPulse(runtime.GetTime().DeltaTime());
  *_pulseRoutine = runtime.GetScheduler().EveryUpdate().Subscribe([this] {
    const engine::Time& time = engine::Runtime::Current().GetTime();
    if (time.FrameCount() == _pulseStartFrame) return;
    StepPulse(time.DeltaTime());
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
