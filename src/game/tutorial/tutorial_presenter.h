#pragma once

#include <glm/vec3.hpp>

#include "data/types/tutorial_step.h"
#include "engine/reactive/disposable.h"

namespace Analytics {
class AnalyticsManager;
}
namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Data::DataProxy::DollarWallet {
class IDollarWalletDataProxy;
}
namespace Data::DataProxy::SlotMachine {
class ISlotMachineDataProxy;
}
namespace Data::DataProxy::Tutorial {
class ITutorialDataProxy;
}
namespace engine {
class Scheduler;
}
namespace Game::Building {
class Building;
}
namespace Game::Camera {
class GameCamera;
}
namespace Game::Character {
class CharacterSpawnPointController;
}
namespace Game::District {
class DistrictsController;
}
namespace Game::SlotMachine {
class SlotMachinesController;
}
namespace Screens {
class ScreenNavigationSystem;
}
namespace Screens::SlotMachinePopup {
class SlotMachinePopupPresenter;
}
namespace Screens::Tutorial {
class TutorialUIArrow;
class TutorialView;
}  // namespace Screens::Tutorial

namespace Game::Tutorial {

class TutorialArrow;
class TutorialArrowFactory;

// Leads a new player once through the core loop, in two saved steps:
//
//   StartedTutorial             collect the first building's tokens → its machine appears → open it →
//                               spin, spin, raise the price, spin (a big win for sure) → close
//   EarnedDollarsInSlotMachine  buy the second building (the camera shows it once)
//   FinishedTutorial            nothing: every lock lifted
//
// While it runs, what would distract is locked: the first district's upgrades and next-region areas and
// its last building's area, the popup's price and close buttons and its automatic spins, and the
// opening of machines outside the moments the tutorial allows. Only the step is saved, so a game stopped
// half-way through a step plays that step again from its start. Each milestone is reported to analytics.
//
// Every wait starts from what already stands, not only from what comes next: the carried tokens and the
// spin state are values read at once, a popup closed before its spin paid is seen when the spin pays (and
// one on its way back in then offers its close), and a second building bought before the tutorial points
// at it (a player may have dollars of their own) ends the tutorial at once instead of waiting for a
// purchase that has been and gone.
class TutorialPresenter {
 public:
  static constexpr float TutorialCameraHoldDuration = 0.5f;

  // None is owned: all live at least as long as the town scope.
  TutorialPresenter(Screens::Tutorial::TutorialView& tutorialView,
                    Data::DataProxy::Tutorial::ITutorialDataProxy& tutorialDataProxy,
                    TutorialArrowFactory& tutorialArrowFactory, District::DistrictsController& districtsController,
                    Character::CharacterSpawnPointController& characterSpawnPointController,
                    const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                    Screens::ScreenNavigationSystem& screenNavigationSystem,
                    Screens::SlotMachinePopup::SlotMachinePopupPresenter& slotMachinePopupPresenter,
                    Data::DataProxy::DollarWallet::IDollarWalletDataProxy& dollarWalletDataProxy,
                    Camera::GameCamera& gameCamera, SlotMachine::SlotMachinesController& slotMachinesController,
                    Data::DataProxy::SlotMachine::ISlotMachineDataProxy& slotMachineDataProxy,
                    Analytics::AnalyticsManager& analyticsManager, engine::Scheduler& scheduler);
  ~TutorialPresenter();
  TutorialPresenter(const TutorialPresenter&) = delete;
  TutorialPresenter& operator=(const TutorialPresenter&) = delete;

  // One frame after the town starts, after the districts have made their buildings. Nothing at all once
  // the tutorial is finished.
  void Activate();
  // Ends every wait and gives the arrows back (the town is ending).
  void Dispose();

  bool IsTutorial() const { return _isTutorial; }

 private:
  void SetIsTutorial(bool isTutorial);
  void OnTutorialStep(Data::Types::TutorialStep step);
  void OnStartedTutorial();
  void OnTokensCollected();
  // Lets the machines open and listens for the popup to show.
  void WaitForThePopup();
  void OnSlotMachinePopupShown();
  void OnSlotMachinePopupClosedEarly();
  // Points at the spin button and waits for spin `spin` (1 to 3) to start, then for it to pay.
  void WaitForSpin(int spin);
  void OnSpinPaid(int spin);
  // Shows the close button and points at it; the popup's close then ends the first step.
  void OfferTheClose();
  // The popup is on the stack though not yet counted open: a machine is showing it again.
  bool IsSlotMachinePopupComingIn() const;
  void WaitForPriceRaise();
  void OnAddedToSpinPrice();
  void OnSlotMachinePopupClosed();
  void OnEarnedDollarsInSlotMachine();
  void OnSecondBuildingPurchased();
  void OnFinishedTutorial();

  Building::Building& FirstDistrictBuilding(int index) const;
  void SpawnWorldArrow(glm::vec3 position);
  void ReturnWorldArrow();
  void ShowUiArrow(glm::vec3 position);
  void HideUiArrow();

  Screens::Tutorial::TutorialView& _tutorialView;
  Data::DataProxy::Tutorial::ITutorialDataProxy& _tutorialDataProxy;
  TutorialArrowFactory& _tutorialArrowFactory;
  District::DistrictsController& _districtsController;
  Character::CharacterSpawnPointController& _characterSpawnPointController;
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  Screens::ScreenNavigationSystem& _screenNavigationSystem;
  Screens::SlotMachinePopup::SlotMachinePopupPresenter& _slotMachinePopupPresenter;
  Data::DataProxy::DollarWallet::IDollarWalletDataProxy& _dollarWalletDataProxy;
  Camera::GameCamera& _gameCamera;
  SlotMachine::SlotMachinesController& _slotMachinesController;
  Data::DataProxy::SlotMachine::ISlotMachineDataProxy& _slotMachineDataProxy;
  Analytics::AnalyticsManager& _analyticsManager;
  engine::Scheduler& _scheduler;

  engine::CompositeDisposable _compositeDisposable;
  // The one-shot listeners on the navigation system's and the popup's events. Each ends itself when it
  // has been heard; they are held here too so that none outlives the town (the navigation system does).
  engine::Disposable _screenListener;
  engine::Disposable _spinStartListener;
  engine::Disposable _spinPaidListener;
  engine::Disposable _popupButtonListener;
  engine::Disposable _closeButtonListener;
  engine::Disposable _earlyCloseListener;

  TutorialArrow* _worldArrow = nullptr;
  Screens::Tutorial::TutorialUIArrow* _uiArrow = nullptr;
  // The spin button's raised position, taken when the popup has shown: where the arrow returns.
  glm::vec3 _spinButtonPosition{0.f};
  bool _waitingForPopup = false;
  // Where the first step stands inside the popup, kept across a close before its end.
  bool _popupOpenedOnce = false;
  int _nextSpin = 1;
  bool _awaitingPriceRaise = false;
  bool _isTutorial = false;
  // Set once the saved step has started: the step listener's first call (the same step) is not a change.
  bool _followingSteps = false;
  bool _disposed = false;
};

}  // namespace Game::Tutorial
