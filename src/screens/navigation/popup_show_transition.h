#pragma once

#include "screens/navigation/popup_scale_fade_transition.h"

namespace Screens {

// A popup fading in while it grows from a tenth of its size.
class PopupShowTransition final : public PopupScaleFadeTransition {
 public:
  static constexpr float StartScale = 0.1f;

  PopupShowTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration)
      : PopupScaleFadeTransition(canvasGroup, popup, duration,
                                 Motion{StartScale, 1.f, 1.f, engine::Ease::OutCubic}) {}
};

}  // namespace Screens
