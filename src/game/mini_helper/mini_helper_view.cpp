/*
 * Drives the carrying pose through one animator bool and resolves the hand anchor, falling back to
 * the view's own transform; without an animator the pose call does nothing.
 */
#include "game/mini_helper/mini_helper_view.h"

#include "engine/animation/animator.h"
#include "engine/core/apply_field_table.h"
#include "engine/core/transform.h"

namespace Game::MiniHelper {

int MiniHelperView::IsWithMoney() {
  // Function-local static: the name is hashed on the first call and reused afterwards.
  static const int id = engine::Animator::StringToHash("IsWithMoney");
  return id;
}

engine::Transform& MiniHelperView::DollarsStartPosition() const {
  return dollarsStartPosition != nullptr ? *dollarsStartPosition : GetTransform();
}

void MiniHelperView::SetIsWithMoney(bool isWithMoney) {
  if (animator != nullptr) animator->SetBool(IsWithMoney(), isWithMoney);
}

void MiniHelperView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

}  // namespace Game::MiniHelper
