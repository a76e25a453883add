/*
 * Passes a button's clicks on through a throttle and moves its rectangle down and up with the
 * pointer. Awake must run before the press movement works, because it finds the rectangle and
 * records the resting height; the switches work earlier, since GetButton looks the button up on
 * demand.
 */
#include "screens/slot_machine_popup/spin_price_changing_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/ui_extensions.h"

namespace Screens::SlotMachinePopup {

void SpinPriceChangingButton::Awake() {
  _rect = &engine::ui::RectTransform::Of(GetGameObject());
  // Both move targets derive from this one reading, so presses that interrupt each other cannot
  // make the button drift.
  _normalYPosition = _rect->AnchoredPosition().y;
  if (engine::ui::Button* button = GetButton(); button != nullptr) {
    *_clickSubscription =
        Utils::Extensions::SubscribeWithThrottle(*button, [this] { _clicked->OnNext(); }, ClickThrottleMillis);
  }
}

engine::ui::Button* SpinPriceChangingButton::GetButton() const {
  if (_button == nullptr) _button = GetGameObject().GetComponent<engine::ui::Button>();
  return _button;
}

bool SpinPriceChangingButton::Interactable() const {
  engine::ui::Button* button = GetButton();
  return button != nullptr && button->Interactable();
}

bool SpinPriceChangingButton::Enabled() const {
  engine::ui::Button* button = GetButton();
  return button != nullptr && button->Enabled();
}

void SpinPriceChangingButton::OnDestroy() {
  _clickSubscription->Dispose();
  // The movement tweens are keyed by the rectangle, so this ends whichever one is still running.
  if (_rect != nullptr) engine::Tweens::Kill(_rect);
}

void SpinPriceChangingButton::SetInteractable(bool interactable) {
  if (engine::ui::Button* button = GetButton(); button != nullptr) button->SetInteractable(interactable);
}

void SpinPriceChangingButton::SetEnabled(bool isEnabled) {
  if (engine::ui::Button* button = GetButton(); button != nullptr) button->SetEnabled(isEnabled);
}

void SpinPriceChangingButton::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
  // A press the button will not take must not look taken.
  engine::ui::Button* button = GetButton();
  if (button == nullptr || !button->IsInteractable() || !button->Enabled()) return;
  // With a rest at y = 40 the pressed button goes to 27.
  MoveTo(_normalYPosition - PressedYPositionChanging);
}

void SpinPriceChangingButton::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) { MoveTo(_normalYPosition); }

void SpinPriceChangingButton::MoveTo(float y) {
  if (_rect == nullptr) return;
  // A quick release can arrive during the sinking move; without this, two tweens would write the
  // same y.
  engine::Tweens::Kill(_rect);
  engine::ui::UiTweens::AnchorPosY(*_rect, y, PressingDuration);
}

}  // namespace Screens::SlotMachinePopup
