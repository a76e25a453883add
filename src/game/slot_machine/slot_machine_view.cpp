/*
 * Resolves the machine's optional scene references, with its own transform as fallback, and runs
 * the arrow and grow-in animations. The arrow object's active flag is the sole record of whether
 * it is shown, so repeated show calls are harmless.
 */
#include "game/slot_machine/slot_machine_view.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "game/arrow/arrow_view.h"
#include "game/interaction_area/delayed_interaction_area_view.h"

namespace Game::SlotMachine {

engine::Transform& SlotMachineView::TokensRoot() const { return tokensRoot != nullptr ? *tokensRoot : GetTransform(); }

glm::vec3 SlotMachineView::ArrowPosition() const {
  return arrowView != nullptr ? arrowView->Position() : GetTransform().Position();
}

void SlotMachineView::SetActiveArrowAnimation(bool active) {
  if (arrowView == nullptr) return;
  engine::GameObject& arrow = arrowView->GetGameObject();
  if (!active) {
    arrowView->StopAnimation();
    arrow.SetActive(false);
    return;
  }
  // Already out: starting again would replay the scale-in each time the caller repeats the
  // request.
  if (arrow.ActiveSelf()) return;
  // Out first, so an arrow that comes alive now has taken its rest position before it moves.
  arrow.SetActive(true);
  arrowView->StartAnimation();
  arrowView->DoScaleUp();
}

bool SlotMachineView::IsArrowShown() const { return arrowView != nullptr && arrowView->GetGameObject().ActiveSelf(); }

void SlotMachineView::PlayScaleAnimation(std::function<void()> callback, float duration) {
  engine::Transform& machine = GetTransform();
  // An earlier scale tween would go on writing to the same transform and fight the new one. The
  // growth then restarts from zero and ends at a uniform scale of 1.
  engine::Tweens::Kill(&machine);
  machine.SetLocalScale(glm::vec3(0.f));
  engine::Tweens::Scale(machine, 1.f, duration).OnComplete(std::move(callback));
}

void SlotMachineView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::SlotMachine
