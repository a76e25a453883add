#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/mini_helper/i_mini_helper_data_proxy.h"
#include "data/proxies/slot_machine/i_slot_machine_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/core/lifetime_token.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "screens/main_screen/i_main_screen_presenter.h"
#include "screens/slot_machine_popup/i_delayed_dollar_reward_transfer.h"
#include "screens/slot_machine_popup/i_slot_machine.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/slot_machine_popup/spin_outcome.h"

namespace engine {
class Scheduler;
}
namespace Analytics {
class AnalyticsManager;
}
namespace Game {
class VibrationManager;
}
namespace Sounds {
class ISoundsPlayer;
}

namespace Screens::SlotMachinePopup {

// The logic of the slot-machine popup: the spin price and its buttons, the spin (tokens into the machine,
// a new draw, the reels stopping one after the other), the reward (blink, sound, haptic, burst, dollars
// flying to the wallet, which are credited as they arrive) and the automatic spins while the spin button
// is held. A spin that is under way always runs to its end and pays, even when the popup closes.
//
//   idle ──spin──▶ spinning (controls locked, reels turning) ──last reel settled──▶ reward shown
//        ◀──0.6 s (0.9 s for a jackpot)── spin end (controls live, AddedRewardAfterSpin) ──▶ next automatic spin
//
// The machine that opened the popup comes as the show's extra data (an ISlotMachine*). The main screen
// and the mini helper may be absent (null) while the town lacks them: the dollars are then credited at
// once and the withheld reward stays withheld for the helper to come.
class SlotMachinePopupPresenter {
 public:
  static constexpr float RewardAddingDelay = 0.6f;
  static constexpr float JackpotRewardAddingDelay = 0.9f;
  static constexpr float ReelStartInterval = 0.15f;
  // Reel i makes FirstReelSpinsCount + i full turns before it settles.
  static constexpr int FirstReelSpinsCount = 4;
  static constexpr float WheelSpinVolume = 0.4f;

  SlotMachinePopupPresenter(SlotMachinePopupView& view,
                            Data::DataProxy::SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy,
                            Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                            Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                            MainScreen::IMainScreenPresenter* mainScreenPresenter,
                            IDelayedDollarRewardTransfer* delayedDollarRewardTransfer,
                            Data::DataProxy::MiniHelper::IMiniHelperDataProxy& miniHelperDataProxy,
                            Sounds::ISoundsPlayer& soundsPlayer, Game::VibrationManager& vibrationManager,
                            Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler);
  ~SlotMachinePopupPresenter();
  SlotMachinePopupPresenter(const SlotMachinePopupPresenter&) = delete;
  SlotMachinePopupPresenter& operator=(const SlotMachinePopupPresenter&) = delete;

  // Hooks the show and hide callbacks, the price display and every control of the view.
  void Initialize();
  // Lets go of the view and stops what is still scheduled (the scene is ending).
  void Dispose();

  // The tutorial's hooks.
  // Tutorial mode: price buttons disabled, close button hidden, holding never starts automatic spins.
  void SetIsTutorial(bool isTutorial);
  void SetEnabledAddToSpinPriceButton(bool isEnabled);
  void SetActiveCloseButton(bool active);
  void SetActiveSpinButtons(bool active);
  glm::vec3 GetSpinButtonSemiTopPosition();
  glm::vec3 GetAddToSpinPriceButtonSemiTopPosition();
  glm::vec3 GetCloseButtonSemiTopPosition();

  const engine::ReadOnlyReactiveProperty<bool>& IsSpinning() const { return _isSpinning; }
  // Emits true at the end of every spin.
  engine::Observable<bool> AddedRewardAfterSpin() const { return _addedRewardAfterSpin.AsObservable(); }
  // A price button raised the price.
  engine::Observable<> ClickedAddToSpinPriceButton() const { return _clickedAddToSpinPriceButton.AsObservable(); }
  engine::Observable<> ClickedCloseButton() const { return _clickedCloseButton.AsObservable(); }

  bool IsAutoSpinActivated() const { return _isAutoSpinActivated; }
  // The outcome of the last spin that reached its reward.
  const SpinOutcome& LastOutcome() const { return _lastOutcome; }

 private:
  void OnShow(const std::any& extraData);
  void OnHide();
  void OnClickedSubtractFromSpinPriceButton(int subtractedTokens);
  void OnClickedAddToSpinPriceButton(int addedTokens);
  void OnHoldingBecameAvailable();
  // Starts a spin when the character can pay; `callback` runs at the spin's end. Returns whether it started.
  bool SpinSlots(std::function<void()> callback);
  void SpinSlotsSequence(std::function<void()> completed);
  void AddReward(std::function<void()> callback);
  void EndSpin(const std::function<void()>& callback);
  void StartAutoSpin();
  void PlayNotEnoughTokensFeedback();
  bool CanPaySpin() const;

  SlotMachinePopupView& _view;
  Data::DataProxy::SlotMachine::ISlotMachineDataProxy& _slotMachineDataProxy;
  Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  MainScreen::IMainScreenPresenter* _mainScreenPresenter;
  IDelayedDollarRewardTransfer* _delayedDollarRewardTransfer;
  Data::DataProxy::MiniHelper::IMiniHelperDataProxy& _miniHelperDataProxy;
  Sounds::ISoundsPlayer& _soundsPlayer;
  Game::VibrationManager& _vibrationManager;
  Analytics::AnalyticsManager& _analyticsManager;
  engine::Scheduler& _scheduler;

  ISlotMachine* _slotMachine = nullptr;
  bool _isAutoSpinActivated = false;
  engine::ReactiveProperty<bool> _isSpinning{false};
  engine::Subject<bool> _addedRewardAfterSpin;
  bool _isTutorial = false;
  engine::Subject<> _clickedAddToSpinPriceButton;
  engine::Subject<> _clickedCloseButton;
  SpinOutcome _lastOutcome;

  engine::CompositeDisposable _subscriptions;
  engine::Disposable _autoSpinWait;
  std::array<engine::Disposable, ReelCount> _reelStarts;
  engine::Disposable _spinEndTimer;
  bool _initialized = false;
  // Ends at Dispose: a reel's tween may still settle after that, or after this presenter is gone, as the
  // scene unloads.
  engine::LifetimeToken _lifetime;
};

}  // namespace Screens::SlotMachinePopup
