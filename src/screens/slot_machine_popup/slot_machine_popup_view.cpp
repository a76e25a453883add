/*
 * Gives the presenter one surface over the popup's widgets: clicks go out through subjects, and
 * commands come in as plain methods that skip a part the scene did not supply. Wire, run from
 * Awake, connects the buttons to those subjects and notes where the handle rests. The handle pull,
 * the hint and the close button's fade are tweens that are killed before being started anew, so
 * two never compete for one property, and OnDestroy stops whatever is left.
 */
#include "screens/slot_machine_popup/slot_machine_popup_view.h"

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_reader.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "utils/colors_helper.h"
#include "utils/ui_extensions.h"

namespace Screens::SlotMachinePopup {

// Copies the references to the parts and leaves out the subscriptions, subjects, running tweens,
// cached close image and handle position, which belong to one instance. A new part has to be added
// to this list and to SetParts, or copies will lack it.
SlotMachinePopupView::SlotMachinePopupView(const SlotMachinePopupView& other)
    : ScreenView<SlotMachinePopupView>(other),
      _slotViews(other._slotViews),
      _spinPriceText(other._spinPriceText),
      _subtractFromSpinPriceButton(other._subtractFromSpinPriceButton),
      _subtract10FromSpinPriceButton(other._subtract10FromSpinPriceButton),
      _addToSpinPriceButton(other._addToSpinPriceButton),
      _add10ToSpinPriceButton(other._add10ToSpinPriceButton),
      _spinButton(other._spinButton),
      _handleButton(other._handleButton),
      _floatingDollarsStartPosition(other._floatingDollarsStartPosition),
      _bigWinVfx(other._bigWinVfx),
      _jackpotVfx(other._jackpotVfx),
      _notEnoughTokensAnimator(other._notEnoughTokensAnimator),
      _notEnoughTokensGroup(other._notEnoughTokensGroup),
      _winBanner(other._winBanner) {}

// Stores the parts without subscribing to them: parts set after Awake stay silent until Wire runs
// again.
void SlotMachinePopupView::SetParts(const Parts& parts) {
  _slotViews.assign(parts.slotViews.begin(), parts.slotViews.end());
  _spinPriceText = parts.spinPriceText;
  _subtractFromSpinPriceButton = parts.subtractFromSpinPriceButton;
  _subtract10FromSpinPriceButton = parts.subtract10FromSpinPriceButton;
  _addToSpinPriceButton = parts.addToSpinPriceButton;
  _add10ToSpinPriceButton = parts.add10ToSpinPriceButton;
  _spinButton = parts.spinButton;
  _handleButton = parts.handleButton;
  _floatingDollarsStartPosition = parts.floatingDollarsStartPosition;
  _bigWinVfx = parts.bigWinVfx;
  _jackpotVfx = parts.jackpotVfx;
  _notEnoughTokensAnimator = parts.notEnoughTokensAnimator;
  _notEnoughTokensGroup = parts.notEnoughTokensGroup;
  _winBanner = parts.winBanner;
}

void SlotMachinePopupView::Awake() {
  ProtoScreenView::Awake();
  Wire();
}

void SlotMachinePopupView::Wire() {
  // Drops the earlier subscriptions, so that wiring twice does not report each click twice.
  _wiring->Dispose();
  // Captures the subject by reference, so the subscription must not outlive it; OnDestroy ends it
  // through _wiring.
  auto forward = [this](SpinPriceChangingButton* button, engine::Subject<int>& event, int tokens) {
    if (button == nullptr) return;
    _wiring->Add(button->Clicked().Subscribe([&event, tokens] { event.OnNext(tokens); }));
  };
  // Amounts are positive in both directions, and the subject tells which way: the -10 button sends
  // 10 through _clickedSubtract.
  forward(_subtractFromSpinPriceButton, *_clickedSubtract, 1);
  forward(_subtract10FromSpinPriceButton, *_clickedSubtract, 10);
  forward(_addToSpinPriceButton, *_clickedAdd, 1);
  forward(_add10ToSpinPriceButton, *_clickedAdd, 10);
  if (_spinButton != nullptr) _wiring->Add(_spinButton->Clicked().Subscribe([this] { _clickedSpin->OnNext(); }));
  if (_handleButton != nullptr) {
    // Each pull returns to this height, so the handle has to be at rest when it is read; a value
    // taken in mid-pull would shift its resting place for good.
    _handleRestY = engine::ui::RectTransform::Of(_handleButton->GetGameObject()).AnchoredPosition().y;
    _wiring->Add(Utils::Extensions::SubscribeWithThrottle(
        *_handleButton,
        [this] {
          // The pull comes before the event: when the presenter answers with PullHandleForSpin,
          // the tween is already active and is not restarted. It also means the handle moves when
          // the spin is refused.
          PlayHandlePull();
          _clickedHandle->OnNext();
        },
        HandleThrottleMillis));
  }
}

// Both targets are worked out from _handleRestY rather than from the current height, so a pull
// that interrupts another still ends at rest. Callers must have checked _handleButton, as it is
// dereferenced at once.
void SlotMachinePopupView::PlayHandlePull() {
  engine::ui::RectTransform& handle = engine::ui::RectTransform::Of(_handleButton->GetGameObject());
  _handlePull->Kill();
  engine::Sequence pull = engine::Tweens::NewSequence();
  pull.Append(engine::ui::UiTweens::AnchorPosY(handle, _handleRestY - HandlePullDistance, HandlePullDuration)
                  .SetEase(engine::Ease::InQuad))
      .Append(engine::ui::UiTweens::AnchorPosY(handle, _handleRestY, HandleReturnDuration).SetEase(engine::Ease::OutBack));
  // Links the sequence to this object, so that it does not go on without it.
  pull.SetLink(GetGameObject());
  *_handlePull = pull;
}

// Moves the handle for spins begun by the spin button or by the automatic loop. After a click on
// the handle itself its pull is normally still running, and that one is kept.
void SlotMachinePopupView::PullHandleForSpin() {
  if (_handleButton == nullptr || _handlePull->IsActive()) return;
  PlayHandlePull();
}

void SlotMachinePopupView::OnDestroy() {
  _wiring->Dispose();
  _hint->Kill();
  _handlePull->Kill();
  // Reads the cached field instead of calling CloseButtonImage, which could search for the
  // component during teardown. A null here means that no fade was ever started.
  if (_closeButtonImage != nullptr) engine::Tweens::Kill(_closeButtonImage);
  ProtoScreenView::OnDestroy();
}

// An index outside the list gives null, and a listed entry can be null as well, so callers check
// the result in either case.
SlotView* SlotMachinePopupView::GetSlotView(int index) const {
  if (index < 0 || index >= static_cast<int>(_slotViews.size())) return nullptr;
  return _slotViews[static_cast<std::size_t>(index)];
}

void SlotMachinePopupView::SetSpinPrice(int spinPrice, bool isActive) {
  if (_spinPriceText == nullptr) return;
  _spinPriceText->SetText(std::to_string(spinPrice));
  _spinPriceText->SetColor(isActive ? Helpers::ColorsHelper::ActiveCostColor : Helpers::ColorsHelper::InactiveCostColor);
}

// Looks the image up on first use and keeps it; while none is found, each call tries again.
engine::ui::Image* SlotMachinePopupView::CloseButtonImage() {
  if (_closeButtonImage == nullptr && CloseButton() != nullptr) {
    _closeButtonImage = CloseButton()->GetGameObject().GetComponent<engine::ui::Image>();
  }
  return _closeButtonImage;
}

// Locks or unlocks the controls but leaves them visible, whereas SetActiveCloseButton hides the
// close button altogether. The two settings are independent.
void SlotMachinePopupView::SetActiveCloseAndSpinButtons(bool active) {
  if (_spinButton != nullptr) _spinButton->SetInteractable(active);
  if (_handleButton != nullptr) _handleButton->SetInteractable(active);
  if (CloseButton() != nullptr) CloseButton()->SetInteractable(active);
  if (engine::ui::Image* image = CloseButtonImage(); image != nullptr) {
    // An unlock may arrive while the lock's fade is still running; without the kill, both would
    // write the same alpha.
    engine::Tweens::Kill(image);
    engine::ui::UiTweens::Fade(*image, active ? 1.f : CloseButtonInactiveAlpha, CloseButtonFadeDuration);
  }
}

// Entries may be null, so the loops over them check each one.
std::array<SpinPriceChangingButton*, 4> SlotMachinePopupView::PriceButtons() const {
  return {_subtractFromSpinPriceButton, _subtract10FromSpinPriceButton, _addToSpinPriceButton, _add10ToSpinPriceButton};
}

void SlotMachinePopupView::SetInteractablePriceChangeButtons(bool interactable) {
  for (SpinPriceChangingButton* button : PriceButtons()) {
    if (button != nullptr) button->SetInteractable(interactable);
  }
}

void SlotMachinePopupView::SetEnabledPriceChangeButtons(bool isEnabled) {
  for (SpinPriceChangingButton* button : PriceButtons()) {
    if (button != nullptr) button->SetEnabled(isEnabled);
  }
}

// Reaches the one-token button alone, so after SetEnabledPriceChangeButtons(false) it can be the
// single price button in use.
void SlotMachinePopupView::SetEnabledAddToSpinPriceButton(bool isEnabled) {
  if (_addToSpinPriceButton != nullptr) _addToSpinPriceButton->SetEnabled(isEnabled);
}

void SlotMachinePopupView::SetActiveCloseButton(bool active) {
  if (CloseButton() != nullptr) CloseButton()->GetGameObject().SetActive(active);
}

void SlotMachinePopupView::PlayBigWinVfx() {
  if (_bigWinVfx != nullptr) _bigWinVfx->Play();
}

void SlotMachinePopupView::ShowWinBanner(WinType winType, const BigNumber& prize) {
  if (_winBanner != nullptr) _winBanner->Play(winType, prize);
}

void SlotMachinePopupView::PlayJackpotVfx() {
  if (_jackpotVfx != nullptr) _jackpotVfx->Play();
}

void SlotMachinePopupView::ShowNotEnoughTokensAnimation() {
  // The animator and the fading group are independent and each is optional; a scene may have
  // either, both or none.
  if (_notEnoughTokensAnimator != nullptr) _notEnoughTokensAnimator->SetTrigger(ShowTrigger);
  if (_notEnoughTokensGroup == nullptr) return;
  // The hint shows itself for a moment and goes; a second refusal starts it over.
  _hint->Kill();
  engine::ui::CanvasGroup& group = *_notEnoughTokensGroup;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::ui::UiTweens::Fade(group, 1.f, HintFadeInDuration))
      .AppendInterval(HintHoldDuration)
      .Append(engine::ui::UiTweens::Fade(group, 0.f, HintFadeOutDuration));
  sequence.SetLink(GetGameObject());
  *_hint = sequence;
}

glm::vec3 SlotMachinePopupView::GetAddToSpinPriceButtonSemiTopPosition() {
  if (_addToSpinPriceButton == nullptr) return glm::vec3(0.f);
  return Utils::Extensions::GetSemiTopPosition(engine::ui::RectTransform::Of(_addToSpinPriceButton->GetGameObject()));
}

glm::vec3 SlotMachinePopupView::GetCloseButtonSemiTopPosition() {
  if (CloseButton() == nullptr) return glm::vec3(0.f);
  return Utils::Extensions::GetSemiTopPosition(engine::ui::RectTransform::Of(CloseButton()->GetGameObject()));
}

glm::vec3 SlotMachinePopupView::FloatingDollarsStartPosition() const {
  // Without a marker the dollars start from the popup's own position, so the flight still has an
  // origin.
  if (_floatingDollarsStartPosition == nullptr) return GetTransform().Position();
  return _floatingDollarsStartPosition->GetTransform().Position();
}

void SlotMachinePopupView::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

// Checks only the length of the list and stores nothing: two or four reels are reported as a
// failure, while a missing or non-array "slotViews" passes here without a word.
void SlotMachinePopupView::ReadFields(const engine::SceneReader& reader) {
  if (const nlohmann::json* raw = reader.Raw("slotViews");
      raw != nullptr && raw->is_array() && raw->size() != static_cast<std::size_t>(ReelCount)) {
    reader.Fail("slotViews", "must list exactly three reels");
  }
}

}  // namespace Screens::SlotMachinePopup
