#include "screens/navigation/popup_scale_fade_transition.h"

#include <glm/glm.hpp>
#include <utility>

#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Screens {

PopupScaleFadeTransition::PopupScaleFadeTransition(engine::ui::CanvasGroup& canvasGroup, engine::Transform& popup,
                                                   float duration, Motion motion)
    : _canvasGroup(&canvasGroup), _popup(&popup), _duration(duration), _motion(motion) {}

void PopupScaleFadeTransition::PerformAnimation(std::function<void()> onEndCallback) {
  // A restart must not leave the earlier fade running: it would fight over the alpha and report its end
  // too (a second close would hide the screen twice).
  if (_anim.IsActive()) _anim.Kill();
  _isPlaying = true;
  _popup->SetLocalScale(glm::vec3(_motion.startScale));
  _anim = engine::ui::UiTweens::Fade(*_canvasGroup, _motion.endAlpha, _duration)
              .OnComplete([this, onEnd = std::move(onEndCallback)] {
                const engine::Tween finished = _anim;
                if (onEnd) onEnd();
                // The end callback may have started this transition again; then it is playing once more.
                if (_anim == finished) _isPlaying = false;
              });
  engine::Tweens::Scale(*_popup, _motion.endScale, _duration).SetEase(_motion.scaleEase);
}

void PopupScaleFadeTransition::KillAnim() {
  if (_anim.IsActive()) _anim.Kill();
  _anim = engine::Tween();
  _isPlaying = false;
}

}  // namespace Screens
