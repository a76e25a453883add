/*
 * Turns the view's clicks into price changes and spins, and runs each spin as a chain of
 * callbacks: SpinSlots charges and draws, SpinSlotsSequence turns the reels to that draw,
 * AddReward pays for it and EndSpin unlocks the controls. _isSpinning is the state they share: it
 * admits one spin at a time, and its return to false lets a held button begin automatic spins.
 * Initialize has to run before the controls do anything, and OnShow has to deliver a machine
 * before a spin can start. Delayed steps are kept in members so that Dispose can cancel them.
 */
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/services/haptics.h"
#include "screens/navigation/screen_presenter.h"
#include "services/analytics/analytics_manager.h"
#include "services/haptics/vibration_manager.h"
#include "services/sound/i_sounds_player.h"

namespace Screens::SlotMachinePopup {

namespace {
using Data::Types::SlotType;
using Sounds::AudioKey;
}  // namespace

// Only stores what it is given; no callback or subscription exists until Initialize. The two
// pointers may be null and are checked at each use, while the references must stay valid for as
// long as the presenter is in use.
SlotMachinePopupPresenter::SlotMachinePopupPresenter(
    SlotMachinePopupView& view, Data::DataProxy::SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy,
    Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
    Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
    MainScreen::IMainScreenPresenter* mainScreenPresenter, IDelayedDollarRewardTransfer* delayedDollarRewardTransfer,
    Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy, Sounds::ISoundsPlayer& soundsPlayer,
    Game::VibrationManager& vibrationManager, Analytics::AnalyticsManager& analyticsManager,
    engine::Scheduler& scheduler)
    : _view(view),
      _slotMachineDataProxy(slotMachineDataProxy),
      _characterDataProxy(characterDataProxy),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _mainScreenPresenter(mainScreenPresenter),
      _delayedDollarRewardTransfer(delayedDollarRewardTransfer),
      _miniHelperDataProxy(miniHelperDataProxy),
      _soundsPlayer(soundsPlayer),
      _vibrationManager(vibrationManager),
      _analyticsManager(analyticsManager),
      _scheduler(scheduler) {}

// Does nothing more if Dispose was already called, since _initialized is false by then.
SlotMachinePopupPresenter::~SlotMachinePopupPresenter() { Dispose(); }

void SlotMachinePopupPresenter::Initialize() {
  // A second call would subscribe again, and each click would then be handled twice.
  if (_initialized) return;
  _initialized = true;
  _lifetime = engine::LifetimeToken();  // a new life, should it come back after a Dispose
  if (ScreenPresenter* screen = _view.GetScreenPresenter(); screen != nullptr) {
    screen->SetOnShowCallback([this](const std::any& extraData) { OnShow(extraData); });
    screen->SetOnHideCallback([this] { OnHide(); });
  } else {
    engine::Log::Error("The slot machine popup has no ScreenPresenter: it can never be shown");
  }

  // Either value changing refreshes the display, so the price also changes colour when the
  // character gains or loses tokens. At a price of 5, 4 tokens show it as inactive and 5 as
  // active.
  _subscriptions.Add(engine::CombineLatest(_slotMachineDataProxy.SpinPrice().AsObservable(),
                                           _characterDataProxy.Tokens().AsObservable(),
                                           [](std::int32_t price, std::int32_t tokens) { return std::pair(price, tokens); })
                         .Subscribe([this](const std::pair<std::int32_t, std::int32_t>& priceAndTokens) {
                           _view.SetSpinPrice(priceAndTokens.first, priceAndTokens.second >= priceAndTokens.first);
                         }));

  _subscriptions.Add(_view.ClickedSubtractFromSpinPriceButton().Subscribe(
      [this](int tokens) { OnClickedSubtractFromSpinPriceButton(tokens); }));
  _subscriptions.Add(
      _view.ClickedAddToSpinPriceButton().Subscribe([this](int tokens) { OnClickedAddToSpinPriceButton(tokens); }));
  // The spin button and the handle differ only in their sound, which plays before SpinSlots checks
  // anything, so a refused press is still heard.
  _subscriptions.Add(_view.ClickedSpinButton().Subscribe([this] {
    _soundsPlayer.PlaySound(AudioKey::ButtonClick, 1.f, false);
    SpinSlots(nullptr);
  }));
  _subscriptions.Add(_view.ClickedHandleButton().Subscribe([this] {
    _soundsPlayer.PlaySound(AudioKey::Switcher, 1.f, false);
    SpinSlots(nullptr);
  }));
  if (HoldActivationButton* spinButton = _view.SpinButton(); spinButton != nullptr) {
    _subscriptions.Add(spinButton->HoldingBecameAvailable().Subscribe([this] { OnHoldingBecameAvailable(); }));
  }
  _view.SetOnClickCloseButton([this] {
    _soundsPlayer.PlaySound(AudioKey::ButtonClick, 1.f, false);
    _clickedCloseButton.OnNext();
  });
}

void SlotMachinePopupPresenter::Dispose() {
  if (!_initialized) return;
  _initialized = false;
  // Ended first, so that a reel settling from here on no longer reaches AddReward through the
  // guarded callback.
  _lifetime.End();
  _subscriptions.Dispose();
  _autoSpinWait.Dispose();
  for (engine::Disposable& start : _reelStarts) start.Dispose();
  _spinEndTimer.Dispose();
  if (ScreenPresenter* screen = _view.GetScreenPresenter(); screen != nullptr) {
    // The callbacks capture this, and the screen may outlive the presenter, so they must not stay
    // behind.
    screen->SetOnShowCallback(nullptr);
    screen->SetOnHideCallback(nullptr);
  }
  _view.SetOnClickCloseButton(nullptr);
}

void SlotMachinePopupPresenter::OnShow(const std::any& extraData) {
  // Cleared first, so that a show without a machine cannot charge the one from an earlier visit.
  _slotMachine = nullptr;
  if (extraData.has_value()) {
    // any_cast matches the exact type only: the opener has to store an ISlotMachine*, as a pointer
    // to its own derived class would end in the warning below.
    if (ISlotMachine* const* machine = std::any_cast<ISlotMachine*>(&extraData); machine != nullptr) {
      _slotMachine = *machine;
    } else {
      engine::Log::Warning(std::string("The slot machine popup was shown with extra data of type ") +
                           extraData.type().name() + " instead of its machine; spins are refused");
    }
  }
  // The reels show the last draw of this run (Cherry three times before the first).
  const std::span<const SlotType> combination = _slotMachineDataProxy.GetSlotCombination();
  for (int reel = 0; reel < ReelCount && reel < static_cast<int>(combination.size()); ++reel) {
    // A reel still turning from a spin begun before the popup closed is left to settle by itself.
    if (SlotView* slot = _view.GetSlotView(reel); slot != nullptr && !slot->IsSpinning()) {
      slot->SetSlotType(combination[static_cast<std::size_t>(reel)]);
    }
  }
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->ChangeCurrencyWalletsSiblingIndex(false);
}

void SlotMachinePopupPresenter::OnHide() {
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->ChangeCurrencyWalletsSiblingIndex(true);
  // Without a machine there is nowhere for the dollars to fly from: they stay withheld until the next
  // visit's close pours them.
  if (_delayedDollarRewardTransfer != nullptr && _slotMachine != nullptr) {
    _delayedDollarRewardTransfer->TransferDelayedDollarReward(_slotMachine->TokenRootPosition());
  }
}

// Takes the asked amount, or as much as leaves a price of 1. From 25, a step of 10 leaves 15; from
// 5 it would reach -5, so only 4 are taken.
void SlotMachinePopupPresenter::OnClickedSubtractFromSpinPriceButton(int subtractedTokens) {
  _soundsPlayer.PlaySound(AudioKey::ButtonClick, 1.f, false);
  const std::int32_t price = _slotMachineDataProxy.SpinPrice().Value();
  // At a price of 0 the clamp below would give -1, and subtracting that would raise the price.
  if (price <= 0) return;
  // Never below one token: at 1 the subtraction is of 0, which changes nothing (and still saves).
  const std::int32_t tokens = price - subtractedTokens <= 0 ? price - 1 : subtractedTokens;
  _slotMachineDataProxy.SubtractFromSpin(tokens);
}

void SlotMachinePopupPresenter::OnClickedAddToSpinPriceButton(int addedTokens) {
  _soundsPlayer.PlaySound(AudioKey::ButtonClick, 1.f, false);
  const std::int32_t price = _slotMachineDataProxy.SpinPrice().Value();
  // No cap worth a player's notice, but the saved price must not wrap around.
  const std::int32_t tokens = std::min<std::int32_t>(addedTokens, std::numeric_limits<std::int32_t>::max() - price);
  // With the price 3 below the largest 32-bit value, a step of 10 adds only 3. The event after it
  // is sent even when the amount was cut down to 0.
  _slotMachineDataProxy.AddToSpinPrice(tokens);
  _clickedAddToSpinPriceButton.OnNext();
}

// An exact match is enough: 3 tokens pay for a price of 3.
bool SlotMachinePopupPresenter::CanPaySpin() const {
  return _characterDataProxy.Tokens().Value() >= _slotMachineDataProxy.SpinPrice().Value();
}

void SlotMachinePopupPresenter::PlayNotEnoughTokensFeedback() {
  // A press that spins nothing is easy to mistake for a dead button: say why in the log.
  engine::Log::Info("Not enough tokens to spin: " + std::to_string(_characterDataProxy.Tokens().Value()) +
                    " carried, the price is " + std::to_string(_slotMachineDataProxy.SpinPrice().Value()));
  _soundsPlayer.PlaySound(AudioKey::NoTokens, 1.f, false);
  _vibrationManager.Haptic(engine::HapticPattern::Warning);
  _view.ShowNotEnoughTokensAnimation();
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->PlayTokensRedHighlightingAnimation();
}

// Refusals come before any change of state, so a false return means no tokens were taken and
// `callback` will not run. StartAutoSpin relies on that result to end its loop.
bool SlotMachinePopupPresenter::SpinSlots(std::function<void()> callback) {
  // The controls are locked while a spin runs, but a hook of the tutorial could unlock them: one spin at a time.
  if (_isSpinning.Value()) return false;
  if (!CanPaySpin()) {
    PlayNotEnoughTokensFeedback();
    return false;
  }
  if (_slotMachine == nullptr) {
    engine::Log::Warning("A spin was asked for with no slot machine to pay; it is refused");
    return false;
  }
  _soundsPlayer.PlaySound(AudioKey::WheelSpin, WheelSpinVolume, false);
  // Set before the tokens are taken, so that whatever reacts to the token change already sees a
  // running spin and cannot start another.
  _isSpinning.SetValue(true);
  _slotMachine->TakeTokens(_slotMachineDataProxy.SpinPrice().Value());
  // The result is settled here, before a reel moves; the reels only act it out, and AddReward
  // later reads the same draw.
  _slotMachineDataProxy.GenerateNewSlotCombination();
  _view.SetActiveCloseAndSpinButtons(false);
  _view.SetInteractablePriceChangeButtons(false);
  // The last reel's tween may settle after Dispose or after the presenter is gone, and the guard
  // keeps the callback from touching `this` then.
  SpinSlotsSequence(
      _lifetime.Guard([this, callback = std::move(callback)]() mutable { AddReward(std::move(callback)); }));
  return true;
}

// Starts the reels one by one towards the draw and calls `completed` when the third has settled.
// With an interval of 0.15 s they start at 0, 0.15 and 0.3 s and make 4, 5 and 6 full turns, so
// the third starts last and turns the most.
void SlotMachinePopupPresenter::SpinSlotsSequence(std::function<void()> completed) {
  _view.PullHandleForSpin();
  const std::span<const SlotType> live = _slotMachineDataProxy.GetSlotCombination();
  // A copy, because the span only views the proxy's data and two reels read their symbol later,
  // from timers. If the draw has fewer symbols than there are reels, the rest keep the
  // value-initialized SlotType.
  std::array<SlotType, ReelCount> combination{};
  std::copy_n(live.begin(), std::min<std::size_t>(live.size(), combination.size()), combination.begin());

  auto startReel = [this, combination](int reel, std::function<void()> done) {
    SlotView* slot = _view.GetSlotView(reel);
    if (slot == nullptr) {
      // A missing reel counts as settled at once. Without this, a popup lacking its third reel
      // would never reach EndSpin and its controls would stay locked.
      if (done) done();
      return;
    }
    slot->SpinToSlotType(combination[static_cast<std::size_t>(reel)], FirstReelSpinsCount + reel, std::move(done));
  };
  // The last reel to settle ends the sequence; the others only turn.
  startReel(0, nullptr);
  // Kept in members so that Dispose can cancel a reel that has not started yet; slot 0 stays empty
  // because the first reel starts directly.
  _reelStarts[1] = _scheduler.Timer(ReelStartInterval, [startReel] { startReel(1, nullptr); });
  _reelStarts[2] = _scheduler.Timer(2 * ReelStartInterval,
                                    [startReel, completed = std::move(completed)] { startReel(2, completed); });
}

// Runs once per spin, after the last reel has settled: works out the prize, shows it, passes on
// the dollars, reports the spin and schedules EndSpin. The controls stay locked throughout.
void SlotMachinePopupPresenter::AddReward(std::function<void()> callback) {
  const Data::DataProxy::SlotMachine::SlotReward reward = _slotMachineDataProxy.CalculateReward();
  _lastOutcome = ResolveSpinOutcome(_slotMachineDataProxy.GetSlotCombination(), reward);
  // Refers to the member, so the next spin's reward overwrites it; nothing that runs later may
  // hold on to this reference.
  const SpinOutcome& outcome = _lastOutcome;

  for (int reel = 0; reel < ReelCount; ++reel) {
    if (!outcome.blinkingReels[static_cast<std::size_t>(reel)]) continue;
    if (SlotView* slot = _view.GetSlotView(reel); slot != nullptr) slot->PlayBlinkAnimation(reward.slotType, outcome.winType);
  }
  // Jackpot and BigWin get a sound, a haptic, a burst and the banner; Good gets its sound alone.
  switch (outcome.winType) {
    case WinType::Jackpot:
      _soundsPlayer.PlaySound(AudioKey::JackpotPrize, 1.f, false);
      _vibrationManager.Haptic(engine::HapticPattern::Success);
      _view.PlayJackpotVfx();
      _view.ShowWinBanner(outcome.winType, reward.reward);
      break;
    case WinType::BigWin:
      _soundsPlayer.PlaySound(AudioKey::BigWinPrize, 1.f, false);
      _vibrationManager.Haptic(engine::HapticPattern::Success);
      _view.PlayBigWinVfx();
      _view.ShowWinBanner(outcome.winType, reward.reward);
      break;
    case WinType::Good:
      _soundsPlayer.PlaySound(AudioKey::GoodPrize, 1.f, false);
      break;
  }

  // Credited when the flying dollars reach the wallet, not when the reels stop. The proxies belong to
  // the application, so the arrival may come after this presenter is gone.
  auto& miniHelper = _miniHelperDataProxy;
  auto& wallet = _dollarWalletDataProxy;
  // Holds the two proxies and its own copy of the amount but not `this`, which is what allows the
  // late arrival. The same sum goes to both: the wallet, and the withheld dollars that OnHide has
  // poured out.
  auto credit = [&miniHelper, &wallet, dollars = reward.reward] {
    miniHelper.AddToWithheldDollars(dollars);
    wallet.AddToWallet(dollars);
  };
  // The credit is either handed to the animation or run here, never both, so a prize is not added
  // twice.
  if (_mainScreenPresenter != nullptr) {
    _mainScreenPresenter->PlayDollarsAddingAnimation(reward.reward, _view.FloatingDollarsStartPosition(), credit);
  } else {
    credit();
  }

  // The price buttons have been locked since the spin began, so this is still the price that was
  // paid.
  _analyticsManager.TrackEvent(
      Analytics::AnalyticKey::spin,
      {{Analytics::AnalyticKey::token_spend, std::to_string(_slotMachineDataProxy.SpinPrice().Value())},
       {Analytics::AnalyticKey::reward, std::string(reward.reward.ToString())}});

  const float delay = outcome.winType == WinType::Jackpot ? JackpotRewardAddingDelay : RewardAddingDelay;
  // Captures `this` without the lifetime guard, which holds because Dispose cancels _spinEndTimer.
  _spinEndTimer = _scheduler.Timer(delay, [this, callback = std::move(callback)] { EndSpin(callback); });
}

// The order matters: the callback may start the next automatic spin, which locks the controls
// again and needs _isSpinning to be false. If it does, listeners of the closing event already find
// IsSpinning true.
void SlotMachinePopupPresenter::EndSpin(const std::function<void()>& callback) {
  _view.SetActiveCloseAndSpinButtons(true);
  _view.SetInteractablePriceChangeButtons(true);
  _isSpinning.SetValue(false);
  if (callback) callback();
  _addedRewardAfterSpin.OnNext(true);
}

// Shows the holding state and arranges for automatic spins to begin once no spin is running. When
// a loop is already active, its own StartAutoSpin call at the end of the spin checks the button
// again, so no wait is needed.
void SlotMachinePopupPresenter::OnHoldingBecameAvailable() {
  HoldActivationButton* button = _view.SpinButton();
  if (button == nullptr || !CanPaySpin() || _isTutorial) return;
  button->SetActiveHolding(true);
  if (_isAutoSpinActivated) return;
  // One wait at a time: holding switched off and on again within one spin must not start two loops.
  _autoSpinWait = _isSpinning.AsObservable()
                      .Where([](bool spinning) { return !spinning; })
                      .First()
                      .Subscribe([this](bool) { StartAutoSpin(); });
}

// One step of the loop: it passes itself as the spin's callback, so each spin's end decides anew
// whether to go on. At a price of 2, a character with 5 tokens spins at 5 and at 3 and stops at 1,
// or earlier if the button is let go.
void SlotMachinePopupPresenter::StartAutoSpin() {
  HoldActivationButton* button = _view.SpinButton();
  if (button == nullptr) return;
  // Checking the price here ends the loop quietly when the tokens run out, without the feedback
  // SpinSlots gives for a refused press.
  _isAutoSpinActivated = CanPaySpin() && button->HoldingActivated();
  if (_isAutoSpinActivated && SpinSlots([this] { StartAutoSpin(); })) return;
  // Also reached when SpinSlots refuses, for example without a machine, so the flag does not stay
  // set with no spin behind it.
  _isAutoSpinActivated = false;
  button->SetActiveHolding(false);
}

void SlotMachinePopupPresenter::SetIsTutorial(bool isTutorial) {
  // Only OnHoldingBecameAvailable reads this flag, so a loop of automatic spins that is already
  // running goes on.
  _isTutorial = isTutorial;
  _view.SetEnabledPriceChangeButtons(!isTutorial);
  _view.SetActiveCloseButton(!isTutorial);
}

void SlotMachinePopupPresenter::SetEnabledAddToSpinPriceButton(bool isEnabled) {
  _view.SetEnabledAddToSpinPriceButton(isEnabled);
}

void SlotMachinePopupPresenter::SetActiveCloseButton(bool active) { _view.SetActiveCloseButton(active); }

// Acts on the close button and the handle too, through the same view call that locks them for a
// spin. Passing true during a spin unlocks them early, and then only the _isSpinning check in
// SpinSlots holds back a second spin.
void SlotMachinePopupPresenter::SetActiveSpinButtons(bool active) { _view.SetActiveCloseAndSpinButtons(active); }

glm::vec3 SlotMachinePopupPresenter::GetSpinButtonSemiTopPosition() {
  HoldActivationButton* button = _view.SpinButton();
  // Without a spin button the answer is the zero vector, which a caller cannot tell from a real
  // position.
  return button != nullptr ? button->GetSemiTopPosition() : glm::vec3(0.f);
}

glm::vec3 SlotMachinePopupPresenter::GetAddToSpinPriceButtonSemiTopPosition() {
  return _view.GetAddToSpinPriceButtonSemiTopPosition();
}

glm::vec3 SlotMachinePopupPresenter::GetCloseButtonSemiTopPosition() { return _view.GetCloseButtonSemiTopPosition(); }

}  // namespace Screens::SlotMachinePopup
