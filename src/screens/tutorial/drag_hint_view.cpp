/*
 * Show and Hide fade the group in and out while a looping tween slides the hand from side to side.
 * Both tweens are held in members, so a later call can stop the one before it. Awake has to run
 * before Show, because the swipe is centred on the x it records.
 */
#include "screens/tutorial/drag_hint_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Screens::Tutorial {

void DragHintView::Awake() {
  if (_group != nullptr) _group->SetAlpha(0.f);
  if (_hand != nullptr) _handRestX = _hand->AnchoredPosition().x;
}

void DragHintView::OnDestroy() {
  _swipe->Kill();
  _fade->Kill();
}

void DragHintView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void DragHintView::Show() {
  if (_shown || _group == nullptr) return;
  _shown = true;
  _fade->Kill();
  *_fade = engine::ui::UiTweens::Fade(*_group, 1.f, FadeDuration);
  _fade->SetLink(GetGameObject());
  if (_hand == nullptr) return;
  _swipe->Kill();
  // Starting at the left end makes the yoyo run from 180 left of the rest to 180 right of it.
  _hand->SetAnchoredPosition({_handRestX - SwipeDistance, _hand->AnchoredPosition().y});
  *_swipe = engine::ui::UiTweens::AnchorPosX(*_hand, _handRestX + SwipeDistance, SwipeDuration)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
  _swipe->SetLink(GetGameObject());
}

void DragHintView::Hide() {
  if (!_shown || _group == nullptr) return;
  _shown = false;
  // The swipe is killed only when this fade completes, so the hand keeps moving while it is still
  // visible.
  _fade->Kill();
  *_fade = engine::ui::UiTweens::Fade(*_group, 0.f, FadeDuration).OnComplete([this] { _swipe->Kill(); });
  _fade->SetLink(GetGameObject());
}

}  // namespace Screens::Tutorial
