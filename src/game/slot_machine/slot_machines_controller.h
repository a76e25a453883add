#pragma once

#include <memory>
#include <vector>

#include "engine/reactive/disposable.h"
#include "game/slot_machine/slot_machine_presenter.h"

namespace Data::DataProxy::Character {
class ICharacterDataProxy;
}
namespace Data::DataProxy::Districts {
class IDistrictsDataProxy;
}
namespace Data::DataProxy::Tutorial {
class ITutorialDataProxy;
}

namespace Game::SlotMachine {

// Every slot machine of the town scene: one presenter per machine view (inactive ones included, a
// machine appears with its building's purchase), each activation counted in its district's data, and
// the guiding arrows shown on every machine while the player carries tokens once the tutorial is over.
class SlotMachinesController {
 public:
  // Makes the presenters, in the order of the views; a view without an area is logged and left out.
  // None of the arguments is owned: the views are scene objects, the rest outlive the town.
  SlotMachinesController(const std::vector<SlotMachineView*>& slotMachineViews,
                         const SlotMachinePresenter::ShowPopup& showPopup,
                         const SlotMachinePresenter::ClosePopup& closePopup,
                         Character::CharacterPresenter& characterPresenter,
                         Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
                         const Data::DataProxy::Character::ICharacterDataProxy& characterDataProxy,
                         const Data::DataProxy::Tutorial::ITutorialDataProxy& tutorialDataProxy,
                         Data::DataProxy::Districts::IDistrictsDataProxy& districtsDataProxy,
                         engine::Scheduler& scheduler);
  SlotMachinesController(const SlotMachinesController&) = delete;
  SlotMachinesController& operator=(const SlotMachinesController&) = delete;

  // The arrows first (shown or hidden at once), then each machine's activations and its presenter.
  void Initialize();
  // Ends the arrows' and the activations' subscriptions and every machine's listening.
  void Dispose();

  // Forwarded to every machine: the tutorial takes the machines over and gives them back.
  void SetIsTutorial(bool isTutorial);

  const std::vector<std::unique_ptr<SlotMachinePresenter>>& Presenters() const { return _slotMachinePresenters; }

 private:
  const Data::DataProxy::Character::ICharacterDataProxy& _characterDataProxy;
  const Data::DataProxy::Tutorial::ITutorialDataProxy& _tutorialDataProxy;
  Data::DataProxy::Districts::IDistrictsDataProxy& _districtsDataProxy;
  std::vector<std::unique_ptr<SlotMachinePresenter>> _slotMachinePresenters;
  engine::CompositeDisposable _compositeDisposable;
};

}  // namespace Game::SlotMachine
