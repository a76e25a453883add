#pragma once

#include <any>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/lifetime_token.h"
#include "engine/core/not_copied.h"
#include "engine/core/transform.h"
#include "engine/reactive/disposable.h"
#include "engine/ui/canvas_group.h"
#include "screens/navigation/i_screen_transition_animation.h"

namespace engine {
class SceneReader;
class Scheduler;
}

namespace Screens {

class ScreenNavigationSystem;

// The part of a screen the navigation system drives: visibility, the show and hide transitions and the
// callbacks the screen's own presenter hangs on it. Lives on the screen object next to the view and a
// canvas group. Editor settings are meant to be set before the object first wakes (the scene loader
// does); a popup transform set later rebuilds the transitions.
class ScreenPresenter final : public engine::ComponentOf<ScreenPresenter> {
 public:
  using ShowCallback = std::function<void(const std::any& extraData)>;
  using Callback = std::function<void()>;

  static constexpr float ShowTransitionDuration = 0.25f;
  static constexpr float HideTransitionDuration = 0.15f;

  ScreenPresenter() = default;
  // Copies the editor settings only; callbacks and transitions belong to one screen.
  ScreenPresenter(const ScreenPresenter& other);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const engine::ObjectRemap& remap) override;
  // The scene fields: read from scene files, remapped by Instantiate.
  static constexpr auto Fields() {
    return std::tuple{engine::Field("isDeactivateAfterStart", &ScreenPresenter::_isDeactivateAfterStart),
                      engine::Field("ShouldPutInNavStack", &ScreenPresenter::_shouldPutInNavStack),
                      engine::Field("IsTransparent", &ScreenPresenter::_isTransparent),
                      engine::Field("ReadyToShow", &ScreenPresenter::_readyToShow),
                      engine::Field("popupTransform", &ScreenPresenter::_popupTransform)};
  }

  // Editor settings.
  bool IsDeactivateAfterStart() const { return _isDeactivateAfterStart; }
  void SetIsDeactivateAfterStart(bool value) { _isDeactivateAfterStart = value; }
  bool ShouldPutInNavStack() const { return _shouldPutInNavStack; }
  void SetShouldPutInNavStack(bool value) { _shouldPutInNavStack = value; }
  bool IsTransparent() const { return _isTransparent; }
  void SetIsTransparent(bool value) { _isTransparent = value; }
  engine::Transform* PopupTransform() const { return _popupTransform; }
  void SetPopupTransform(engine::Transform* popup);

  // While false, a show waits (checking every frame) before its transition starts.
  bool ReadyToShow() const { return _readyToShow; }
  void SetReadyToShow(bool ready) { _readyToShow = ready; }

  bool IsOnPosition() const { return _isOnPosition; }
  void SetIsOnPosition(bool onPosition) { _isOnPosition = onPosition; }

  // Set once by the screen's presenter.
  const ShowCallback& OnShowCallback() const { return _onShowCallback; }
  void SetOnShowCallback(ShowCallback callback) { _onShowCallback = std::move(callback); }
  const Callback& OnHideCallback() const { return _onHideCallback; }
  void SetOnHideCallback(Callback callback) { _onHideCallback = std::move(callback); }
  // Set by the navigation system at every show: closes this screen.
  const Callback& OnClose() const { return _onClose; }
  void SetOnClose(Callback callback) { _onClose = std::move(callback); }

  IScreenTransitionAnimation* OnShowTransitionAnimation() const { return _onShowTransitionAnimation->get(); }
  IScreenTransitionAnimation* OnHideTransitionAnimation() const { return _onHideTransitionAnimation->get(); }

  // Active, opaque, interactable, catching pointer presses.
  void ActivateScreen();
  // Transparent, not interactable, letting presses through, inactive.
  void DeactivateScreen();
  void SetScreenActive(bool active);
  // Draws above its siblings.
  void SetAsLastSibling();
  // Counts as shown; without a show transition it appears at once. Unless it is transparent, it dims what
  // lies beneath it from then until it is deactivated (engine::ui::CanvasGroup::DimsBeneath).
  void ShowOnPosition(bool setAsLastSibling);
  // Counts as hidden, tells the screen's presenter, disappears.
  void MoveToInitialPosition();
  // Starts the show transition once ReadyToShow holds (looked at on each of the scheduler's frames); at
  // its end the screen is activated and `callback` runs. The wait ends with the screen object (destroyed
  // or deactivated) or with CancelShowWhenReady.
  void PerformShowAnimationWhenReady(engine::Scheduler& scheduler, Callback callback);
  void CancelShowWhenReady();
  bool IsWaitingToShow() const { return !_readyWait->IsDisposed(); }
  engine::ui::CanvasGroup* GetCanvasGroup();

  // Calls the screen presenter's callbacks; an exception there is logged and does not reach the
  // navigation system, whose stack and queue must stay consistent.
  void InvokeOnShowCallback(const std::any& extraData);
  void InvokeOnHideCallback();

  // The navigation system that knows this screen hears of its destruction.
  void AttachNavigation(ScreenNavigationSystem& navigation);

 private:
  void BuildTransitions();
  void StartShowAnimation(const Callback& callback);

  bool _isDeactivateAfterStart = true;
  ShowCallback _onShowCallback;
  Callback _onHideCallback;
  Callback _onClose;
  bool _readyToShow = true;
  engine::Transform* _popupTransform = nullptr;
  bool _isOnPosition = false;
  engine::ui::CanvasGroup* _canvasGroup = nullptr;
  bool _shouldPutInNavStack = true;
  bool _isTransparent = false;
  engine::NotCopied<std::unique_ptr<IScreenTransitionAnimation>> _onShowTransitionAnimation;
  engine::NotCopied<std::unique_ptr<IScreenTransitionAnimation>> _onHideTransitionAnimation;

  bool _created = false;
  engine::NotCopied<engine::Disposable> _readyWait;
  engine::LifetimeRef<ScreenNavigationSystem> _navigation;
};

}  // namespace Screens
