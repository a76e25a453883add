#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/text.h"

namespace engine {
class SceneReader;
class Scheduler;
class Time;
}

namespace Screens::LoadingScreen {

// The full-screen cover shown while a town scene loads. Its loading text pulses between 0.7 and 1 alpha
// while the cover is shown; hiding keeps the alpha reached, and the next showing goes on from there.
class LoadingScreenView final : public engine::ComponentOf<LoadingScreenView> {
 public:
  static constexpr float PulseRate = 0.5f;  // alpha per second
  static constexpr float PulseLowAlpha = 0.7f;
  static constexpr float PulseHighAlpha = 1.f;

  LoadingScreenView() = default;
  // Copies the editor reference; a copy starts without a pulse.
  LoadingScreenView(const LoadingScreenView& other)
      : engine::ComponentOf<LoadingScreenView>(other), _loadingText(other._loadingText) {}

  // Injection by the application scope: the frames and the clock the pulse runs on.
  void Construct(engine::Scheduler& scheduler, const engine::Time& time);

  // Shows or hides the cover; showing (re)starts the pulse, so only one ever runs.
  void SetLoadingStatus(bool enable);

  engine::ui::Text* LoadingText() const { return _loadingText; }
  void SetLoadingText(engine::ui::Text* text) { _loadingText = text; }
  bool IsPulsing() const { return !_pulseRoutine->IsDisposed(); }

  // Like a routine of the object: the pulse stops when the object goes inactive or away.
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("loadingText", &LoadingScreenView::_loadingText)};
  }

 private:
  struct Pulse {
    float alpha = 1.f;
    bool fading = true;  // towards PulseLowAlpha; else towards PulseHighAlpha
  };

  void StartPulse();
  void StopPulse();
  // One frame of the pulse; `deltaSeconds` is the frame's game time.
  void StepPulse(float deltaSeconds);
  void ApplyAlpha(float alpha);

  engine::ui::Text* _loadingText = nullptr;
  engine::Scheduler* _scheduler = nullptr;
  const engine::Time* _time = nullptr;
  engine::NotCopied<engine::Disposable> _pulseRoutine;
  Pulse _pulse;
  std::int64_t _pulseStartFrame = -1;
};

}  // namespace Screens::LoadingScreen
