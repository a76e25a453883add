#pragma once

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
class SceneReader;
}

namespace Screens::MainScreen {

// The badge of a running booster: the time left as "m:ss" and a bar that shrinks with it.
class BadgeView final : public engine::ComponentOf<BadgeView> {
 public:
  // Takes the fill's laid-out width as the full bar's.
  void Awake() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("timerText", &BadgeView::_timerText),
                      engine::Field("progressBarFill", &BadgeView::_progressBarFill)};
  }

  // Seconds. The bar keeps its height; a duration of zero or less shows an empty bar.
  void SetTimings(float remainingTime, float duration);

  engine::ui::Text* TimerText() const { return _timerText; }
  engine::ui::RectTransform* ProgressBarFill() const { return _progressBarFill; }
  float ProgressBarFillMaxWidth() const { return _progressBarFillMaxWidth; }
  // Lets a test or a tool set what a scene file would, before the badge wakes.
  void SetParts(engine::ui::Text* timerText, engine::ui::RectTransform* progressBarFill) {
    _timerText = timerText;
    _progressBarFill = progressBarFill;
  }

 private:
  engine::ui::Text* _timerText = nullptr;
  engine::ui::RectTransform* _progressBarFill = nullptr;
  float _progressBarFillMaxWidth = 0.f;
};

}  // namespace Screens::MainScreen
