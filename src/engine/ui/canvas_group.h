#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Gives a whole subtree one alpha, one interactable switch and one switch for catching pointer
// presses. Groups multiply down the tree (alpha) or must all allow (interactable, blocking), up to a
// group that ignores the ones above it. A disabled group has no effect.
class CanvasGroup final : public ComponentOf<CanvasGroup> {
 public:
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // false: presses go through this subtree to whatever lies beneath.
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  // true: the group dims what lies beneath it, as an open popup does. While its element is laid out, a
  // press inside its rectangle reaches nothing drawn before it but handlers pressed under dims
  // (IPressedUnderDims), whether or not the group catches presses itself (a popup fading in does not).
  bool DimsBeneath() const { return _dimsBeneath; }
  void SetDimsBeneath(bool dims) { _dimsBeneath = dims; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  void OnDestroy() override;

 private:
  float _alpha = 1.f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
  bool _dimsBeneath = false;
};

}  // namespace engine::ui
