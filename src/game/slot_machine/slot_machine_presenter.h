#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "data/types/district_type.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "screens/slot_machine_popup/i_slot_machine.h"

namespace engine {
class Scheduler;
}
namespace Game::Character {
class CharacterPresenter;
}
namespace Screens::MainScreen {
class IMainScreenPresenter;
}

namespace Game::SlotMachine {

class SlotMachineView;

// The logic of one slot machine in the town. Standing PopupOpeningDelay in its area opens the
// slot-machine popup with this machine (the popup's spins take their tokens through it), and reports the
// machine's district as activated; leaving the area closes the popup, or keeps it from opening. Idle →
// waiting (the fill grows) → open, and back to idle on leaving from either. While the tutorial has
// taken control, entering does nothing (leaving still closes).
class SlotMachinePresenter final : public Screens::SlotMachinePopup::ISlotMachine {
 public:
  static constexpr float PopupOpeningDelay = 0.5f;
  static constexpr float TokenMovingToRootDuration = 0.5f;

  using ShowPopup = std::function<void(Screens::SlotMachinePopup::ISlotMachine*)>;
  using ClosePopup = std::function<void()>;

  // None is owned: the view is a scene object, the character presenter and the scheduler outlive the
  // machine. The main screen presenter may be null (a town without a main screen: no "-N" cue). The two
  // actions show and close the slot-machine popup.
  SlotMachinePresenter(SlotMachineView& view, ShowPopup showPopup, ClosePopup closePopup,
                       Character::CharacterPresenter& characterPresenter,
                       Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter, engine::Scheduler& scheduler);
  ~SlotMachinePresenter() override { Dispose(); }
  SlotMachinePresenter(const SlotMachinePresenter&) = delete;
  SlotMachinePresenter& operator=(const SlotMachinePresenter&) = delete;

  // Listens to the area's comings and goings.
  void Initialize();
  // Stops listening and cancels a running wait.
  void Dispose();

  // On: entering the area does nothing, and a running wait stops (its fill empties). Off: the flag only.
  void SetIsTutorial(bool isTutorial);
  bool IsTutorial() const { return _isTutorial; }

  // That many tokens leave the top of the character's backpack together and fly into the machine, then
  // go back to their pool. More than the character carries takes what there is (with a warning).
  void TakeTokens(int tokensCount) override;
  glm::vec3 TokenRootPosition() const override;

  void SetActiveArrow(bool active);
  // The machine's district, each time standing in the area opened the popup.
  engine::Observable<Data::Types::DistrictType> SlotMachineActivated() const {
    return _slotMachineActivated.AsObservable();
  }
  SlotMachineView& View() const { return _view; }

 private:
  void CharacterEntered();
  void CharacterExited();
  void OpenPopup();

  SlotMachineView& _view;
  ShowPopup _showPopup;
  ClosePopup _closePopup;
  Character::CharacterPresenter& _characterPresenter;
  Screens::MainScreen::IMainScreenPresenter* _mainScreenPresenter;
  engine::Scheduler& _scheduler;
  engine::Disposable _popupOpeningTimer;
  bool _isTutorial = false;
  engine::Subject<Data::Types::DistrictType> _slotMachineActivated;
  engine::CompositeDisposable _subscriptions;
};

}  // namespace Game::SlotMachine
