#pragma once

#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/i_screen_transition_animation.h"

namespace Screens {

// A popup fading in while it grows from a tenth of its size.
class PopupShowTransition final : public IScreenTransitionAnimation {
 public:
  static constexpr float StartScale = 0.1f;

  PopupShowTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration);

  void PerformAnimation(std::function<void()> onEndCallback) override;
  bool IsPlaying() const override { return _isPlaying; }
  // Stops the fade only: the growth goes on to its end, which is harmless on a hidden popup.
  void KillAnim() override;

 private:
  engine::ui::CanvasGroup* _canvasGroup;
  engine::Transform* _popup;
  bool _isPlaying = false;
  float _duration;
  engine::Tween _anim;
};

}  // namespace Screens
