#include "screens/navigation/popup_show_transition.h"

#include <glm/glm.hpp>
#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Screens {

PopupShowTransition::PopupShowTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup, float duration)
    : _canvasGroup(&canvasGroup), _popup(&popup), _duration(duration) {}

void PopupShowTransition::PerformAnimation(std::function<void()> onEndCallback) {
  // A restart must not leave the earlier fade running: it would fight over the alpha and report its end too.
  if (_anim.IsActive()) _anim.Kill();
  _isPlaying = true;
  _popup->SetLocalScale(glm::vec3(StartScale));
  _anim =
      engine::ui::UiTweens::Fade(*_canvasGroup, 1.f, _duration).OnComplete([this, onEnd = std::move(onEndCallback)] {
        const engine::Tween finished = _anim;
        if (onEnd) onEnd();
        // The end callback may have started this transition again; then it is playing once more.
        if (_anim == finished) _isPlaying = false;
      });
  engine::Tweens::Scale(*_popup, 1.f, _duration).SetEase(engine::Ease::OutCubic);
}

void PopupShowTransition::KillAnim() {
  if (_anim.IsActive()) _anim.Kill();
  _anim = engine::Tween();
  _isPlaying = false;
}

}  // namespace Screens
