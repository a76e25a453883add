#pragma once

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

// Raises OnClick when pressed and released on its element, while it is active, enabled and
// interactable (its own switch and every canvas group above it). A disabled button ignores presses
// without looking any different; a non-interactable one still catches them (they do not fall through).
class Button final : public ComponentOf<Button>, public IPointerClickHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // Its own switch and every canvas group above it allow interaction.
  bool IsInteractable() const;

  Observable<> OnClick() const { return _onClick->AsObservable(); }
  // Raises OnClick now, whatever the switches say (for scripts and tests).
  void InvokeClick() { _onClick->OnNext(); }

  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool _interactable = true;
  NotCopied<Subject<>> _onClick;
};

}  // namespace engine::ui
