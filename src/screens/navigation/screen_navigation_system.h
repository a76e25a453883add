#pragma once

#include <any>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/lifetime_token.h"
#include "engine/core/scheduler.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "screens/navigation/next_screen_info.h"
#include "screens/navigation/screen_type.h"

namespace Screens {

class ScreenPresenter;

// Opens and closes the popups of the game. Keeps the registry of the screens of the loaded scene (one
// per view class), the stack of open screens and a queue of show requests deferred until the stack
// empties. Refuses a new screen while a stacked one is animating. Refusals are logged as errors and the
// request is dropped. One per application, on a persistent object.
//
//   navigation.Show<UpgradesPopupView>(DistrictType::District1);
//   navigation.Close<UpgradesPopupView>();
class ScreenNavigationSystem final : public engine::ComponentOf<ScreenNavigationSystem> {
 public:
  // The screens' transitions wait on the scheduler's frames.
  explicit ScreenNavigationSystem(engine::Scheduler& scheduler);
  ~ScreenNavigationSystem() override;
  ScreenNavigationSystem(const ScreenNavigationSystem&) = delete;
  ScreenNavigationSystem& operator=(const ScreenNavigationSystem&) = delete;

  // The application's navigation system on an object of its own that survives scene loads.
  static ScreenNavigationSystem& CreatePersistent(engine::Scheduler& scheduler);

  // extraData reaches the screen presenter's OnShowCallback (std::any_cast it there; empty for none).
  template <class TView>
  void Show(std::any extraData = {}, bool setAsLastSibling = true, bool delayed = false,
            bool isReplaceCurrentScreen = false) {
    Show(ScreenType::Of<TView>(), std::move(extraData), setAsLastSibling, delayed, isReplaceCurrentScreen);
  }
  template <class TView>
  void Close() {
    Close(ScreenType::Of<TView>());
  }
  void Close(ScreenPresenter& presenter);

  // Closes the top screen at once, without transition.
  void ForceCloseCurrentScreen(bool isReplaceCurrentScreen);
  void ForceCloseAllScreens();
  void ForceCloseAllDelayedScreens();

  void AddScreen(ScreenType type, ScreenPresenter& presenter);
  void RemoveScreen(ScreenType type);
  void ClearAvailableScreens();
  void ClearNavigationStack();
  // The presenter registered for the type, or nullptr.
  ScreenPresenter* GetAvailableScreen(ScreenType type) const;
  template <class TView>
  ScreenPresenter* GetAvailableScreen() const {
    return GetAvailableScreen(ScreenType::Of<TView>());
  }

  ScreenPresenter* GetNavigationPeek() const;
  int GetStackCount() const { return static_cast<int>(_navigationStack.size()); }
  bool IsAnyScreens() const { return !_navigationStack.empty(); }
  bool IsAnyNonTransparentScreens() const;
  bool CheckAnimationPlaying() const;
  int DelayedCount() const { return static_cast<int>(_nextScreenInfos.size()); }
  // The screen whose show or hide transition is running, or nullptr.
  ScreenPresenter* CurrentAnimatedScreen() const { return _currentAnimatedScreenPresenter; }

  // A screen starts to be shown / is fully shown / left the stack; the last stacked screen closed with
  // nothing queued.
  engine::Observable<ScreenType> ShowingScreen() const { return _showingScreen.AsObservable(); }
  engine::Observable<ScreenType> ShowedScreen() const { return _showedScreen.AsObservable(); }
  engine::Observable<ScreenType> ClosedScreen() const { return _closedScreen.AsObservable(); }
  engine::Observable<> OnAllScreensClosed() const { return _onAllScreensClosed.AsObservable(); }

  // For screens that may outlive this system.
  engine::LifetimeRef<ScreenNavigationSystem> Ref() { return {*this, _lifetime}; }
  // A destroyed screen leaves the registry, the stack and the animating slot without any event.
  void ForgetScreen(ScreenPresenter& presenter);

 private:
  void Show(ScreenType type, std::any extraData, bool setAsLastSibling, bool delayed, bool isReplaceCurrentScreen);
  void Close(ScreenType type);
  void AddToNavigationStack(ScreenPresenter& presenter);
  void RemoveFromNavigationStack(ScreenPresenter& presenter, bool isReplaceCurrentScreen);
  // The presenter's transition has ended: it no longer counts as the animating screen.
  void EndAnimationOf(const ScreenPresenter& presenter);
  // The type under which the presenter is registered; none when it is not.
  ScreenType TypeOf(const ScreenPresenter& presenter) const;
  bool IsInStack(const ScreenPresenter& presenter) const;

  std::vector<ScreenPresenter*> _navigationStack;  // back is the top
  engine::Subject<ScreenType> _showedScreen;
  engine::Subject<ScreenType> _showingScreen;
  std::unordered_map<ScreenType, ScreenPresenter*> _availableScreens;
  std::deque<NextScreenInfo> _nextScreenInfos;
  ScreenPresenter* _currentAnimatedScreenPresenter = nullptr;
  engine::Subject<> _onAllScreensClosed;
  engine::Subject<ScreenType> _closedScreen;
  engine::Scheduler& _scheduler;

  engine::LifetimeToken _lifetime;
};

}  // namespace Screens
