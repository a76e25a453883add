#pragma once

#include "screens/navigation/popup_scale_fade_transition.h"

namespace Screens {

// A popup fading out while it shrinks from its full size to a tenth of it.
class PopupHideTransition final : public PopupScaleFadeTransition {
 public:
  static constexpr float EndScale = 0.1f;

  PopupHideTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration)
      : PopupScaleFadeTransition(canvasGroup, popup, duration, Motion{1.f, EndScale, 0.f, engine::Ease::InCubic}) {}
};

}  // namespace Screens
