#pragma once

#include <functional>

#include "data/types/district_type.h"
#include "engine/reactive/disposable.h"

namespace engine {
class Scheduler;
}

namespace Game::InteractionArea {

class DelayedInteractionAreaView;

// A district's upgrades area: standing in it for PopupOpeningDelay opens the upgrades popup of that
// district, leaving it closes the popup (or keeps it from opening). Idle → filling → open, and back to
// idle on leaving from either.
class UpgradesDelayedInteractionAreaPresenter {
 public:
  static constexpr float PopupOpeningDelay = 0.7f;

  using OpenPopup = std::function<void(Data::Types::DistrictType)>;
  using ClosePopup = std::function<void()>;

  // Subscribes to the view's events at once, for as long as the view lives. The view is a scene object;
  // the scheduler the runtime's. The two actions show and close the upgrades popup.
  UpgradesDelayedInteractionAreaPresenter(DelayedInteractionAreaView& view, Data::Types::DistrictType districtType,
                                          OpenPopup openPopup, ClosePopup closePopup, engine::Scheduler& scheduler);
  UpgradesDelayedInteractionAreaPresenter(const UpgradesDelayedInteractionAreaPresenter&) = delete;
  UpgradesDelayedInteractionAreaPresenter& operator=(const UpgradesDelayedInteractionAreaPresenter&) = delete;

 private:
  void Initialize();
  void CharacterEntered();
  void CharacterExited();

  DelayedInteractionAreaView& _view;
  Data::Types::DistrictType _districtType;
  OpenPopup _openPopup;
  ClosePopup _closePopup;
  engine::Scheduler& _scheduler;
  engine::Disposable _popupOpeningTimer;
  engine::CompositeDisposable _subscriptions;
};

}  // namespace Game::InteractionArea
