/*
 * Hands out arrows from a pool built on first need: in Awake, or in CreateNewArrow when that is
 * called earlier.
 */
#include "screens/tutorial/tutorial_view.h"

#include <stdexcept>

#include "engine/core/apply_field_table.h"
#include "engine/core/scene_reader.h"

namespace Screens::Tutorial {

void TutorialView::Awake() { MakePool(); }

void TutorialView::MakePool() {
  // An existing pool is kept, since replacing it would lose track of arrows already handed out.
  // Without a template it stays unset, and CreateNewArrow throws.
  if (*_tutorialArrowPool || tutorialUIArrowTemplate == nullptr) return;
  *_tutorialArrowPool =
      std::make_unique<Utils::Pool<TutorialUIArrow>>(InitialArrowCount, *tutorialUIArrowTemplate, GetTransform());
}

TutorialUIArrow& TutorialView::CreateNewArrow(glm::vec3 position) {
  MakePool();
  if (!*_tutorialArrowPool) throw std::logic_error("TutorialView " + GetGameObject().Name() + " has no arrow template");
  TutorialUIArrow& arrow = (*_tutorialArrowPool)->Create();
  arrow.SetPosition(position);
  return arrow;
}

void TutorialView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Screens::Tutorial
