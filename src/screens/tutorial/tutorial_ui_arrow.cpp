/*
 * Places the arrow's object and runs an endless bob on its child, whose rest position is recorded
 * once and restored whenever the bob stops.
 */
#include "screens/tutorial/tutorial_ui_arrow.h"

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

namespace Screens::Tutorial {

void TutorialUIArrow::Awake() { RememberRestPosition(); }

void TutorialUIArrow::RememberRestPosition() {
  // During a bob the child is away from its rest, and recording that position would shift every
  // later one.
  if (_hasRestPosition || _bobbing || arrowTransform == nullptr) return;
  _defaultArrowLocalPosition = arrowTransform->LocalPosition();
  _hasRestPosition = true;
}

void TutorialUIArrow::SetPosition(glm::vec3 position) {
  RememberRestPosition();
  GetTransform().SetPosition(position);
  // The move is relative, so the child must be at rest first: from 20 above it, the bob would run
  // between 20 and 70.
  StopBobbing();
  if (arrowTransform == nullptr) return;
  engine::Tweens::LocalMoveY(*arrowTransform, BobHeight, BobDuration)
      .SetRelative()
      .SetLoops(engine::InfiniteLoops, engine::LoopType::Yoyo);
  _bobbing = true;
}

void TutorialUIArrow::Dispose() {
  GetGameObject().SetActive(false);
  StopBobbing();
}

void TutorialUIArrow::StopBobbing() {
  _bobbing = false;
  if (arrowTransform == nullptr) return;
  engine::Tweens::Kill(arrowTransform);
  if (_hasRestPosition) arrowTransform->SetLocalPosition(_defaultArrowLocalPosition);
}

void TutorialUIArrow::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::Tutorial
