/*
 * Drives the visibility of one screen through its canvas group, its object's active flag and an
 * optional pair of popup transitions. A show marks the screen as on position, then either
 * activates it at once or, when a show transition exists, leaves that to the end of the animation.
 * The animation may first wait for _readyToShow, polled through a scheduler subscription held in
 * _readyWait. Hiding runs the hide callback and then deactivates the object, which also ends a
 * pending wait.
 */
#include "screens/navigation/screen_presenter.h"

#include <utility>

#include "engine/core/apply_field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/object_remap.h"
#include "engine/core/scene_reader.h"
#include "engine/core/scheduler.h"
#include "screens/navigation/popup_hide_transition.h"
#include "screens/navigation/popup_show_transition.h"
#include "screens/navigation/screen_navigation_system.h"

namespace Screens {

// _canvasGroup and _created keep their defaults, so a copy finds its own group and builds its own
// transitions when it wakes.
ScreenPresenter::ScreenPresenter(const ScreenPresenter& other)
    : engine::ComponentOf<ScreenPresenter>(other),
      _isDeactivateAfterStart(other._isDeactivateAfterStart),
      _readyToShow(other._readyToShow),
      _popupTransform(other._popupTransform),
      _shouldPutInNavStack(other._shouldPutInNavStack),
      _isTransparent(other._isTransparent) {}

void ScreenPresenter::Awake() {
  _created = true;
  _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  BuildTransitions();
  if (!_isDeactivateAfterStart && _canvasGroup != nullptr) {
    // Invisible and out of the way of presses, but the object stays active.
    _canvasGroup->SetAlpha(0.f);
    _canvasGroup->SetInteractable(false);
    _canvasGroup->SetBlocksRaycasts(false);
  }
}

void ScreenPresenter::Start() {
  if (_isDeactivateAfterStart) DeactivateScreen();
}

void ScreenPresenter::OnDisable() { CancelShowWhenReady(); }

void ScreenPresenter::OnDestroy() {
  CancelShowWhenReady();
  if (ScreenNavigationSystem* navigation = _navigation.Get()) navigation->ForgetScreen(*this);
}

void ScreenPresenter::RemapReferences(const engine::ObjectRemap& remap) { engine::RemapFields(remap, *this); }

void ScreenPresenter::SetPopupTransform(engine::Transform* popup) {
  _popupTransform = popup;
  // Before Awake the pointer is only stored, since Awake builds the transitions itself.
  if (_created) BuildTransitions();
}

void ScreenPresenter::BuildTransitions() {
  // Both are dropped first, so a null popup transform or a missing canvas group leaves the screen
  // without transitions instead of with ones bound to the old transform.
  _onShowTransitionAnimation->reset();
  _onHideTransitionAnimation->reset();
  if (_popupTransform == nullptr) return;
  engine::ui::CanvasGroup* canvasGroup = GetCanvasGroup();
  if (canvasGroup == nullptr) {
    engine::Log::Error("Screen " + GetGameObject().Name() + " has a popup transform but no canvas group");
    return;
  }
  *_onShowTransitionAnimation =
      std::make_unique<PopupShowTransition>(*canvasGroup, *_popupTransform, ShowTransitionDuration);
  *_onHideTransitionAnimation =
      std::make_unique<PopupHideTransition>(*canvasGroup, *_popupTransform, HideTransitionDuration);
}

void ScreenPresenter::ActivateScreen() {
  SetScreenActive(true);
  if (engine::ui::CanvasGroup* canvasGroup = GetCanvasGroup()) {
    canvasGroup->SetAlpha(1.f);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
  }
}

void ScreenPresenter::DeactivateScreen() {
  if (engine::ui::CanvasGroup* canvasGroup = GetCanvasGroup()) {
    canvasGroup->SetAlpha(0.f);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
    canvasGroup->SetDimsBeneath(false);
  }
  SetScreenActive(false);
}

void ScreenPresenter::SetScreenActive(bool active) { GetGameObject().SetActive(active); }

void ScreenPresenter::SetAsLastSibling() { GetTransform().SetAsLastSibling(); }

void ScreenPresenter::ShowOnPosition(bool setAsLastSibling) {
  _isOnPosition = true;
  // From the first frame of its show to the end of its hide, a screen that covers the town keeps the
  // buttons beneath it (the main screen's settings button, a popup under it) from presses; only the
  // movement panel still takes them, so a finger can walk away from a machine.
  if (engine::ui::CanvasGroup* canvasGroup = GetCanvasGroup()) canvasGroup->SetDimsBeneath(!_isTransparent);
  if (setAsLastSibling) SetAsLastSibling();
  // With a show transition, activation comes at the end of the animation, in StartShowAnimation.
  if (OnShowTransitionAnimation() == nullptr) ActivateScreen();
}

void ScreenPresenter::MoveToInitialPosition() {
  _isOnPosition = false;
  // The callback runs while the object is still active, but IsOnPosition already reports false.
  InvokeOnHideCallback();
  DeactivateScreen();
}

void ScreenPresenter::PerformShowAnimationWhenReady(engine::Scheduler& scheduler, Callback callback) {
  // A new request replaces the pending one, whose callback is then never run.
  CancelShowWhenReady();
  if (_readyToShow) {
    StartShowAnimation(callback);
    return;
  }
  *_readyWait = scheduler.EveryUpdate().Subscribe([this, callback = std::move(callback)] {
    if (!_readyToShow) return;
    // Copied first: ending the wait releases this handler.
    Callback ready = callback;
    // The wait ends before the animation starts, otherwise the next frame would start it again.
    CancelShowWhenReady();
    StartShowAnimation(ready);
  });
}

void ScreenPresenter::CancelShowWhenReady() { _readyWait->Dispose(); }

void ScreenPresenter::StartShowAnimation(const Callback& callback) {
  // Both transitions work on the same canvas group and popup transform, so a hide still running
  // would compete with the show.
  if (IScreenTransitionAnimation* hide = OnHideTransitionAnimation()) hide->KillAnim();
  IScreenTransitionAnimation* show = OnShowTransitionAnimation();
  // Without a show transition the callback is not run; ShowOnPosition is what activates such a
  // screen.
  if (show == nullptr) return;
  show->PerformAnimation([this, callback] {
    ActivateScreen();
    if (callback) callback();
  });
}

engine::ui::CanvasGroup* ScreenPresenter::GetCanvasGroup() {
  // Looked up on demand, so it also works before Awake; a failed lookup is repeated at the next
  // call.
  if (_canvasGroup == nullptr) _canvasGroup = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
  return _canvasGroup;
}

void ScreenPresenter::InvokeOnShowCallback(const std::any& extraData) {
  if (!_onShowCallback) return;
  // The local copy keeps the function alive even if the callback replaces _onShowCallback while it
  // runs.
  ShowCallback callback = _onShowCallback;
  engine::InvokeGuarded("OnShowCallback of screen " + GetGameObject().Name(), [&] { callback(extraData); });
}

void ScreenPresenter::InvokeOnHideCallback() {
  if (!_onHideCallback) return;
  Callback callback = _onHideCallback;
  engine::InvokeGuarded("OnHideCallback of screen " + GetGameObject().Name(), [&] { callback(); });
}

void ScreenPresenter::AttachNavigation(ScreenNavigationSystem& navigation) { _navigation = navigation.Ref(); }

}  // namespace Screens
