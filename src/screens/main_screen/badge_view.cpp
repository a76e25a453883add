#include "screens/main_screen/badge_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"

namespace Screens::MainScreen {

namespace {

// A duration as minutes without a leading zero and two-digit seconds: 0:59, 1:00, 12:05. Whole
// milliseconds first and then cut to the second, so 59.9996 s still reads 1:00 and 59.9 s reads 0:59.
// Minutes are not folded into hours: a long booster reads 75:00 rather than losing its hour.
void WriteMinutesSeconds(float seconds, char (&out)[48]) {
  const double clamped = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
  const long long milliseconds = std::llround(std::min(clamped, 1e12) * 1000.0);
  const long long whole = milliseconds / 1000;
  std::snprintf(out, sizeof out, "%lld:%02lld", whole / 60, whole % 60);
}

}  // namespace

void BadgeView::Awake() {
  if (_progressBarFill != nullptr) _progressBarFillMaxWidth = _progressBarFill->GetRect().Width();
}

void BadgeView::RemapReferences(const engine::ObjectRemap& remap) {
  remap.Remap(_timerText);
  remap.Remap(_progressBarFill);
}

void BadgeView::ReadFields(const engine::SceneReader& reader) {
  reader.GetComponent("timerText", _timerText);
  reader.GetComponent("progressBarFill", _progressBarFill);
}

void BadgeView::SetTimings(float remainingTime, float duration) {
  if (_timerText != nullptr) {
    char text[48];
    WriteMinutesSeconds(remainingTime, text);
    _timerText->SetText(text);
  }
  if (_progressBarFill != nullptr) {
    const float share = duration > 0.f && std::isfinite(remainingTime) ? std::clamp(remainingTime / duration, 0.f, 1.f) : 0.f;
    _progressBarFill->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, share * _progressBarFillMaxWidth);
  }
}

}  // namespace Screens::MainScreen
