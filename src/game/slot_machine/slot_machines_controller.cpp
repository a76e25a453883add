/*
 * Builds one presenter per usable view and connects them all to shared data. Token count and
 * tutorial progress are combined into one flag pushed to each arrow, while a machine's activation
 * goes to the counter of the district it names. The controller's subscriptions share one
 * container, which disposal ends before the presenters.
 */
#include "game/slot_machine/slot_machines_controller.h"

#include <cstdint>

#include "data/proxies/character/i_character_data_proxy.h"
#include "data/proxies/districts/i_districts_data_proxy.h"
#include "data/proxies/tutorial/i_tutorial_data_proxy.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/slot_machine/slot_machine_view.h"

namespace Game::SlotMachine {

SlotMachinesController::SlotMachinesController(
    const std::vector<SlotMachineView*>& slotMachineViews, const SlotMachinePresenter::ShowPopup& showPopup,
    const SlotMachinePresenter::ClosePopup& closePopup, Character::CharacterPresenter& characterPresenter,
    Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
    const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
    const Data::DataProxy::Tutorial::ITutorialDataProxy& tutorialDataProxy,
    Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy, engine::Scheduler& scheduler)
    : _characterDataProxy(characterDataProxy),
      _tutorialDataProxy(tutorialDataProxy),
      _districtsDataProxy(districtsDataProxy) {
  // An upper bound: views without an area are skipped, so a presenter's index may differ from its
  // view's.
  _slotMachinePresenters.reserve(slotMachineViews.size());
  for (SlotMachineView* view : slotMachineViews) {
    if (view->InteractionAreaView() == nullptr) {
      // Nothing would ever open its popup: a scene fault, not a reason to stop the town.
      engine::Log::Error("Slot machine " + view->GetGameObject().Name() + " has no interaction area; it is left out");
      continue;
    }
    // Held by pointer so that each presenter keeps its address, which its area and timer callbacks
    // capture.
    _slotMachinePresenters.push_back(std::make_unique<SlotMachinePresenter>(
        *view, showPopup, closePopup, characterPresenter, mainScreenPresenter, scheduler));
  }
}

void SlotMachinesController::Initialize() {
  // With 3 tokens and the tutorial unfinished the flag is false; finishing it gives true, and
  // spending down to 0 gives false again. Going from 3 to 4 tokens sends true once more, which the
  // view ignores for an arrow already out.
  engine::CombineLatest(_characterDataProxy.Tokens().AsObservable(),
                        _tutorialDataProxy.IsTutorialFinished().AsObservable(),
                        [](std::int32_t tokens, bool isTutorialFinished) { return isTutorialFinished && tokens > 0; })
      .Subscribe([this](bool active) {
        for (const auto& presenter : _slotMachinePresenters) presenter->SetActiveArrow(active);
      })
      .AddTo(_compositeDisposable);
  for (const auto& presenter : _slotMachinePresenters) {
    // Subscribed before the presenter starts listening to its area, so no activation can go
    // uncounted.
    presenter->SlotMachineActivated()
        .Subscribe([this](Data::Types::DistrictType district) {
          // The district arrives with the event, read from the view when the popup opens, so one
          // assigned after this subscription still counts correctly.
          _districtsDataProxy.GetDistrictDataProxy(district).IncreaseSlotMachineActivationsNumber();
        })
        .AddTo(_compositeDisposable);
    presenter->Initialize();
  }
}

void SlotMachinesController::Dispose() {
  _compositeDisposable.Dispose();
  for (const auto& presenter : _slotMachinePresenters) presenter->Dispose();
}

void SlotMachinesController::SetIsTutorial(bool isTutorial) {
  // Changes the presenters' entry gate only; the arrows follow the tutorial proxy instead.
  for (const auto& presenter : _slotMachinePresenters) presenter->SetIsTutorial(isTutorial);
}

}  // namespace Game::SlotMachine
