#include "screens/navigation/popup_hide_transition.h"

#include <glm/glm.hpp>
#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Screens {

PopupHideTransition::PopupHideTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration)
    : _canvasGroup(&canvasGroup), _popup(&popup), _duration(duration) {}

void PopupHideTransition::PerformAnimation(std::function<void()> onEndCallback) {
  // A second close while one is fading out must not hide the screen twice.
  if (_anim.IsActive()) _anim.Kill();
  _isPlaying = true;
  _popup->SetLocalScale(glm::vec3(1.f));
  _anim =
      engine::ui::UiTweens::Fade(*_canvasGroup, 0.f, _duration).OnComplete([this, onEnd = std::move(onEndCallback)] {
        const engine::Tween finished = _anim;
        if (onEnd) onEnd();
        // The end callback may have started this transition again; then it is playing once more.
        if (_anim == finished) _isPlaying = false;
      });
  engine::Tweens::Scale(*_popup, EndScale, _duration).SetEase(engine::Ease::InCubic);
}

void PopupHideTransition::KillAnim() {
  if (_anim.IsActive()) _anim.Kill();
  _anim = engine::Tween();
  _isPlaying = false;
}

}  // namespace Screens
