#pragma once

#include "engine/core/component.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace Screens::SlotMachinePopup {

// A button that changes the spin price. It sinks while pressed (only when it would take the click) and
// rises on release; its clicks pass on throttled, as every button of the game's screens does. Lives on
// the object of its engine Button.
class SpinPriceChangingButton final : public engine::ComponentOf<SpinPriceChangingButton>,
                                      public engine::ui::IPointerDownHandler,
                                      public engine::ui::IPointerUpHandler {
 public:
  static constexpr float PressedYPositionChanging = 13.f;
  static constexpr float PressingDuration = 0.05f;
  static constexpr int ClickThrottleMillis = 200;

  SpinPriceChangingButton() = default;
  SpinPriceChangingButton(const SpinPriceChangingButton& other) : engine::ComponentOf<SpinPriceChangingButton>(other) {}

  engine::Observable<> Clicked() const { return _clicked->AsObservable(); }

  // Interactable: the button's own switch. Enabled: a disabled button ignores presses without greying
  // out (the tutorial's way of keeping the player on one button).
  void SetInteractable(bool interactable);
  void SetEnabled(bool isEnabled);
  bool Interactable() const;
  bool Enabled() const;
  float NormalYPosition() const { return _normalYPosition; }

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

 private:
  void MoveTo(float y);
  // The engine button beside it, found on first use: the tutorial may switch the button before the popup
  // was ever shown (and so before this component woke).
  engine::ui::Button* GetButton() const;

  engine::ui::RectTransform* _rect = nullptr;
  mutable engine::ui::Button* _button = nullptr;
  float _normalYPosition = 0.f;
  engine::NotCopied<engine::Subject<>> _clicked;
  engine::NotCopied<engine::Disposable> _clickSubscription;
};

}  // namespace Screens::SlotMachinePopup
