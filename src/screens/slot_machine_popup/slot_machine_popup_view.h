#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/not_copied.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_burst.h"
#include "screens/navigation/screen_view.h"
#include "screens/slot_machine_popup/hold_activation_button.h"
#include "screens/slot_machine_popup/slot_view.h"
#include "screens/slot_machine_popup/spin_outcome.h"
#include "screens/slot_machine_popup/spin_price_changing_button.h"
#include "screens/slot_machine_popup/win_banner_view.h"

namespace engine {
class SceneReader;
}

namespace Screens::SlotMachinePopup {

// The slot-machine popup as the player sees it: three reels, the spin price with four buttons to change
// it, the spin button (hold it to spin on and on), the pull handle, the win bursts and the
// not-enough-tokens hint. Passive: it raises the presses and runs the animations; the presenter decides.
class SlotMachinePopupView final : public ScreenView<SlotMachinePopupView> {
 public:
  static constexpr std::string_view ScreenName = "SlotMachinePopupView";
  static constexpr int HandleThrottleMillis = 200;
  static constexpr float CloseButtonFadeDuration = 0.1f;
  static constexpr float CloseButtonInactiveAlpha = 0.5f;
  // The not-enough-tokens hint: in, held, out.
  static constexpr float HintFadeInDuration = 0.15f;
  static constexpr float HintHoldDuration = 0.9f;
  static constexpr float HintFadeOutDuration = 0.3f;
  static constexpr std::string_view ShowTrigger = "Show";
  // The handle's pull: down, then springing back.
  static constexpr float HandlePullDistance = 70.f;
  static constexpr float HandlePullDuration = 0.12f;
  static constexpr float HandleReturnDuration = 0.35f;

  SlotMachinePopupView() = default;
  // Copies the editor references; a copy wires itself when it wakes.
  SlotMachinePopupView(const SlotMachinePopupView& other);

  SlotView* GetSlotView(int index) const;
  // The price in decimal, in the active cost colour when the player can pay it.
  void SetSpinPrice(int spinPrice, bool isActive);
  // Spin button, handle and close button take presses or not; the close button fades to show it.
  void SetActiveCloseAndSpinButtons(bool active);
  void SetInteractablePriceChangeButtons(bool interactable);
  void SetEnabledPriceChangeButtons(bool isEnabled);
  void SetEnabledAddToSpinPriceButton(bool isEnabled);
  void SetActiveCloseButton(bool active);
  // The handle goes down and springs back as a spin starts, whichever button started it; a pull still
  // under way (the handle itself was pressed) is left to finish.
  void PullHandleForSpin();
  void PlayBigWinVfx();
  void PlayJackpotVfx();
  // "BIG WIN!" or "JACKPOT!" with the prize counting up, when the popup has a banner.
  void ShowWinBanner(WinType winType, const BigNumber& prize);
  WinBannerView* WinBanner() const { return _winBanner; }
  void ShowNotEnoughTokensAnimation();
  // World positions of the buttons raised by a quarter of their height (where the tutorial's arrows point).
  glm::vec3 GetAddToSpinPriceButtonSemiTopPosition();
  glm::vec3 GetCloseButtonSemiTopPosition();
  glm::vec3 FloatingDollarsStartPosition() const;
  // Null only in a popup built without one.
  HoldActivationButton* SpinButton() const { return _spinButton; }

  engine::Observable<int> ClickedSubtractFromSpinPriceButton() const { return _clickedSubtract->AsObservable(); }
  engine::Observable<int> ClickedAddToSpinPriceButton() const { return _clickedAdd->AsObservable(); }
  engine::Observable<> ClickedSpinButton() const { return _clickedSpin->AsObservable(); }
  engine::Observable<> ClickedHandleButton() const { return _clickedHandle->AsObservable(); }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate. "slotViews" lists the three reels;
  // "notEnoughTokensGroup" is the hint's canvas group, faded in and out as its animator plays; "winBanner"
  // is optional.
  static constexpr auto Fields() {
    return std::tuple_cat(ProtoScreenView::Fields(),
                          std::tuple{engine::Field("slotViews", &SlotMachinePopupView::_slotViews),
                                     engine::Field("spinPriceText", &SlotMachinePopupView::_spinPriceText),
                                     engine::Field("subtractFromSpinPriceButton", &SlotMachinePopupView::_subtractFromSpinPriceButton),
                                     engine::Field("subtract10FromSpinPriceButton", &SlotMachinePopupView::_subtract10FromSpinPriceButton),
                                     engine::Field("addToSpinPriceButton", &SlotMachinePopupView::_addToSpinPriceButton),
                                     engine::Field("add10ToSpinPriceButton", &SlotMachinePopupView::_add10ToSpinPriceButton),
                                     engine::Field("spinButton", &SlotMachinePopupView::_spinButton),
                                     engine::Field("handleButton", &SlotMachinePopupView::_handleButton),
                                     engine::Field("floatingDollarsStartPosition", &SlotMachinePopupView::_floatingDollarsStartPosition),
                                     engine::Field("bigWinVfx", &SlotMachinePopupView::_bigWinVfx),
                                     engine::Field("jackpotVfx", &SlotMachinePopupView::_jackpotVfx),
                                     engine::Field("notEnoughTokensAnimator", &SlotMachinePopupView::_notEnoughTokensAnimator),
                                     engine::Field("notEnoughTokensGroup", &SlotMachinePopupView::_notEnoughTokensGroup),
                                     engine::Field("winBanner", &SlotMachinePopupView::_winBanner)});
  }
  // What the table cannot say: that "slotViews" names exactly three reels.
  void ReadFields(const engine::SceneReader& reader);

  // Editor references (tests and tools build the popup without a scene file).
  struct Parts {
    std::array<SlotView*, ReelCount> slotViews{};
    engine::ui::Text* spinPriceText = nullptr;
    SpinPriceChangingButton* subtractFromSpinPriceButton = nullptr;
    SpinPriceChangingButton* subtract10FromSpinPriceButton = nullptr;
    SpinPriceChangingButton* addToSpinPriceButton = nullptr;
    SpinPriceChangingButton* add10ToSpinPriceButton = nullptr;
    HoldActivationButton* spinButton = nullptr;
    engine::ui::Button* handleButton = nullptr;
    engine::ui::RectTransform* floatingDollarsStartPosition = nullptr;
    engine::ui::UiParticleBurst* bigWinVfx = nullptr;
    engine::ui::UiParticleBurst* jackpotVfx = nullptr;
    engine::Animator* notEnoughTokensAnimator = nullptr;
    engine::ui::CanvasGroup* notEnoughTokensGroup = nullptr;
    WinBannerView* winBanner = nullptr;
  };
  // Set before the view wakes.
  void SetParts(const Parts& parts);

 private:
  void Wire();
  void PlayHandlePull();
  engine::ui::Image* CloseButtonImage();
  std::array<SpinPriceChangingButton*, 4> PriceButtons() const;

  std::vector<SlotView*> _slotViews;  // reel order; a vector so the scene reader can fill it in place
  engine::ui::Text* _spinPriceText = nullptr;
  SpinPriceChangingButton* _subtractFromSpinPriceButton = nullptr;
  SpinPriceChangingButton* _subtract10FromSpinPriceButton = nullptr;
  SpinPriceChangingButton* _addToSpinPriceButton = nullptr;
  SpinPriceChangingButton* _add10ToSpinPriceButton = nullptr;
  HoldActivationButton* _spinButton = nullptr;
  engine::ui::Button* _handleButton = nullptr;
  engine::ui::RectTransform* _floatingDollarsStartPosition = nullptr;
  engine::ui::UiParticleBurst* _bigWinVfx = nullptr;
  engine::ui::UiParticleBurst* _jackpotVfx = nullptr;
  engine::Animator* _notEnoughTokensAnimator = nullptr;
  engine::ui::CanvasGroup* _notEnoughTokensGroup = nullptr;
  WinBannerView* _winBanner = nullptr;
  engine::ui::Image* _closeButtonImage = nullptr;

  engine::NotCopied<engine::Subject<int>> _clickedSubtract;
  engine::NotCopied<engine::Subject<int>> _clickedAdd;
  engine::NotCopied<engine::Subject<>> _clickedSpin;
  engine::NotCopied<engine::Subject<>> _clickedHandle;
  engine::NotCopied<engine::CompositeDisposable> _wiring;
  engine::NotCopied<engine::Tween> _hint;
  engine::NotCopied<engine::Tween> _handlePull;
  float _handleRestY = 0.f;
};

}  // namespace Screens::SlotMachinePopup
