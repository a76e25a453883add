/*
 * Decides whether a click gets through by walking from the button up its parents until a canvas
 * group refuses or cuts off the rest.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Button::IsInteractable() const {
  if (!_interactable) return false;
  for (const Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
    const CanvasGroup* group = at->GetGameObject().GetComponent<CanvasGroup>();
    if (group == nullptr || !group->Enabled()) continue;
    if (!group->Interactable()) return false;
    // Comes after the group's own switch, so a group that ignores its parents can still refuse.
    if (group->IgnoreParentGroups()) break;
  }
  return true;
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsActiveAndEnabled() && IsInteractable()) _onClick->OnNext();
}

}  // namespace engine::ui
