/*
 * Shows a booster's remaining time as text and as a horizontal bar. Awake records the full bar
 * width, and SetTimings scales from that record, so Awake has to run before the first SetTimings.
 */
#include "screens/main_screen/badge_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/apply_field_table.h"
#include "engine/core/scene_reader.h"
#include "utils/time_text.h"

namespace Screens::MainScreen {

void BadgeView::Awake() {
  if (_progressBarFill != nullptr) _progressBarFillMaxWidth = _progressBarFill->GetRect().Width();
}

void BadgeView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void BadgeView::SetTimings(float remainingTime, float duration) {
  if (_timerText != nullptr) {
    // Minutes are not folded into hours: a long booster reads 75:00 rather than losing its hour.
    _timerText->SetText(Utils::Utils::MinutesSecondsText(remainingTime));
  }
  if (_progressBarFill != nullptr) {
    // With 30 of 120 seconds left and a full width of 200, the share is 0.25 and the bar 50 wide.
    // The finite check comes first because clamp would let a NaN through.
    const float share = duration > 0.f && std::isfinite(remainingTime) ? std::clamp(remainingTime / duration, 0.f, 1.f) : 0.f;
    _progressBarFill->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, share * _progressBarFillMaxWidth);
  }
}

}  // namespace Screens::MainScreen
