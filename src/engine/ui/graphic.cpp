/*
 * Marks a RectTransform's cached component lookup as outdated when a graphic on the same object is
 * destroyed.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sibling_cache.h"

namespace engine::ui {

void ForgetUiSibling(Component& component) {
  if (RectTransform* rect = component.GetGameObject().GetComponent<RectTransform>()) rect->InvalidateSiblings();
}

void Graphic::OnDestroy() { ForgetUiSibling(*this); }

}  // namespace engine::ui
