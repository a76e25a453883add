/*
 * Turns area enter and exit events into a delayed popup, and moves tokens from the character into
 * the machine. Entering starts the area's fill and a timer side by side; the timer shows the popup
 * and then emits the district. Exit and the tutorial switch both cancel that pair, while exit also
 * closes the popup. Token spending is called from outside and does not check the area or the
 * tutorial flag.
 */
#include "game/slot_machine/slot_machine_presenter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/core/transform.h"
#include "game/character/character_presenter.h"
#include "game/interaction_area/delayed_interaction_area_view.h"
#include "game/slot_machine/slot_machine_view.h"
#include "game/token/token_view.h"
#include "screens/main_screen/i_main_screen_presenter.h"

namespace Game::SlotMachine {

SlotMachinePresenter::SlotMachinePresenter(SlotMachineView& view, ShowPopup showPopup, ClosePopup closePopup,
                                           Character::CharacterPresenter& characterPresenter,
                                           Screens::MainScreen::IMainScreenPresenter* mainScreenPresenter,
                                           engine::Scheduler& scheduler)
    : _view(view),
      _showPopup(std::move(showPopup)),
      _closePopup(std::move(closePopup)),
      _characterPresenter(characterPresenter),
      _mainScreenPresenter(mainScreenPresenter),
      _scheduler(scheduler) {}

void SlotMachinePresenter::Initialize() {
  InteractionArea::DelayedInteractionAreaView* area = _view.InteractionAreaView();
  // Without an area nothing is subscribed, so the popup never opens from here, but TakeTokens
  // still works.
  if (area == nullptr) return;
  // Held here and not by the view: the presenter may go first (its scope ends before the scene).
  area->CharacterEntered(_scheduler).Subscribe([this] { CharacterEntered(); }).AddTo(_subscriptions);
  area->CharacterExited().Subscribe([this] { CharacterExited(); }).AddTo(_subscriptions);
}

void SlotMachinePresenter::Dispose() {
  _subscriptions.Dispose();
  _popupOpeningTimer.Dispose();
}

void SlotMachinePresenter::CharacterEntered() {
  if (_isTutorial) return;
  if (InteractionArea::DelayedInteractionAreaView* area = _view.InteractionAreaView()) {
    // The fill gets the same delay as the timer below, so it completes as the popup opens.
    area->PlayTimerFillAnimation(PopupOpeningDelay);
  }
  _popupOpeningTimer = _scheduler.Timer(PopupOpeningDelay, [this] { OpenPopup(); });
}

void SlotMachinePresenter::OpenPopup() {
  if (_showPopup) _showPopup(this);
  // Emitted after the show action, so subscribers run once the popup has been asked for.
  _slotMachineActivated.OnNext(_view.DistrictType());
}

void SlotMachinePresenter::CharacterExited() {
  if (InteractionArea::DelayedInteractionAreaView* area = _view.InteractionAreaView()) area->StopTimerFillAnimation();
  _popupOpeningTimer.Dispose();
  // Called even when the wait was cut short, for example on leaving after 0.3 of the 0.5 seconds,
  // so the action must accept having no popup to close.
  if (_closePopup) _closePopup();
}

void SlotMachinePresenter::SetIsTutorial(bool isTutorial) {
  _isTutorial = isTutorial;
  // Switching off starts no wait for a character already standing in the area; that takes a new
  // enter event.
  if (!isTutorial) return;
  if (InteractionArea::DelayedInteractionAreaView* area = _view.InteractionAreaView()) area->StopTimerFillAnimation();
  _popupOpeningTimer.Dispose();
}

void SlotMachinePresenter::TakeTokens(int tokensCount) {
  const int carried = static_cast<int>(_characterPresenter.CarriedTokens().size());
  // Asked for 10 with 4 carried gives 4 and a warning; a negative request gives 0 and returns
  // below without one. The bound also keeps the loop from sending more tokens than are carried.
  const int taken = std::clamp(tokensCount, 0, carried);
  if (taken < tokensCount) {
    engine::Log::Warning("Slot machine asked for " + std::to_string(tokensCount) + " tokens, the character carries " +
                         std::to_string(carried));
  }
  if (taken == 0) return;
  if (_mainScreenPresenter != nullptr) _mainScreenPresenter->PlayTokensSubtractingAnimation(taken);
  engine::Transform& root = _view.TokensRoot();
  // World position read once, so the whole batch flies to the same point even if the root moves
  // meanwhile.
  const glm::vec3 target = root.Position();
  for (int i = 0; i < taken; ++i) {
    Token::TokenView& token = _characterPresenter.SendToken();
    token.SetParent(root);
    // The callback captures the token and not this presenter, so a flight can still end in the
    // pool after the presenter has gone.
    token.MoveToPosition(target, TokenMovingToRootDuration, [&token] { token.Dispose(); });
  }
}

glm::vec3 SlotMachinePresenter::TokenRootPosition() const { return _view.TokensRoot().Position(); }

void SlotMachinePresenter::SetActiveArrow(bool active) { _view.SetActiveArrowAnimation(active); }

}  // namespace Game::SlotMachine
