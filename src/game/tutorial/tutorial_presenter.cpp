#include "game/tutorial/tutorial_presenter.h"

#include <stdexcept>
#include <string>

#include "data/proxies/buildings/i_building_data_proxy.h"
#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/slot_machine/i_slot_machine_data_proxy.h"
#include "data/proxies/tutorial/i_tutorial_data_proxy.h"
#include "data/proxies/wallet/i_dollar_wallet_data_proxy.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "game/building/building.h"
#include "game/camera/game_camera.h"
#include "game/character/character_spawn_point_controller.h"
#include "game/district/district.h"
#include "game/district/districts_controller.h"
#include "game/slot_machine/slot_machines_controller.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_arrow_factory.h"
#include "screens/navigation/screen_navigation_system.h"
#include "screens/navigation/screen_type.h"
#include "screens/slot_machine_popup/slot_machine_popup_presenter.h"
#include "screens/slot_machine_popup/slot_machine_popup_view.h"
#include "screens/tutorial/tutorial_ui_arrow.h"
#include "screens/tutorial/tutorial_view.h"
#include "services/analytics/analytics_manager.h"

namespace Game::Tutorial {

namespace {
using Analytics::AnalyticKey;
using Data::Types::DistrictType;
using Data::Types::TutorialStep;

constexpr int FirstBuildingIndex = 0;
constexpr int SecondBuildingIndex = 1;
constexpr int LastSpin = 3;

bool IsSlotMachinePopup(const Screens::ScreenType& type) {
  return type == Screens::ScreenType::Of<Screens::SlotMachinePopup::SlotMachinePopupView>();
}

// Spins count from 1, and whatever is not 1 or 2 reports as the third. The keys jump from s4 to s6
// because the price raise between those two spins reports s5.
AnalyticKey SpinStartedEvent(int spin) {
  switch (spin) {
    case 1: return AnalyticKey::s3_first_spin;
    case 2: return AnalyticKey::s4_second_spin;
    default: return AnalyticKey::s6_third_spin;
  }
}
}  // namespace

TutorialPresenter::TutorialPresenter(
    Screens::Tutorial::TutorialView& tutorialView, Data::DataProxy::Tutorial::ITutorialDataProxy& tutorialDataProxy,
    TutorialArrowFactory& tutorialArrowFactory, District::DistrictsController& districtsController,
    Character::CharacterSpawnPointController& characterSpawnPointController,
    const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
    Screens::ScreenNavigationSystem& screenNavigationSystem,
    Screens::SlotMachinePopup::SlotMachinePopupPresenter& slotMachinePopupPresenter,
    Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy, Camera::GameCamera& gameCamera,
    SlotMachine::SlotMachinesController& slotMachinesController,
    Data::DataProxy::SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy,
    Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler)
    : _tutorialView(tutorialView),
      _tutorialDataProxy(tutorialDataProxy),
      _tutorialArrowFactory(tutorialArrowFactory),
      _districtsController(districtsController),
      _characterSpawnPointController(characterSpawnPointController),
      _characterDataProxy(characterDataProxy),
      _screenNavigationSystem(screenNavigationSystem),
      _slotMachinePopupPresenter(slotMachinePopupPresenter),
      _dollarWalletDataProxy(dollarWalletDataProxy),
      _gameCamera(gameCamera),
      _slotMachinesController(slotMachinesController),
      _slotMachineDataProxy(slotMachineDataProxy),
      _analyticsManager(analyticsManager),
      _scheduler(scheduler) {}

TutorialPresenter::~TutorialPresenter() { Dispose(); }

void TutorialPresenter::Activate() {
  if (_disposed || _tutorialDataProxy.IsTutorialFinished().Value()) return;
  SetIsTutorial(true);
  // Listening before the saved step runs: a step that finds its goal already reached moves on from inside
  // its own run, and that change must find the listener in place (a property hands a new subscriber its
  // value before it enlists it).
  _compositeDisposable.Add(_tutorialDataProxy.TutorialStep().AsObservable().Subscribe([this](TutorialStep step) {
    if (_followingSteps) OnTutorialStep(step);
  }));
  _followingSteps = true;
  OnTutorialStep(_tutorialDataProxy.TutorialStep().Value());
}

// The destructor calls this as well; after an explicit call the flag turns that second one into
// nothing, and it also keeps a later Activate from starting again.
void TutorialPresenter::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _compositeDisposable.Dispose();
  _screenListener.Dispose();
  _spinStartListener.Dispose();
  _spinPaidListener.Dispose();
  _popupButtonListener.Dispose();
  _closeButtonListener.Dispose();
  _earlyCloseListener.Dispose();
  // The arrows are scene objects, which may already be going with the scene; the pools know.
  _worldArrow = nullptr;
  _uiArrow = nullptr;
}

void TutorialPresenter::SetIsTutorial(bool isTutorial) {
  _isTutorial = isTutorial;
  _districtsController.SetIsTutorial(isTutorial);
  _slotMachinePopupPresenter.SetIsTutorial(isTutorial);
  _slotMachinesController.SetIsTutorial(isTutorial);
}

// The three known steps return from inside the switch. Only an unknown step, or an out_of_range
// thrown by a handler, reaches the cleanup at the end, which takes away the arrows and lifts the
// locks.
void TutorialPresenter::OnTutorialStep(TutorialStep step) {
  try {
    switch (step) {
      case TutorialStep::StartedTutorial: OnStartedTutorial(); return;
      case TutorialStep::EarnedDollarsInSlotMachine: OnEarnedDollarsInSlotMachine(); return;
      case TutorialStep::FinishedTutorial: OnFinishedTutorial(); return;
    }
    engine::Log::Error("Tutorial step " + std::to_string(static_cast<int>(step)) +
                       " is out of range; the tutorial is skipped and nothing stays locked");
  } catch (const std::out_of_range& error) {
    // A town without the buildings the tutorial leads to: better a game without a tutorial than one locked.
    engine::Log::Info(std::string("The tutorial cannot run in this town (") + error.what() +
                      "); nothing stays locked");
  }
  // The step subscription is in here too, so no later step is handled once the tutorial has given
  // up.
  _compositeDisposable.Dispose();
  ReturnWorldArrow();
  HideUiArrow();
  SetIsTutorial(false);
}

Building::Building& TutorialPresenter::FirstDistrictBuilding(int index) const {
  return _districtsController.GetDistrict(DistrictType::District1).GetBuilding(index);
}

void TutorialPresenter::OnStartedTutorial() {
  // Looked up before anything is changed: when the building does not exist the exception leaves
  // the wallet, the spin price and the character's place as they were.
  Building::Building& firstBuilding = FirstDistrictBuilding(FirstBuildingIndex);
  _analyticsManager.TrackEvent(AnalyticKey::tutorial_started);
  _characterSpawnPointController.SetFirstSpawnPointPosition();
  _dollarWalletDataProxy.ResetWallet();
  _slotMachineDataProxy.ResetSpinPrice();

  SpawnWorldArrow(firstBuilding.GetPurchasingInteractionAreaPosition());
  firstBuilding.GetBuildingDataProxy().GenerateMaxTokensNumber();
  firstBuilding.SetActiveSlotMachine(false);

  // Read after GenerateMaxTokensNumber and kept by value in the filter. The match is exact: with a
  // capacity of 10, a count of 9 is passed over and 10 goes on to OnTokensCollected, once.
  const std::int32_t capacity = firstBuilding.GetBuildingDataProxy().GetTokensCapacity();
  _compositeDisposable.Add(_characterDataProxy.Tokens()
                               .AsObservable()
                               .Where([capacity](std::int32_t tokens) { return tokens == capacity; })
                               .First()
                               .Subscribe([this](std::int32_t) { OnTokensCollected(); }));
}

void TutorialPresenter::OnTokensCollected() {
  _analyticsManager.TrackEvent(AnalyticKey::s1_tokens_collected);
  ReturnWorldArrow();
  Building::Building& firstBuilding = FirstDistrictBuilding(FirstBuildingIndex);
  firstBuilding.ActivateSlotMachineWithScale([this, &firstBuilding] {
    // The popup may have opened while the machine grew in: then there is nothing left to point at.
    if (_disposed || !_waitingForPopup) return;
    SpawnWorldArrow(firstBuilding.GetSlotMachineArrowPosition());
  });
  // Begins at once instead of after the machine has grown in, since the popup can open before
  // that. It also sets the _waitingForPopup flag that the callback above tests.
  WaitForThePopup();
}

// Serves both the first opening and each return after an early close. The machines are unlocked
// here, as the player could not open the popup otherwise, and OnSlotMachinePopupShown locks them
// again.
void TutorialPresenter::WaitForThePopup() {
  _slotMachinesController.SetIsTutorial(false);
  _waitingForPopup = true;
  _screenListener = _screenNavigationSystem.ShowedScreen()
                        .Where([](const Screens::ScreenType& type) { return IsSlotMachinePopup(type); })
                        .First()
                        .Subscribe([this](const Screens::ScreenType&) { OnSlotMachinePopupShown(); });
}

void TutorialPresenter::OnSlotMachinePopupShown() {
  _waitingForPopup = false;
  _screenListener.Dispose();
  ReturnWorldArrow();
  if (!_popupOpenedOnce) _analyticsManager.TrackEvent(AnalyticKey::s2_slot_machine_opened);
  _popupOpenedOnce = true;
  _spinButtonPosition = _slotMachinePopupPresenter.GetSpinButtonSemiTopPosition();
  // Other machines stay shut while this one is used.
  _slotMachinesController.SetIsTutorial(true);
  if (_nextSpin > LastSpin) {
    // The third spin paid while this popup was on its way back in: only the close is left.
    OfferTheClose();
    return;
  }
  // Closed before the third spin has paid (the character walked off its machine): back to the machine.
  _earlyCloseListener = _screenNavigationSystem.ClosedScreen()
                            .Where([](const Screens::ScreenType& type) { return IsSlotMachinePopup(type); })
                            .First()
                            .Subscribe([this](const Screens::ScreenType&) { OnSlotMachinePopupClosedEarly(); });
  if (_awaitingPriceRaise) {
    WaitForPriceRaise();
  } else if (!_slotMachinePopupPresenter.IsSpinning().Value()) {
    WaitForSpin(_nextSpin);
  }
}

void TutorialPresenter::OnSlotMachinePopupClosedEarly() {
  _earlyCloseListener.Dispose();
  _spinStartListener.Dispose();
  _popupButtonListener.Dispose();
  // A spin under way still pays, popup or not: its listener stays and counts it.
  HideUiArrow();
  // Undoes the button states WaitForPriceRaise may have left. _awaitingPriceRaise is not cleared,
  // so the next opening asks for the raise again.
  _slotMachinePopupPresenter.SetEnabledAddToSpinPriceButton(false);
  _slotMachinePopupPresenter.SetActiveSpinButtons(true);
  SpawnWorldArrow(FirstDistrictBuilding(FirstBuildingIndex).GetSlotMachineArrowPosition());
  WaitForThePopup();
}

// Waits in two stages: the start of the spin hides the arrow and reports the event, and only then
// is the reward listened for. The spin number is captured, so the payment is counted for the spin
// that started it, even if the popup closes in between.
void TutorialPresenter::WaitForSpin(int spin) {
  ShowUiArrow(_spinButtonPosition);
  _spinStartListener = _slotMachinePopupPresenter.IsSpinning()
                           .AsObservable()
                           .Where([](bool spinning) { return spinning; })
                           .First()
                           .Subscribe([this, spin](bool) {
                             _analyticsManager.TrackEvent(SpinStartedEvent(spin));
                             HideUiArrow();
                             _spinPaidListener = _slotMachinePopupPresenter.AddedRewardAfterSpin().First().Subscribe(
                                 [this, spin](bool) { OnSpinPaid(spin); });
                           });
}

void TutorialPresenter::OnSpinPaid(int spin) {
  _nextSpin = spin + 1;
  _awaitingPriceRaise = spin == 2;
  const bool popupOpen = !_waitingForPopup;
  if (spin == LastSpin) {
    _earlyCloseListener.Dispose();
    if (popupOpen) {
      OfferTheClose();
    } else if (!IsSlotMachinePopupComingIn()) {
      // Paid after the popup had gone: it is closed after the third spin all the same.
      ReturnWorldArrow();
      _screenListener.Dispose();
      OnSlotMachinePopupClosed();
    }
    // Otherwise the machine is opening it again: once it has shown, its close is offered.
    return;
  }
  if (!popupOpen) return;  // the next opening goes on from here
  if (_awaitingPriceRaise) {
    WaitForPriceRaise();
  } else {
    WaitForSpin(_nextSpin);
  }
}

void TutorialPresenter::OfferTheClose() {
  _slotMachinePopupPresenter.SetActiveCloseButton(true);
  ShowUiArrow(_slotMachinePopupPresenter.GetCloseButtonSemiTopPosition());
  _closeButtonListener = _slotMachinePopupPresenter.ClickedCloseButton().First().Subscribe([this] { HideUiArrow(); });
  _screenListener = _screenNavigationSystem.ClosedScreen()
                        .Where([](const Screens::ScreenType& type) { return IsSlotMachinePopup(type); })
                        .First()
                        .Subscribe([this](const Screens::ScreenType&) { OnSlotMachinePopupClosed(); });
}

bool TutorialPresenter::IsSlotMachinePopupComingIn() const {
  const Screens::ScreenPresenter* popup =
      _screenNavigationSystem.GetAvailableScreen<Screens::SlotMachinePopup::SlotMachinePopupView>();
  return popup != nullptr && _screenNavigationSystem.GetNavigationPeek() == popup;
}

// Reached straight after the second payment, or at the next opening if the popup was closed by
// then.
void TutorialPresenter::WaitForPriceRaise() {
  ShowUiArrow(_slotMachinePopupPresenter.GetAddToSpinPriceButtonSemiTopPosition());
  // Only the add-to-price button can be used now.
  _slotMachinePopupPresenter.SetEnabledAddToSpinPriceButton(true);
  _slotMachinePopupPresenter.SetActiveSpinButtons(false);
  _popupButtonListener = _slotMachinePopupPresenter.ClickedAddToSpinPriceButton().First().Subscribe(
      [this] { OnAddedToSpinPrice(); });
}

void TutorialPresenter::OnAddedToSpinPrice() {
  // Cleared at once, so an early close from here on resumes with the third spin, already in
  // _nextSpin, and not with another raise.
  _awaitingPriceRaise = false;
  _analyticsManager.TrackEvent(AnalyticKey::s5_change_tokens);
  _slotMachinePopupPresenter.SetEnabledAddToSpinPriceButton(false);
  _slotMachinePopupPresenter.SetActiveSpinButtons(true);
  // Called before the last spin is awaited, so the request is in place when that spin starts.
  _slotMachineDataProxy.SetNextGenerationBigWinOrJackpot();
  WaitForSpin(LastSpin);
}

void TutorialPresenter::OnSlotMachinePopupClosed() {
  _screenListener.Dispose();
  // Closed another way than by its button (the town's own close): the arrow goes all the same.
  HideUiArrow();
  // Already so when the popup was open for the third payment. It matters when that payment came
  // after an early close, as WaitForThePopup had unlocked the machines.
  _slotMachinesController.SetIsTutorial(true);
  _analyticsManager.TrackEvent(AnalyticKey::s7_slot_machine_closed);
  // Left to the end because storing the step may run the next step's handler before the call
  // returns.
  _tutorialDataProxy.SetTutorialStep(TutorialStep::EarnedDollarsInSlotMachine);
}

void TutorialPresenter::OnEarnedDollarsInSlotMachine() {
  Building::Building& secondBuilding = FirstDistrictBuilding(SecondBuildingIndex);
  Data::DataProxy::Buildings::IBuildingDataProxy& secondBuildingData = secondBuilding.GetBuildingDataProxy();
  if (secondBuildingData.IsPurchased()) {
    // Bought before the tutorial pointed at it (with dollars of the player's own, or a spin's reward
    // spent while the machine was left), or in a save an older build left stuck here: its event has
    // been and gone, so waiting for it would lock the district for good.
    OnSecondBuildingPurchased();
    return;
  }
  SpawnWorldArrow(secondBuilding.GetPurchasingInteractionAreaPosition());
  _compositeDisposable.Add(
      secondBuildingData.BuildingPurchased().First().Subscribe([this](bool) { OnSecondBuildingPurchased(); }));
  // Shows the player where the money goes, once, then follows the character again.
  _gameCamera.SetActiveTutorialCamera(true, [this] {
    if (_disposed) return;
    _compositeDisposable.Add(_scheduler.Timer(TutorialCameraHoldDuration, [this] {
      _gameCamera.SetActiveTutorialCamera(false, nullptr);
    }));
  });
}

void TutorialPresenter::OnSecondBuildingPurchased() {
  ReturnWorldArrow();
  _analyticsManager.TrackEvent(AnalyticKey::s8_bulding_purchase);
  _tutorialDataProxy.SetTutorialStep(TutorialStep::FinishedTutorial);
}

// Only the locks are left to lift: the purchase listener gave the arrow back before it stored this
// step.
void TutorialPresenter::OnFinishedTutorial() { SetIsTutorial(false); }

// Gives back the arrow already out before taking another, so the presenter never holds two and
// _worldArrow is enough to track it.
void TutorialPresenter::SpawnWorldArrow(glm::vec3 position) {
  ReturnWorldArrow();
  _worldArrow = &_tutorialArrowFactory.Create(position);
}

void TutorialPresenter::ReturnWorldArrow() {
  if (_worldArrow == nullptr) return;
  _worldArrow->Dispose();
  _worldArrow = nullptr;
}

// Moves the arrow already on screen instead of creating a second one, which would leave the first
// with no pointer to dispose it by.
void TutorialPresenter::ShowUiArrow(glm::vec3 position) {
  if (_uiArrow != nullptr) {
    _uiArrow->SetPosition(position);
    return;
  }
  _uiArrow = &_tutorialView.CreateNewArrow(position);
}

// Clearing the pointer makes repeated calls harmless; several paths hide the arrow without knowing
// whether it is still shown.
void TutorialPresenter::HideUiArrow() {
  if (_uiArrow == nullptr) return;
  _uiArrow->Dispose();
  _uiArrow = nullptr;
}

}  // namespace Game::Tutorial
