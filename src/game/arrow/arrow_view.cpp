/*
 * Animates the arrow's child with two endless tweens, a turn and a bob, both relative to where the
 * child stands when they start. The rest position is therefore recorded once, before the first
 * start, and restored on stop, so repeated starts do not drift upwards. Growing in works on the
 * component's own transform instead.
 */
#include "game/arrow/arrow_view.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Game::Arrow {

void ArrowView::Awake() { RememberRestPosition(); }

void ArrowView::RememberRestPosition() {
  // Never while animating: the child is then somewhere along its bob.
  if (_hasRestPosition || _isActiveAnimation || arrowTransform == nullptr) return;
  _defaultArrowLocalPosition = arrowTransform->LocalPosition();
  _hasRestPosition = true;
}

glm::vec3 ArrowView::Position() const { return GetTransform().Position(); }

void ArrowView::StartAnimation() {
  if (_isActiveAnimation) return;
  RememberRestPosition();
  // Set after the rest position is taken, because RememberRestPosition refuses to record while
  // this flag is on.
  _isActiveAnimation = true;
  if (arrowTransform == nullptr) return;
  engine::Transform& arrow = *arrowTransform;
  engine::Tweens::Kill(&arrow);
  engine::Tweens::LocalRotate(arrow, {0.f, 360.f, 0.f}, TurnDuration, engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::InfiniteLoops, engine::LoopType::Restart);
  engine::Tweens::LocalMoveY(arrow, BobHeight, BobDuration)
      .SetRelative()
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(engine::InfiniteLoops, engine::LoopType::Yoyo);
}

void ArrowView::StopAnimation() {
  RememberRestPosition();
  _isActiveAnimation = false;
  if (arrowTransform == nullptr) return;
  engine::Tweens::Kill(arrowTransform);
  // Killing the bob leaves the child at some height between rest and BobHeight, and the next
  // relative bob would start from there.
  if (_hasRestPosition) arrowTransform->SetLocalPosition(_defaultArrowLocalPosition);
}

void ArrowView::DoScaleUp() {
  engine::Transform& own = GetTransform();
  engine::Tweens::Kill(&own);
  own.SetLocalScale(glm::vec3(0.f));
  engine::Tweens::Scale(own, 1.f, ScaleUpDuration);
}

void ArrowView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::Arrow
