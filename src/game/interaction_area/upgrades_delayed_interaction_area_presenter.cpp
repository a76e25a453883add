/*
 * Opens a district's popup after the character has stood in an area long enough, and closes it
 * when the character leaves. The view's enter and exit events drive everything: entering starts
 * the fill animation and a timer of the same length, leaving undoes both.
 */
#include "game/interaction_area/upgrades_delayed_interaction_area_presenter.h"

#include <utility>

#include "engine/core/disposable_extensions.h"
#include "engine/core/scheduler.h"
#include "game/interaction_area/delayed_interaction_area_view.h"

namespace Game::InteractionArea {

UpgradesDelayedInteractionAreaPresenter::UpgradesDelayedInteractionAreaPresenter(
    DelayedInteractionAreaView& view, Data::Types::DistrictType districtType, OpenPopup openPopup,
    ClosePopup closePopup, engine::Scheduler& scheduler)
    : _view(view),
      _districtType(districtType),
      _openPopup(std::move(openPopup)),
      _closePopup(std::move(closePopup)),
      _scheduler(scheduler) {
  Initialize();
}

void UpgradesDelayedInteractionAreaPresenter::Initialize() {
  // Held here and not by the view: the presenter may go first (a district closing with its scope).
  _view.CharacterEntered(_scheduler).Subscribe([this] { CharacterEntered(); }).AddTo(_subscriptions);
  _view.CharacterExited().Subscribe([this] { CharacterExited(); }).AddTo(_subscriptions);
}

void UpgradesDelayedInteractionAreaPresenter::CharacterEntered() {
  _view.PlayTimerFillAnimation(PopupOpeningDelay);
  _popupOpeningTimer = _scheduler.Timer(PopupOpeningDelay, [this] {
    if (_openPopup) _openPopup(_districtType);
  });
}

// Leaving after 0.5 of the 0.7 seconds cancels the timer, so the popup does not open. The close
// action runs on every exit, even when nothing was opened, so it has to cope with that.
void UpgradesDelayedInteractionAreaPresenter::CharacterExited() {
  _view.StopTimerFillAnimation();
  _popupOpeningTimer.Dispose();
  if (_closePopup) _closePopup();
}

}  // namespace Game::InteractionArea
