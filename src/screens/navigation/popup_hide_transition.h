#pragma once

#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/i_screen_transition_animation.h"

namespace Screens {

// A popup fading out while it shrinks from its full size to a tenth of it.
class PopupHideTransition final : public IScreenTransitionAnimation {
 public:
  static constexpr float EndScale = 0.1f;

  PopupHideTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration);

  void PerformAnimation(std::function<void()> onEndCallback) override;
  bool IsPlaying() const override { return _isPlaying; }
  // Stops the fade only, like the show transition.
  void KillAnim() override;

 private:
  engine::ui::CanvasGroup* _canvasGroup;
  engine::Transform* _popup;
  float _duration;
  bool _isPlaying = false;
  engine::Tween _anim;
};

}  // namespace Screens
