#pragma once

#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/i_screen_transition_animation.h"

namespace Screens {

// A popup fading to an alpha while its scale runs from one size to another: what the show and hide
// transitions share. The fade is the animation (its end is the transition's end); the scale tween only
// rides along.
class PopupScaleFadeTransition : public IScreenTransitionAnimation {
 public:
  struct Motion {
    float startScale;
    float endScale;
    float endAlpha;
    engine::Ease scaleEase;
  };

  PopupScaleFadeTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration,
                           Motion motion);

  void PerformAnimation(std::function<void()> onEndCallback) override;
  bool IsPlaying() const override { return _isPlaying; }
  // Stops the fade only: the scaling goes on to its end, which is harmless on a popup no longer shown.
  void KillAnim() override;

 private:
  engine::ui::CanvasGroup* _canvasGroup;
  engine::Transform* _popup;
  float _duration;
  Motion _motion;
  bool _isPlaying = false;
  engine::Tween _anim;
};

}  // namespace Screens
